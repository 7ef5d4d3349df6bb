#pragma once

#include <JuceHeader.h>
#include <atomic>

/** Base of the data handlers: each listens to its state tree, parses the ID of every
    property that changes and stores the value into a record that the audio thread
    reads at its next block. */
class QoDataModelBase : public juce::ValueTree::Listener
{
public:
    explicit QoDataModelBase (juce::UndoManager& um) : undoManager (&um) {}
    ~QoDataModelBase() override = default;

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override {}
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override {}
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override {}
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override {}
    void valueTreeParentChanged (juce::ValueTree&) override {}
    void valueTreeRedirected (juce::ValueTree&) override {}

    // One host-parameter value by ID; may arrive on the audio thread.
    virtual void setParamVal (const juce::String& /*id*/, float /*value*/) {}

    virtual void updateModActiveStates (int) {}
    virtual void updateModActiveStates (int, int) {}

    // Raised on every change a handler receives, also for IDs it then ignores;
    // the processor's timer takes it with exchange (false).
    std::atomic<bool> stateChanged { false };

protected:
    juce::UndoManager* undoManager;

private:
    JUCE_DECLARE_NON_COPYABLE (QoDataModelBase)
};
