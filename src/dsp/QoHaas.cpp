#include "dsp/QoHaas.h"

QoHaas::QoHaas()
{
    updateGlideGain();
}

void QoHaas::updateGlideGain() noexcept
{
    const auto g = std::tan (juce::MathConstants<double>::pi * glideHz / spec.sampleRate);
    glideGain = g / (1 + g);
}

void QoHaas::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    for (auto& line : lines)
    {
        line.prepare (1, (int) (0.05 * spec.sampleRate));
    }

    updateGlideGain();
    reset();
}

void QoHaas::reset()
{
    glideStates.fill (0.0);
}

void QoHaas::setHaas (float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    const auto rate = (float) spec.sampleRate;
    targetDelay = {};

    if (x < 0.5f)
        targetDelay[0] = (1.0f - 2.0f * x) * 0.04f * rate;
    else if (x > 0.5f)
        targetDelay[1] = (x - 0.5f) * 0.08f * rate;
}

void QoHaas::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = std::min ({ block.getNumChannels(), (size_t) spec.numChannels, lines.size() });

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto& line = lines[c];
        auto* samples = block.getChannelPointer (c);
        const auto target = (double) targetDelay[c];
        auto delay = glideStep (c, target);

        if (std::abs (delay - target) > 0.1)
        {
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                line.pushSample (0, samples[i]);
                line.setDelay ((float) delay);
                samples[i] = line.popSample (0);
                delay = glideStep (c, target);
            }
        }
        else
        {
            line.setDelay (targetDelay[c]);
            line.process (0, samples, (int) block.getNumSamples());
        }
    }
}
