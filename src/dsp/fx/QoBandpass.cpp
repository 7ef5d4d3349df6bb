/*
 * Prepares and runs the trapezoidal state-variable band-pass. update derives g, k, h and gh from
 * the cutoff and resonance, and process runs step over each of up to two channels with the states
 * held in locals. Tiny states are then snapped to zero.
 */
#include "dsp/fx/QoBandpass.h"

void QoBandpass::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = (float) spec.sampleRate;
    // Floored at 1000 Hz, so for a lower spec rate, update works as if the rate were 1000 Hz.
    invSampleRate = 1.0f / juce::jmax (sampleRate, 1000.0f);
    // update does not use this value; it applies its own clamp at 0.49 of the rate.
    maxCutoff = juce::jmin (0.5f * sampleRate, 22000.0f);
    reset();
    update();
}

void QoBandpass::reset (float v) noexcept
{
    s1.fill (v);
    s2.fill (v);
}

void QoBandpass::update() noexcept
{
    const auto rate = 1.0f / invSampleRate;
    const auto fc = juce::jlimit (0.0f, 0.49f * rate, cutoff);
    g = std::tan (juce::MathConstants<float>::pi * fc * invSampleRate);
    // For example, resonance 0.7071 gives k = 0.5858, a peak gain of about 1.707.
    k = 2.0f * (1.0f - juce::jlimit (0.0f, maxResonance, resonance));
    h = 1.0f / (1.0f + g * (g + k));
    gh = g * h;
}

void QoBandpass::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
    {
        // An in-place bypass leaves the samples as they are.
        if (! context.usesSeparateInputAndOutputBlocks())
            return;
        context.getOutputBlock().copyFrom (context.getInputBlock());
        return;
    }
    auto& block = context.getOutputBlock();
    for (size_t ch = 0; ch < juce::jmin ((size_t) 2, block.getNumChannels()); ++ch)
    {
        auto* x = block.getChannelPointer (ch);
        auto a = s1[ch], b = s2[ch];
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            x[i] = step (x[i], a, b);
        s1[ch] = a, s2[ch] = b;
    }
    snapToZero();
}

void QoBandpass::snapToZero() noexcept
{
    for (auto* states : { &s1, &s2 })
        for (auto& v : *states)
            if (std::abs (v) <= 1.0e-8f)
                v = 0.0f;
}
