/*
 * Prepares, clears and block-processes the interpolating delay, sharing each channel's ring and
 * write position with pushSample and popSample. Each position marks the last slot written. prepare
 * sizes the rings to the new maximum and clamps the current delay to it. process copies a run into
 * the ring, then reads it back at the delay, in chunks short enough that no write lands on a
 * sample a later read of the same chunk still needs.
 */
#include "dsp/QoLinearDelay.h"

void QoLinearDelay::prepare (int numChannels, int maxDelaySamples)
{
    maxDelay = juce::jmax (3, maxDelaySamples);
    // One slot beyond the longest delay for the older of the two samples read.
    ringLength = maxDelay + 2;
    for (size_t ch = 0; ch < rings.size(); ++ch)
        rings[ch].assign (ch < (size_t) juce::jmax (1, numChannels) ? (size_t) ringLength : 0, 0.0f);
    // Clamps the kept delay to the new maximum: a delay of 10 after prepare with 5 becomes 5.
    setDelay (delay);
    reset();
}

void QoLinearDelay::reset() noexcept
{
    for (auto& ring : rings)
        std::fill (ring.begin(), ring.end(), 0.0f);
    positions.fill (0);
}

void QoLinearDelay::process (int channel, float* samples, int numSamples) noexcept
{
    auto* ring = rings[(size_t) channel].data();
    auto& position = positions[(size_t) channel];
    // A run longer than this would overwrite the older samples its first reads need.
    const auto longestRun = ringLength - delayInt - 1;
    const bool passesThrough = delayInt == 0 && delayFrac == 0.0f;

    for (int start = 0; start < numSamples;)
    {
        const auto length = juce::jmin (numSamples - start, longestRun);
        auto* run = samples + start;

        // As in pushSample, the first write goes to the slot after position.
        auto write = position + 1 == ringLength ? 0 : position + 1;
        const auto firstPart = juce::jmin (length, ringLength - write);
        std::copy (run, run + firstPart, ring + write);
        std::copy (run + firstPart, run + length, ring);

        if (! passesThrough)
        {
            auto newer = write - delayInt;
            if (newer < 0)
                newer += ringLength;
            if (delayFrac == 0.0f)
            {
                // A whole delay reads the samples back as written (x + 0 d is x).
                const auto firstRead = juce::jmin (length, ringLength - newer);
                std::copy (ring + newer, ring + newer + firstRead, run);
                std::copy (ring, ring + length - firstRead, run + firstRead);
            }
            else
            {
                // older trails newer by one slot; each step reuses the old newer as the next
                // older.
                auto older = newer == 0 ? ringLength - 1 : newer - 1;
                for (int i = 0; i < length; ++i)
                {
                    const auto value1 = ring[newer];
                    run[i] = value1 + delayFrac * (ring[older] - value1);
                    older = newer;
                    if (++newer == ringLength)
                        newer = 0;
                }
            }
        }

        // length is at most ringLength - 1, so a single subtraction wraps position back into the
        // ring.
        position += length;
        if (position >= ringLength)
            position -= ringLength;
        start += length;
    }
}
