/*
 * Runs QoBlockDryWetMixer and juce::dsp::DryWetMixer side by side over nine steps, each setting
 * the same proportion and latency and then pushing the same random dry block and mixing the same
 * random wet block. The steps change the proportion while latency is zero or non-zero and change
 * latency mid-stream, so both ramps and latency shifts are compared, sample for sample.
 */
#include "dsp/QoBlockDryWetMixer.h"

#include <gtest/gtest.h>

// The mixer stands in for JUCE's DryWetMixer with the square-root rule: every sample must
// match it, through latency and proportion changes, ramps and gains at rest.
TEST (QoBlockDryWetMixer, mixesAsJucesMixerDoesSampleForSample)
{
    // Block length, wet proportion and wet latency in samples for one step.
    struct Step { int length; float proportion; int latency; };
    const Step steps[] {
        { 64, 1.0f, 0 }, { 64, 0.3f, 0 }, { 17, 0.3f, 3 }, { 64, 0.0f, 3 }, { 40, 0.0f, 3 },
        { 64, 1.0f, 128 }, { 5, 0.6f, 128 }, { 64, 0.6f, 7 }, { 64, 0.6f, 0 },
    };
    constexpr double sampleRate = 2000.0; // 50 ms ramps of 100 samples cross several blocks
    // A maximum block of 64 covers the longest step.
    const juce::dsp::ProcessSpec spec { sampleRate, 64, 2 };

    QoBlockDryWetMixer ours;
    // Both mixers allow up to 128 samples of latency; ours takes it in prepare, JUCE's in its
    // constructor.
    ours.prepare (spec, 128);
    juce::dsp::DryWetMixer<float> juces (128);
    juces.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    juces.prepare (spec);

    juce::Random random (3);
    int position = 0;
    for (const auto& step : steps)
    {
        ours.setWetMixProportion (step.proportion);
        ours.setWetLatency (step.latency);
        juces.setWetMixProportion (step.proportion);
        juces.setWetLatency ((float) step.latency);

        juce::AudioBuffer<float> dry (2, step.length), wet (2, step.length);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < step.length; ++i)
            {
                dry.setSample (ch, i, random.nextFloat() - 0.5f);
                wet.setSample (ch, i, random.nextFloat() - 0.5f);
            }
        // Our mixer writes into wet and JUCE's into this copy, so the two results can be compared.
        auto expected = wet;
        ours.pushDrySamples (juce::dsp::AudioBlock<float> (dry));
        ours.mixWetSamples (juce::dsp::AudioBlock<float> (wet));
        juces.pushDrySamples (juce::dsp::AudioBlock<float> (dry));
        juces.mixWetSamples (juce::dsp::AudioBlock<float> (expected));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < step.length; ++i)
                ASSERT_EQ (wet.getSample (ch, i), expected.getSample (ch, i))
                    << "proportion " << step.proportion << ", latency " << step.latency << ", sample " << position + i;
        position += step.length;
    }
}
