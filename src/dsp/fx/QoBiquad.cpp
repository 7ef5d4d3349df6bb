/*
 * Runs a trapezoidal state-variable filter on each channel and mixes its input, band-pass and
 * low-pass outputs by m0, m1 and m2. The setters only mark the coefficients dirty. process
 * recomputes them once at the start of the next block, then filters the first two channels in
 * place, keeping two integrator states per channel.
 */
#include "dsp/fx/QoBiquad.h"

void QoBiquad::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Rates below 8000 Hz are raised to 8000, so the cut-off limit and tan(pi fc / fs) are always
    // computed against a positive rate.
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    coefsDirty = true;
}

void QoBiquad::reset()
{
    ic1eq = {};
    ic2eq = {};
    coefsDirty = true;
}

void QoBiquad::updateCoefs() noexcept
{
    coefsDirty = false;
    // A type outside the seven modes keeps the previous mix and gain coefficients.
    if (type < lowPass || type > highShelf)
        return;

    // The default 20 kHz lies above Nyquist below 40 kHz: keep the tangent off its pole.
    const auto fc = juce::jlimit (1.0f, 0.49f * sampleRate, cutoffHz);
    const auto A = juce::jmax (gain, 1.0e-3f);
    const auto qq = juce::jmax (q, 0.1f);
    auto g = std::tan (juce::MathConstants<float>::pi * fc / sampleRate);
    auto k = 1.0f / qq;

    switch (type)
    {
        case lowPass: m0 = 0.0f, m1 = 0.0f, m2 = 1.0f; break;
        case bandPass: m0 = 0.0f, m1 = 1.0f, m2 = 0.0f; break;
        case highPass: m0 = 1.0f, m1 = -k, m2 = -1.0f; break;
        case notch: m0 = 1.0f, m1 = -k, m2 = 0.0f; break;
        case lowShelf:
            g /= std::sqrt (A);
            m0 = 1.0f, m1 = k * (A - 1.0f), m2 = A * A - 1.0f;
            break;
        case bell:
            k = 1.0f / (qq * A);
            m0 = 1.0f, m1 = k * (A * A - 1.0f), m2 = 0.0f;
            break;
        case highShelf:
            g /= std::sqrt (A);
            m0 = A * A, m1 = k * (1.0f - A) * A, m2 = 1.0f - A * A;
            break;
        default: break;
    }
    // Example: fc = fs / 4 gives g = 1; with Q 0.707, k ≈ 1.414, so a1 = 1 / 3.414 ≈ 0.293, and a2
    // and a3 are also about 0.293.
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

void QoBiquad::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (coefsDirty)
        updateCoefs();
    if (context.isBypassed)
    {
        if (context.usesSeparateInputAndOutputBlocks())
            context.getOutputBlock().copyFrom (context.getInputBlock());
        return;
    }

    auto& block = context.getOutputBlock();
    for (size_t ch = 0; ch < juce::jmin ((size_t) 2, block.getNumChannels()); ++ch)
    {
        auto* x = block.getChannelPointer (ch);
        auto s1 = ic1eq[ch], s2 = ic2eq[ch];
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto v0 = x[i];
            const auto d = v0 - s2;
            const auto bp = a1 * s1 + a2 * d;
            const auto lp = s2 + a2 * s1 + a3 * d;
            // Each integrator state moves to twice its new output minus its old value, which is
            // the trapezoidal update.
            s1 = 2.0f * bp - s1;
            s2 = 2.0f * lp - s2;
            x[i] = m0 * v0 + m1 * bp + m2 * lp;
        }
        // Flush decayed states so that tails do not turn denormal.
        ic1eq[ch] = std::abs (s1) < 1.0e-15f ? 0.0f : s1;
        ic2eq[ch] = std::abs (s2) < 1.0e-15f ? 0.0f : s2;
    }
}
