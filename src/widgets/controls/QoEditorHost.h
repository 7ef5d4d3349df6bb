#pragma once

#include <JuceHeader.h>

class QOVantorAudioProcessor;

/** What the widgets and panels (modulation slots, drag handles, menus, unit panels) need
    of the editor window, which sits in a layer above them. The editor implements it; a
    component finds it among its parents at the moment of use and skips the call when
    there is none. */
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

    // The editor window itself: menus, call-out boxes and dialogs are sized from it and
    // parented to it, never to a small panel.
    [[nodiscard]] virtual juce::Component& getEditorComponent() = 0;
    // Null where no processor stands behind the editor (a test's stand-in).
    [[nodiscard]] virtual QOVantorAudioProcessor* getProcessor() = 0;
    // The control-sequencer lane under the mouse, for the lane drop boxes.
    virtual juce::Value getIndicatedLaneValue() = 0;
    // At most one message window, over the whole editor; a click closes it.
    virtual void openMessageWindow (const juce::String& title, const juce::String& message, float fontFactor) = 0;

    static QoEditorHost* findFor (const juce::Component& c) { return c.findParentComponentOfClass<QoEditorHost>(); }
    static juce::Component* findEditorFor (const juce::Component& c)
    {
        auto* host = findFor (c);
        return host != nullptr ? &host->getEditorComponent() : nullptr;
    }
};
