#pragma once

#include <JuceHeader.h>

/** What the custom controls (modulation slots, drag handles, menus) need of the
    editor. The editor window implements it; a control finds it among its parents
    at the moment of use and skips the call when there is none. */
class QoEditorHost
{
public:
    virtual ~QoEditorHost() = default;

    // Changes whenever a source's polarity changes.
    virtual juce::Value getPolarityChangedValue() = 0;
    // The ModId whose drag handle is under the mouse as text, or "-1"; empty
    // until first written.
    virtual juce::Value getIndicatedSourceValue() = 0;
    // Changes whenever the rack's list of active units changes.
    virtual juce::Value getActiveUnitsChangedValue() = 0;

    [[nodiscard]] virtual bool isModSourceBipolar (int modId) const = 0;
    [[nodiscard]] virtual bool isModUnitActive (int modId) const = 0;

    // The modulation rack's current assign menu ("Clear" has id 1, a source its
    // slot value + 1).
    [[nodiscard]] virtual juce::PopupMenu getModAssignMenu() const = 0;
    // Size of the main panel in base coordinates; menus are sized from it.
    [[nodiscard]] virtual juce::Rectangle<int> getMainPanelBounds() const = 0;

    static QoEditorHost* findFor (juce::Component& c) { return c.findParentComponentOfClass<QoEditorHost>(); }
};
