/*
 * Moves each channel's delay toward the target that setHaas sets, through a one-pole glide, and
 * runs the delay line at either a fixed delay or a delay that changes every sample. The
 * constructor and prepare both derive the glide coefficients from the rate; reset only zeroes the
 * glide states.
 */
#include "dsp/QoHaas.h"

QoHaas::QoHaas()
{
    // Derives the glide coefficients for the default 44.1 kHz spec, so process works before
    // prepare.
    updateGlideGain();
}

void QoHaas::updateGlideGain() noexcept
{
    const auto g = std::tan (juce::MathConstants<double>::pi * glideHz / spec.sampleRate);
    const auto gain = g / (1 + g);
    outputOfError = 1.0 - gain;
    errorDecay = 1.0 - 2.0 * gain;
}

void QoHaas::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // 0.05 fs is 2400 samples at 48 kHz, above the 1920 that a 40 ms target reaches there.
    delayLine.prepare ((int) spec.numChannels, juce::jmax (3, (int) (0.05 * spec.sampleRate)));
    updateGlideGain();
    reset();
}

void QoHaas::reset()
{
    glides = {};
}

void QoHaas::setHaas (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    const auto rate = (float) spec.sampleRate;
    targetDelay = {};

    // At 48 kHz, x = 0.25 delays the left channel by 0.5 x 0.04 x 48000 = 960 samples, and x =
    // 0.75 delays the right by the same amount; exactly 0.5 leaves both targets at 0.
    if (x < 0.5f)
        targetDelay[0] = (1.0f - 2.0f * x) * 0.04f * rate;
    else if (x > 0.5f)
        targetDelay[1] = (x - 0.5f) * 0.08f * rate;
}

void QoHaas::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = std::min ({ block.getNumChannels(), (size_t) spec.numChannels, glides.size() });
    const auto numSamples = (int) block.getNumSamples();

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        const auto target = (double) targetDelay[c];
        auto error = glides[c] - target;
        auto delay = target + outputOfError * error;
        glides[c] = target + errorDecay * error;

        // The state has already stepped once above, so near the target the glide still converges
        // one step per block while the audio uses the exact target.
        if (std::abs (delay - target) <= 0.1)
        {
            delayLine.setDelay (targetDelay[c]);
            delayLine.process ((int) c, samples, numSamples);
            continue;
        }

        // The glide, one multiply per sample: the delay of each pop, then the next step.
        error = glides[c] - target;
        delayLine.processVarying ((int) c, samples, numSamples,
                                  [&delay, &error, target, this]
                                  {
                                      const auto d = (float) delay;
                                      delay = target + outputOfError * error;
                                      error *= errorDecay;
                                      return d;
                                  });
        glides[c] = target + error;
    }
}
