/*
 * A 0 dB-peak band-pass biquad for up to two channels, in transposed direct form II. It recomputes
 * its coefficients once per 32-sample piece. process uses cutoffHz as it stands, while
 * processBlock first moves smoothedCutoff 1 % of the way towards it on each piece. The Q smoother
 * also advances one step per piece rather than per sample, so its 10 ms worth of steps spans 32
 * times as many samples.
 */
#include "dsp/fx/NormBp.h"

void NormBp::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    // Starting from 0, the glide in processBlock rises from the 20 Hz clamp towards cutoffHz.
    smoothedCutoff = 0.0f;
    cutoffCoef = 0.01f;
    qSmoother.reset ((int) (0.01f * sampleRate));
}

void NormBp::reset() noexcept
{
    // Ends any Q ramp and restarts the centre glide from 0, but leaves the filter state as it is;
    // reset (float) also fills the state.
    qSmoother.setCurrentAndTargetValue (qSmoother.getTargetValue());
    smoothedCutoff = 0.0f;
}

void NormBp::reset (float v) noexcept
{
    state.fill (v);
    reset();
}

void NormBp::computeCoefs (float hz, float q) noexcept
{
    centreInUse = juce::jlimit (20.0f, 0.49f * sampleRate, hz);
    // Worked case at 48 kHz with a 12 kHz centre and Q 1: K = 1, c = 1, d = 1/3, b0 = 1/3, b2 =
    // -1/3, a1 = 0, a2 = 1/3.
    const auto K = 1.0f / std::tan (juce::MathConstants<float>::pi * centreInUse * invSampleRate);
    const auto c = K / juce::jmax (q, 0.1f);
    const auto K2 = K * K;
    const auto d = 1.0f / (K2 + c + 1.0f);
    b0 = c * d;
    b1 = 0.0f;
    b2 = -c * d;
    a1 = 2.0f * (1.0f - K2) * d;
    a2 = (K2 + 1.0f - c) * d;
}

void NormBp::updateCoefs() noexcept
{
    smoothedCutoff += (cutoffHz - smoothedCutoff) * cutoffCoef;
    computeCoefs (smoothedCutoff, qSmoother.getNextValue());
}

void NormBp::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
    {
        // For an in-place context, bypass leaves the samples as they are.
        if (context.usesSeparateInputAndOutputBlocks())
            context.getOutputBlock().copyFrom (context.getInputBlock());
        return;
    }
    run (context.getInputBlock(), context.getOutputBlock(), false);
}

void NormBp::processBlock (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output) noexcept
{
    run (input, output, true);
}

void NormBp::run (juce::dsp::AudioBlock<const float> input, juce::dsp::AudioBlock<float>& output, bool glide) noexcept
{
    const auto n = juce::jmin (input.getNumSamples(), output.getNumSamples());
    // Lengths and channels are cut to what both blocks share, and to two channels, because state
    // holds two pairs.
    const auto numChannels = juce::jmin ((size_t) 2, input.getNumChannels(), output.getNumChannels());
    for (size_t start = 0; start < n; start += pieceSize)
    {
        const auto len = juce::jmin ((size_t) pieceSize, n - start);
        if (glide)
            smoothedCutoff += (cutoffHz - smoothedCutoff) * cutoffCoef;
        // One set of coefficients covers the whole piece, even while the Q or the centre is still
        // moving.
        computeCoefs (glide ? smoothedCutoff : cutoffHz, qSmoother.getNextValue());
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            const auto* in = input.getChannelPointer (ch) + start;
            auto* out = output.getChannelPointer (ch) + start;
            auto z1 = state[2 * ch], z2 = state[2 * ch + 1];
            for (size_t i = 0; i < len; ++i)
            {
                const auto x = in[i];
                const auto y = b0 * x + z1;
                z1 = b1 * x + z2 - a1 * y;
                z2 = b2 * x - a2 * y;
                out[i] = y;
            }
            // Channel ch keeps its pair at state[2 ch] and state[2 ch + 1].
            state[2 * ch] = z1, state[2 * ch + 1] = z2;
        }
    }
    snapToZero();
}

void NormBp::snapToZero() noexcept
{
    for (auto& v : state)
        if (std::abs (v) <= 1.0e-8f)
            v = 0.0f;
}
