#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoStereoPanner.h"
#include "dsp/Scurve.h"

class FilterEngineData;
class ModDataHandler;

/** Pan and level of the filtered (wet) signal. Both are read once per block with
    their modulation. The panner keeps JUCE's construction defaults (balanced rule,
    0.05 s glide counted at 44.1 kHz, so 2205 samples at any rate); the level is a
    linear factor that changes as a step at the block start. */
class QoVantor_AmpEngine : public juce::dsp::ProcessorBase
{
public:
    QoVantor_AmpEngine (FilterEngineData& filterData, ModDataHandler& modData);

    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override {}

    void setModSigBlk (const juce::dsp::AudioBlock<float>& block) noexcept { modSigBlock = block; }

private:
    void updateParams (int numSamples);

    juce::SharedResourcePointer<Scurve> scurve;
    juce::dsp::AudioBlock<float> modSigBlock;
    // Never prepared: the pan glides over 2205 samples at any rate, the level steps.
    QoStereoPanner panner;
    float level = 0.0f;
    FilterEngineData& filterData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVantor_AmpEngine)
};
