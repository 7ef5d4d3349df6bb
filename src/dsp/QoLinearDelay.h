#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** A delay line with linear interpolation for up to two channels, sample by sample:
    y[n] = x[n - i] + f (x[n - i - 1] - x[n - i]) for a delay of i + f samples (i whole,
    0 <= f < 1), silent before the first input. The same arithmetic as
    juce::dsp::DelayLine<float, Linear>, so results match it bit for bit, with a ring that
    wraps by comparison instead of an integer division per sample. Push a sample, then pop. */
class QoLinearDelay
{
public:
    static constexpr int maxChannels = 2;

    /** Allocates the ring for delays up to maxDelaySamples (at least 3, as JUCE's). */
    void prepare (int numChannels, int maxDelaySamples);
    void reset() noexcept;

    /** Limited to 0..getMaximumDelayInSamples(); a NaN counts as 0. */
    void setDelay (float samples) noexcept
    {
        delay = samples > 0.0f ? juce::jmin (samples, (float) maxDelay) : 0.0f;
        delayInt = static_cast<int> (delay); // floor, as the delay is not negative
        delayFrac = delay - (float) delayInt;
    }
    [[nodiscard]] float getDelay() const noexcept { return delay; }
    [[nodiscard]] int getMaximumDelayInSamples() const noexcept { return maxDelay; }

    void pushSample (int channel, float x) noexcept
    {
        auto& position = positions[(size_t) channel];
        if (++position == ringLength)
            position = 0;
        rings[(size_t) channel][(size_t) position] = x;
    }

    float popSample (int channel) const noexcept
    {
        const auto& ring = rings[(size_t) channel];
        auto newer = positions[(size_t) channel] - delayInt;
        if (newer < 0)
            newer += ringLength;
        const auto older = newer == 0 ? ringLength - 1 : newer - 1;
        const auto value1 = ring[(size_t) newer];
        const auto value2 = ring[(size_t) older];
        return value1 + delayFrac * (value2 - value1);
    }

    /** Pushes and pops a run of samples in place at the current delay, giving what a
        push then pop per sample gives; the ring is filled by block copies, a whole-sample
        delay reads it back by block copies, and at zero delay the samples are left as
        they are. */
    void process (int channel, float* samples, int numSamples) noexcept;

    /** Pushes and pops a run of samples in place, as a push then pop per sample, with the
        delay of each pop given by nextDelay() and limited as setDelay limits it. The set
        delay is left as it was. */
    template <typename NextDelay>
    void processVarying (int channel, float* samples, int numSamples, NextDelay&& nextDelay) noexcept
    {
        // Locals throughout: a store to the samples may alias any float member.
        auto* ring = rings[(size_t) channel].data();
        auto position = positions[(size_t) channel];
        const auto length = ringLength;
        const auto longest = (float) maxDelay;

        for (int i = 0; i < numSamples; ++i)
        {
            if (++position == length)
                position = 0;
            ring[position] = samples[i];

            const auto d = juce::jlimit (0.0f, longest, nextDelay());
            const auto whole = static_cast<int> (d);
            const auto fraction = d - (float) whole;
            auto newer = position - whole;
            if (newer < 0)
                newer += length;
            const auto older = newer == 0 ? length - 1 : newer - 1;
            const auto value = ring[newer];
            samples[i] = value + fraction * (ring[older] - value);
        }
        positions[(size_t) channel] = position;
    }

private:
    // the delay first: owners set it every block, most of them without running the line
    float delay = 0.0f, delayFrac = 0.0f;
    int delayInt = 0;
    int ringLength = 4;
    int maxDelay = 3;
    std::array<int, maxChannels> positions {};
    std::array<std::vector<float>, maxChannels> rings;
};
