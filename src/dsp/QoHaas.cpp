#include "dsp/QoHaas.h"

QoHaas::QoHaas()
{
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
    maxDelay = juce::jmax (3, (int) (0.05 * spec.sampleRate));
    // One slot beyond the longest delay for the older of the two samples read.
    ringLength = maxDelay + 2;
    for (auto& channel : channels)
    {
        channel.ring.assign ((size_t) ringLength, 0.0f);
        channel.position = 0;
    }
    updateGlideGain();
    reset();
}

void QoHaas::reset()
{
    for (auto& channel : channels)
        channel.glide = 0.0;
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
    const auto numChannels = std::min ({ block.getNumChannels(), (size_t) spec.numChannels, channels.size() });
    const auto numSamples = (int) block.getNumSamples();

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto& channel = channels[c];
        const auto target = (double) targetDelay[c];
        const auto error = channel.glide - target;
        const auto delay = target + outputOfError * error;
        channel.glide = target + errorDecay * error;

        if (std::abs (delay - target) > 0.1)
            processGliding (channel, block.getChannelPointer (c), numSamples, delay, target);
        else
            processAtRest (channel, block.getChannelPointer (c), numSamples, targetDelay[c]);
    }
}

void QoHaas::processGliding (Channel& channel, float* samples, int numSamples, double delay, double target) noexcept
{
    // Locals throughout: a store to the samples may alias any float member.
    auto* ring = channel.ring.data();
    auto position = channel.position;
    auto error = channel.glide - target;
    const auto length = ringLength;
    const auto longest = (float) maxDelay;

    for (int i = 0; i < numSamples; ++i)
    {
        if (++position == length)
            position = 0;
        ring[position] = samples[i];

        const auto d = juce::jlimit (0.0f, longest, (float) delay);
        const auto whole = (int) d; // floor, as d is not negative
        const auto fraction = d - (float) whole;
        auto newer = position - whole;
        if (newer < 0)
            newer += length;
        const auto older = newer == 0 ? length - 1 : newer - 1;
        const auto value = ring[newer];
        samples[i] = value + fraction * (ring[older] - value);

        delay = target + outputOfError * error;
        error *= errorDecay;
    }

    channel.position = position;
    channel.glide = target + error;
}

void QoHaas::processAtRest (Channel& channel, float* samples, int numSamples, float delay) noexcept
{
    const auto d = juce::jlimit (0.0f, (float) maxDelay, delay);
    const auto whole = (int) d;
    const auto fraction = d - (float) whole;
    const bool passesThrough = whole == 0 && fraction == 0.0f;
    auto* ring = channel.ring.data();
    auto& position = channel.position;
    // A run longer than this would overwrite the older samples its first reads need.
    const auto longestRun = ringLength - whole - 1;

    for (int start = 0; start < numSamples;)
    {
        const auto length = juce::jmin (numSamples - start, longestRun);
        auto* run = samples + start;

        const auto write = position + 1 == ringLength ? 0 : position + 1;
        const auto firstPart = juce::jmin (length, ringLength - write);
        std::copy (run, run + firstPart, ring + write);
        std::copy (run + firstPart, run + length, ring);

        if (! passesThrough)
        {
            auto newer = write - whole;
            if (newer < 0)
                newer += ringLength;
            if (fraction == 0.0f)
            {
                // A whole delay reads the samples back as written (x + 0 d is x).
                const auto firstRead = juce::jmin (length, ringLength - newer);
                std::copy (ring + newer, ring + newer + firstRead, run);
                std::copy (ring, ring + length - firstRead, run + firstRead);
            }
            else
            {
                auto older = newer == 0 ? ringLength - 1 : newer - 1;
                for (int i = 0; i < length; ++i)
                {
                    const auto value = ring[newer];
                    run[i] = value + fraction * (ring[older] - value);
                    older = newer;
                    if (++newer == ringLength)
                        newer = 0;
                }
            }
        }

        position += length;
        if (position >= ringLength)
            position -= ringLength;
        start += length;
    }
}
