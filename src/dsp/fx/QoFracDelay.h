#pragma once

#include <juce_dsp/juce_dsp.h>

/** Linear-interpolated delay per channel on a power-of-two ring, for the units that read a
    moving delay every sample (an index mask where juce::dsp::DelayLine takes two integer
    divisions per sample). popSample (c, d) after pushSample (c, x[n]) returns
    x[n - i] (1 - f) + x[n - i - 1] f for d = i + f, d held within [0, maximum]. */
class QoFracDelay
{
public:
    /** Allocates; call off the audio thread. */
    void prepare (int numChannels, int maximumDelaySamples);
    void reset() noexcept;

    void pushSample (int channel, float x) noexcept
    {
        auto& w = writeIndex[(size_t) channel];
        w = (w + 1) & mask;
        ring.getWritePointer (channel)[w] = x;
    }

    float popSample (int channel, float delaySamples) const noexcept
    {
        const auto d = juce::jlimit (0.0f, maximumDelay, delaySamples);
        const auto whole = (int) d;
        const auto fraction = d - (float) whole;
        const auto* data = ring.getReadPointer (channel);
        const auto newer = data[(writeIndex[(size_t) channel] - whole) & mask];
        const auto older = data[(writeIndex[(size_t) channel] - whole - 1) & mask];
        return newer + fraction * (older - newer);
    }

    [[nodiscard]] int getMaximumDelayInSamples() const noexcept { return (int) maximumDelay; }

private:
    juce::AudioBuffer<float> ring;
    std::array<int, 4> writeIndex {};
    int mask = 0;
    float maximumDelay = 0.0f;
};
