#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** The circular delay line that rack units and effect units read with first-order
    all-pass interpolation: how it is laid out and how a tap is read. */
struct QoDelayRing
{
    /** Frees the old storage and builds a zeroed circular line of numChannels (1 or 2)
        channels of length + 1 samples, data 16-byte aligned. For each channel, starts is
        its first sample, ends its sample `length` and lasts its sample `length - 1`. */
    static void createDelayLine (juce::dsp::AudioBlock<float>& block, juce::HeapBlock<char>& storage,
                                 std::array<float*, 2>& starts, std::array<float*, 2>& ends,
                                 std::array<float*, 2>& lasts, int length, int numChannels);

    /** First-order all-pass-interpolated read `delay` samples behind writePos in a ring of
        bufferLength samples from bufferStart: with p that slot and q the one before it,
        y = (1 - fraction) x[p] + (fraction - 1) state + x[q]; out = state = y.
        Fraction 1 reads x[q]; fraction 0 reads x[p] + x[q] - state. */
    static void getTapOut (float& out, const float& fraction, float& state, float* writePos,
                           float* bufferStart, int delay, int bufferLength) noexcept
    {
        // Wrapped as indices: a pointer before the ring's start is undefined even unread.
        auto newer = (int) (writePos - bufferStart) - delay;
        if (newer < 0)
            newer += bufferLength;
        const auto older = newer == 0 ? bufferLength - 1 : newer - 1;
        const auto y = (1.0f - fraction) * bufferStart[newer] + (fraction - 1.0f) * state + bufferStart[older];
        out = y;
        state = y;
    }
};
