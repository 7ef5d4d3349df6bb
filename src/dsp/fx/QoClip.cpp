/*
 * Clips in place at the oversampled rate. process upsamples the input block, runs the chosen curve
 * on the first two channels and downsamples into the output block. Only the hard curve keeps
 * state: the previous output per channel, which reset clears together with the oversampler. Until
 * prepare builds the oversampler, process leaves the block untouched.
 */
#include "dsp/fx/QoClip.h"

#include "dsp/fx/FxOversampler.h"

void QoClip::prepare (const juce::dsp::ProcessSpec& spec)
{
    oversampler = FxOversampler::make (spec);
    reset();
}

void QoClip::reset()
{
    clipState = {};
    if (oversampler != nullptr)
        oversampler->reset();
}

int QoClip::getLatencySamples() const noexcept
{
    return FxOversampler::latencyOf (oversampler.get());
}

void QoClip::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || oversampler == nullptr)
        return;

    auto up = oversampler->processSamplesUp (context.getInputBlock());
    const auto numChannels = juce::jmin ((size_t) 2, context.getOutputBlock().getNumChannels());
    const auto n = (int) up.getNumSamples();
    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* x = up.getChannelPointer (ch);
        switch (clipMode)
        {
            case hard: processHardClip (x, clipState[ch], n); break;
            case soft: processSoftClip (x, n); break;
            case cubic: processCubicClip (x, n); break;
            case sine: processSinClip (x, n); break;
            default: break;
        }
    }
    oversampler->processSamplesDown (context.getOutputBlock());
}

void QoClip::processHardClip (float* samples, float& state, int numSamples) noexcept
{
    // Antiderivative of the hard clip. The divided difference is taken in double: in float
    // F(x) - F(s) cancels near full scale and leaves a crackle and overshoot past +-1.
    auto antiderivative = [] (double u) { return u > 1.0 ? u - 0.5 : (u < -1.0 ? -u - 0.5 : 0.5 * u * u); };

    auto s = state;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = samples[i];
        float y;
        // When x and s nearly match, the divided difference is ill-conditioned, so the plain clamp
        // of x is used instead.
        if (std::abs (x - s) < 1.0e-7f)
            y = juce::jlimit (-1.0f, 1.0f, x);
        else
            y = juce::jlimit (-1.0f, 1.0f, (float) ((antiderivative (x) - antiderivative (s)) / ((double) x - (double) s)));
        // Example, starting from s = 0 with a steady input of 2: F(2) = 1.5, so y = 0.75. The next
        // step gives (1.5 − 0.28125) / 1.25 ≈ 0.975, creeping toward 1.
        samples[i] = y;
        s = y;
    }
    state = s;
}

void QoClip::processSoftClip (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Limited so that x^2 stays finite: the curve is 1 to float precision long before.
        const auto x = juce::jlimit (-1.0e6f, 1.0e6f, samples[i]);
        // Example: x = 1 gives about 0.707.
        samples[i] = x / std::sqrt (1.0f + x * x);
    }
}

void QoClip::processCubicClip (float* samples, int numSamples) noexcept
{
    constexpr auto third = 1.0f / 3.0f;
    for (int i = 0; i < numSamples; ++i)
    {
        const auto u = juce::jlimit (-1.0f, 1.0f, samples[i]);
        samples[i] = u * (1.0f - u * u * third);
    }
}

void QoClip::processSinClip (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = 0.9f * std::sin (juce::jlimit (-3.236068f, 3.236068f, 1.570796f * samples[i]));
}
