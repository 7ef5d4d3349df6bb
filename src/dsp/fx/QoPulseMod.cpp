/*
 * Oversamples up to two channels, then rectifies and DC-blocks them at the doubled rate. Every
 * oversampled sample is multiplied by a stepped gain taken from one free-running phase shared by
 * the channels, and the result is downsampled into the output. pulsePhase persists across blocks
 * and is cleared by reset.
 */
#include "dsp/fx/QoPulseMod.h"

#include "dsp/fx/FxOversampler.h"

QoPulseMod::QoPulseMod()
{
    dcBlocker.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
    // x = 0 (note 0) maps to about 122 ms and x = 1 (note 127) to about 0.08 ms. 2.2727273 ms is
    // the period at note 69, 440 Hz.
    periodTable.initialise ([] (float x) { return 2.2727273f * std::pow (2.0f, -(127.0f * x - 69.0f) / 12.0f); }, 0.0f, 1.0f, 256);
}

void QoPulseMod::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax ((float) spec.sampleRate, 8000.0f);
    invSampleRate = 1.0f / sampleRate;
    // The blocker filters the oversampled signal: twice the rate at every rate.
    dcBlocker.prepare (FxOversampler::doubled (spec));
    dcBlocker.setCutoffFrequency (20.0f);
    oversampler = FxOversampler::make (spec);
    reset();
}

void QoPulseMod::reset()
{
    if (oversampler != nullptr)
        oversampler->reset();
    dcBlocker.reset();
    pulsePhase = 0.0f;
}

int QoPulseMod::getLatencySamples() const noexcept
{
    return FxOversampler::latencyOf (oversampler.get());
}

void QoPulseMod::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed || oversampler == nullptr)
        return;

    const auto numChannels = juce::jmin ((size_t) 2, context.getOutputBlock().getNumChannels());
    auto up = oversampler->processSamplesUp (context.getInputBlock()).getSubsetChannelBlock (0, numChannels);
    const auto n = up.getNumSamples();

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* x = up.getChannelPointer (ch);
        // Half-wave rectifying also caps positive samples at 1.
        if (rectifyMode == halfWave)
            for (size_t i = 0; i < n; ++i)
                x[i] = juce::jlimit (0.0f, 1.0f, x[i]);
        else if (rectifyMode == fullWave)
            for (size_t i = 0; i < n; ++i)
                x[i] = std::abs (x[i]);
    }
    dcBlocker.process (juce::dsp::ProcessContextReplacing<float> (up));

    const auto r = periodMs (pulseWidth);
    const auto s = periodMs (delay);
    // The increment is the fraction of one whole 6 R + S ms train covered per sample.
    const auto increment = std::abs (1000.0f / (6.0f * r + s)) * invSampleRate;
    // Each of the six climbing steps spans 1 / steps of the phase, which is R ms. With R = 1 and S
    // = 2 the train lasts 8 ms and steps = 8, so phase 0.5 gives k = 4 and a gain of about 283 a.
    // From phase 6 / 8 onward, k stays at 6.
    const auto steps = s / r + 6.0f;
    const auto base = amp * 0.001f;

    for (size_t i = 0; i < n; ++i)
    {
        pulsePhase += increment;
        pulsePhase -= std::floor (pulsePhase);
        const auto k = std::round (juce::jlimit (0.0f, 6.0f, pulsePhase * steps));
        const auto gain = std::exp (1.4109869f * k) * base;
        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            auto& v = up.getChannelPointer (ch)[i];
            v = juce::jlimit (-1.0f, 1.0f, v * gain);
        }
    }
    oversampler->processSamplesDown (context.getOutputBlock());
}
