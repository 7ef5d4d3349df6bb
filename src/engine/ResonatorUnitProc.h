#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoPluckResonator2.h"

/** One voice of the Resonator engine: a tuned string, then its pan and its level. */
class ResonatorUnitProc : public juce::dsp::ProcessorBase
{
public:
    ResonatorUnitProc();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** In place on the voice's channel pair. */
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Silences the string; pan and level jump to their targets. */
    void reset() override;

    juce::dsp::Gain<float> gain;
    juce::dsp::Panner<float> panner;
    QoPluckResonator2 resonator;
};
