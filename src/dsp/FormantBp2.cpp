/*
 * Runs the formant band-pass in 32-sample sub-blocks. Each sub-block steps the glided centre and
 * the Q ramp once, recomputes the coefficients and then filters every channel through its two
 * integrator states. The level ramp and the denormal snap follow over the whole block.
 * processBlock glides toward the target centre, process uses it directly, and both go through
 * filter.
 */
#include "dsp/FormantBp2.h"

namespace
{
// tan(x) by its [7/6] Pade approximant, close to the library call up to 0.49 pi.
float padeTan (float x) noexcept
{
    const auto x2 = x * x;
    const auto x4 = x2 * x2;
    const auto x6 = x4 * x2;
    return x * (x6 - 378.0f * x4 + 17325.0f * x2 - 135135.0f) / (28.0f * x6 - 3150.0f * x4 + 62370.0f * x2 - 135135.0f);
}
} // namespace

void FormantBp2::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    // At 44.1 kHz the level ramp spans 2205 samples. The Q ramp gets 39 steps, but it steps once
    // per sub-block, so they spread over 39 x 32 = 1248 samples.
    ampRamp.reset ((int) (0.05f * sampleRate));
    qRamp.reset ((int) (0.0009f * sampleRate));
    reset (0.0f);
}

void FormantBp2::reset() noexcept
{
    // Ends any ramp at its target before clearing the states.
    ampRamp.setCurrentAndTargetValue (ampRamp.getTargetValue());
    qRamp.setCurrentAndTargetValue (qRamp.getTargetValue());
    reset (0.0f);
}

void FormantBp2::reset (float v) noexcept
{
    state1.fill (v);
    state2.fill (v);
}

void FormantBp2::snapToZero() noexcept
{
    for (auto* states : { &state1, &state2 })
        for (auto& s : *states)
            if (std::abs (s) <= 1e-8f)
                s = 0.0f;
}

void FormantBp2::setCutoffAndAmp (float hz, float amp) noexcept
{
    cutoffTarget = hz;
    ampRamp.setTargetValue (amp);
}

void FormantBp2::processBlock (juce::dsp::AudioBlock<const float> in, juce::dsp::AudioBlock<float>& out) noexcept
{
    filter (in, out, true);
}

void FormantBp2::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    filter (block, block, false);
}

void FormantBp2::updateCoefficients (float centreHz) noexcept
{
    damping = 1.0f / qRamp.getCurrentValue();
    // Example: 30 kHz at 44.1 kHz gives 0.68, which is held at 0.49, so x = 0.49 pi.
    const auto x = juce::jlimit (0.0f, 0.49f, centreHz * invSampleRate) * juce::MathConstants<float>::pi;
    tanCoef = padeTan (x);
    normCoef = (float) (1.0 / (1.0 + (double) tanCoef * tanCoef + (double) tanCoef * damping));
}

void FormantBp2::filter (juce::dsp::AudioBlock<const float> in, juce::dsp::AudioBlock<float>& out, bool glide) noexcept
{
    const auto numChannels = std::min (out.getNumChannels(), state1.size());
    const auto numSamples = out.getNumSamples();

    for (size_t start = 0; start < numSamples; start += subBlockSize)
    {
        const auto end = std::min (start + subBlockSize, numSamples);

        // cutoffGlided starts at 0 and neither prepare nor reset moves it, so the first gliding
        // blocks rise from 0 Hz. With the default coefficient of 0.0001, each sub-block covers a
        // ten-thousandth of the distance left.
        if (glide)
            cutoffGlided += (cutoffTarget - cutoffGlided) * glideCoef;
        if (qRamp.isSmoothing())
            qRamp.getNextValue();
        updateCoefficients (glide ? cutoffGlided : cutoffTarget);

        const auto g = tanCoef;
        const auto gk = g + damping;
        const auto gh = g * normCoef;

        for (size_t c = 0; c < numChannels; ++c)
        {
            const auto* x = in.getChannelPointer (c);
            auto* y = out.getChannelPointer (c);
            auto s1 = state1[c];
            auto s2 = state2[c];

            for (size_t i = start; i < end; ++i)
            {
                // This is the same band-pass step as QoBandpass2::processSample, with g + 1/Q and
                // g * h taken once per sub-block.
                const auto v = (x[i] - s2 - gk * s1) * gh;
                const auto bp = s1 + v;
                s1 = bp + v;
                s2 += 2.0f * g * bp;
                y[i] = bp;
            }

            state1[c] = s1;
            state2[c] = s2;
        }
    }

    applyLevel (out);
    snapToZero();
}

void FormantBp2::applyLevel (juce::dsp::AudioBlock<float>& out) noexcept
{
    // With the ramp settled, one multiply over the block suffices.
    if (! ampRamp.isSmoothing())
    {
        out.multiplyBy (ampRamp.getTargetValue());
        return;
    }

    for (size_t i = 0; i < out.getNumSamples(); ++i)
    {
        const auto level = ampRamp.getNextValue();
        for (size_t c = 0; c < out.getNumChannels(); ++c)
            out.getChannelPointer (c)[i] *= level;
    }
}
