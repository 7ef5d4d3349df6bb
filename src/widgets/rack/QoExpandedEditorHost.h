#pragma once

#include "data/ModId.h"

#include <JuceHeader.h>

/** What the unit panels and their expanded editors (the shaper's curve editor, the
    step-sequencer editor) need of the main panel that hosts those editors, a layer
    above them. The main panel implements it; a panel finds it among its parents. */
class QoExpandedEditorHost
{
public:
    virtual ~QoExpandedEditorHost() = default;

    virtual void openShaperAdvPanel (ModId, juce::ValueTree unitTree) = 0;
    virtual void closeShaperAdvPanel() = 0;
    virtual void shaperPresetChanged() = 0;
    // Randomises (mode 0) or resets (mode 1) the 16 steps of a step-sequencer unit, undoably.
    virtual void trigRndRstStepSeq (int mode, ModId unit) = 0;
    // A step-sequencer preset loaded from an expanded editor, applied to the rack's unit.
    virtual void loadStepSeqStatesFromVt (ModId, juce::ValueTree preset) = 0;
    // A main-filter preset from the effect rack's main-filter slot: the type and the
    // engines' settings go to the main filter's panels.
    virtual void loadMainFilterStateFromVt (juce::ValueTree preset) = 0;
};
