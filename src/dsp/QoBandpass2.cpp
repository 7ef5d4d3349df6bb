#include "dsp/QoBandpass2.h"

void QoBandpass2::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;
    invSampleRate = 1.0f / std::max (sampleRate, 1000.0f);
    state1.resize (spec.numChannels, 0.0f);
    state2.resize (spec.numChannels, 0.0f);
    reset();
    update();
}

void QoBandpass2::reset (float v) noexcept
{
    std::fill (state1.begin(), state1.end(), v);
    std::fill (state2.begin(), state2.end(), v);
}

void QoBandpass2::setCutoff (float hz) noexcept
{
    cutoff = hz;
    update();
}

void QoBandpass2::setReso (float q) noexcept
{
    resonance = q;
    update();
}

void QoBandpass2::setCutoffReso (float hz, float q) noexcept
{
    cutoff = hz;
    resonance = q;
    update();
}

void QoBandpass2::update() noexcept
{
    const auto normalisedCutoff = juce::jlimit (0.0f, 0.49f, cutoff * invSampleRate);
    const auto g = std::tan (normalisedCutoff * 3.1415927f);
    const auto r = 1.0f / resonance;
    const auto d = r * g;
    const auto q = g * g;
    const auto h = (float) (1.0 / ((double) d + (double) q + 1.0));

    tanCoef.fill (g);
    damping.fill (r);
    normCoef.fill (h);
}

void QoBandpass2::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        if (input != output)
            output.copyFrom (input);
        return;
    }

    const auto numChannels = std::min ({ output.getNumChannels(), state1.size(), tanCoef.size() });
    const auto numSamples = output.getNumSamples();

    for (size_t c = 0; c < numChannels; ++c)
    {
        const auto* in = input.getChannelPointer (c);
        auto* out = output.getChannelPointer (c);

        for (size_t i = 0; i < numSamples; ++i)
            out[i] = processSample ((int) c, in[i]);
    }

    snapToZero();
}

void QoBandpass2::snapToZero() noexcept
{
    for (auto* states : { &state1, &state2 })
        for (auto& s : *states)
            if (s >= -1e-8f && s <= 1e-8f)
                s = 0.0f;
}
