#pragma once

#include "panels/mod/Mod_StepSeqKnobPanel.h"

/** The extra parameters of a step sequencer, stacked: Shuffle, Jitter and Smooth. */
class Mod_StepSeqExpansionPanel : public Mod_StepSeqKnobPanel
{
public:
    enum Box
    {
        shuffle,
        jitter,
        smooth,
        numBoxes
    };

    Mod_StepSeqExpansionPanel();

    void resized() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqExpansionPanel)
};
