#pragma once

#include "panels/mod/Mod_StepSeqKnobPanel.h"

/** Gate and Output of a step sequencer, side by side. A change of either is passed on
    to the unit panel, which redraws the step bars with it. */
class Mod_StepSeqNumboxPanel : public Mod_StepSeqKnobPanel, private juce::Value::Listener
{
public:
    enum Box
    {
        gate,
        output,
        numBoxes
    };

    Mod_StepSeqNumboxPanel();
    ~Mod_StepSeqNumboxPanel() override;

    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head) override;
    void resized() override;

private:
    void valueChanged (juce::Value&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqNumboxPanel)
};
