#pragma once

#include "support/MessageLoop.h"
#include "widgets/controls/QoEditorHost.h"

#include <JuceHeader.h>
#include <set>

// Stands in for the editor: a drag container that hands the slots and drag
// handles the shared values, source polarities, active units and the assign
// menu.
class FakeEditorHost : public juce::Component, public juce::DragAndDropContainer, public QoEditorHost
{
public:
    FakeEditorHost() { setSize (400, 300); }

    juce::Value getPolarityChangedValue() override { return polarityChanged; }
    juce::Value getIndicatedSourceValue() override { return indicatedSource; }
    juce::Value getActiveUnitsChangedValue() override { return activeUnitsChanged; }
    bool isModSourceBipolar (int modId) const override { return bipolar.count (modId) > 0; }
    bool isModUnitActive (int modId) const override { return inactive.count (modId) == 0; }
    juce::PopupMenu getModAssignMenu() const override
    {
        juce::PopupMenu m;
        m.addItem (1, "Clear");
        return m;
    }
    juce::Rectangle<int> getMainPanelBounds() const override { return { 955, 576 }; }
    juce::Component& getEditorComponent() override { return *this; }
    QOVantorAudioProcessor* getProcessor() override { return nullptr; }
    juce::Value getIndicatedLaneValue() override { return indicatedLane; }
    void openMessageWindow (const juce::String&, const juce::String&, float) override {}

    juce::Value polarityChanged, indicatedSource, activeUnitsChanged, indicatedLane;
    std::set<int> bipolar, inactive;
};

inline void pumpMessages (int ms = 20)
{
    pump (ms);
}

// A drag from `source` carrying `description`, as the container would report
// it.
inline juce::DragAndDropTarget::SourceDetails dragFrom (juce::Component* source, const juce::String& description)
{
    return { juce::var (description), source, {} };
}
