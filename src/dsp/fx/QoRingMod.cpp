/*
 * Builds one carrier block that all channels share and mixes it into each channel through two
 * diode-pair terms. The carrier buffer first holds the phasor's phases, then the scaled wave, so a
 * block must not exceed the maximum block size given to prepare.
 */
#include "dsp/fx/QoRingMod.h"

void QoRingMod::prepare (const juce::dsp::ProcessSpec& spec)
{
    carrierBuffer.setSize (1, (int) spec.maximumBlockSize);
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    phasor.prepare (spec);
    reset();
}

void QoRingMod::reset()
{
    carrierBuffer.clear();
    phasor.reset();
}

float QoRingMod::carrier (int wave, float phase) noexcept
{
    // For phase 0..1, x runs over -pi..pi. The saw then rises from -1 to 1, the square is -1 for
    // the first half, and the sine starts at 0 and dips to -1 at phase 0.25.
    const auto x = juce::MathConstants<float>::twoPi * phase - juce::MathConstants<float>::pi;
    switch (wave)
    {
        case saw:    return x / juce::MathConstants<float>::pi;
        case square: return x < 0.0f ? -1.0f : 1.0f;
        default:     return std::sin (x);
    }
}

void QoRingMod::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto block = context.getOutputBlock();
    const auto channels = qofx::usableChannels (block, numChannels);
    const auto n = (int) block.getNumSamples();

    phasor.setFrequency (carrierHz);
    juce::dsp::AudioBlock<float> c (carrierBuffer);
    c = c.getSubBlock (0, (size_t) n);
    phasor.process (c, n);
    auto* carrierSamples = c.getChannelPointer (0);
    for (int i = 0; i < n; ++i)
        carrierSamples[i] = carrierLevel * carrier (waveIndex, carrierSamples[i]);

    for (size_t ch = 0; ch < channels; ++ch)
    {
        auto* x = block.getChannelPointer (ch);
        // The diode pair's response to input minus carrier is subtracted from its response to
        // input plus carrier. The difference is scaled by 16, passed through softLimit and scaled
        // by 0.75.
        for (int i = 0; i < n; ++i)
            x[i] = 0.75f * softLimit (16.0f * (diodePair (x[i] + carrierSamples[i]) - diodePair (x[i] - carrierSamples[i])));
    }
}
