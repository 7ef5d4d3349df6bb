/*
 * Filters up to two channels through a trapezoidal state-variable band-pass and then a ramped
 * gain. For each 32-sample piece, run moves the centre toward its target, derives g and h from it,
 * and filters every channel of that piece from per-channel state. The gain ramp is then applied
 * across the whole block. prepare and reset clear the state and set the 55 ms ramp length.
 */
#include "dsp/fx/FormantBp.h"

void FormantBp::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    ampSmoother.reset ((int) (0.055f * sampleRate));
    state.fill (0.0f);
}

void FormantBp::reset() noexcept
{
    // This also snaps the amplitude to its target, so a running ramp ends at once.
    ampSmoother.reset ((int) std::floor (0.055f * sampleRate));
    state.fill (0.0f);
}

void FormantBp::reset (float v) noexcept
{
    // Only the four states are filled; the amplitude and the centre are left as they are.
    state.fill (v);
}

void FormantBp::setCutoffAndAmp (float hz, float amp) noexcept
{
    cutoffHz = hz;
    ampSmoother.setTargetValue (amp);
}

void FormantBp::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
    {
        if (context.usesSeparateInputAndOutputBlocks())
            context.getOutputBlock().copyFrom (context.getInputBlock());
        return;
    }
    run (context.getInputBlock(), context.getOutputBlock());
}

void FormantBp::processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept
{
    run (input, output);
}

void FormantBp::run (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto n = juce::jmin (input.getNumSamples(), output.getNumSamples());
    // At most two channels are used, since state holds s1 and s2 for two; any further output
    // channels are left untouched.
    const auto numChannels = juce::jmin ((size_t) 2, input.getNumChannels(), output.getNumChannels());
    k = 2.0f * damping;
    for (size_t start = 0; start < n; start += pieceSize)
    {
        const auto len = juce::jmin ((size_t) pieceSize, n - start);
        // The glide is per piece, not per sample: moving from 0 toward 500 Hz with glide 0.0001,
        // the first piece covers 0.05 Hz.
        smoothedCutoff += (cutoffHz - smoothedCutoff) * glide;
        const auto w = juce::MathConstants<float>::pi * juce::jlimit (0.0f, 0.45f * sampleRate, smoothedCutoff) * invSampleRate;
        g = rationalTan (w);
        h = 1.0f / (1.0f + g * (g + k));
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto* in = input.getChannelPointer (ch) + start;
            auto* out = output.getChannelPointer (ch) + start;
            auto s1 = state[ch], s2 = state[2 + ch];
            for (size_t i = 0; i < len; ++i)
            {
                const auto v = h * (g * (in[i] - s2) + s1);
                out[i] = k * v;
                s1 = 2.0f * v - s1;
                s2 = s2 + 2.0f * g * v;
            }
            state[ch] = s1, state[2 + ch] = s2;
        }
    }

    auto out = output.getSubsetChannelBlock (0, numChannels).getSubBlock (0, n);
    // While ramping, each sample steps the amplitude once and applies it to every channel, so all
    // channels share one gain curve.
    if (ampSmoother.isSmoothing())
    {
        for (size_t i = 0; i < n; ++i)
        {
            const auto a = ampSmoother.getNextValue();
            for (size_t ch = 0; ch < numChannels; ++ch)
                out.getChannelPointer (ch)[i] *= a;
        }
    }
    else
        out.multiplyBy (ampSmoother.getTargetValue());
    snapToZero();
}

void FormantBp::snapToZero() noexcept
{
    for (auto& v : state)
        if (std::abs (v) <= 1.0e-8f)
            v = 0.0f;
}
