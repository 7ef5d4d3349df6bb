#include "dsp/QoDelayRing.h"

#include <gtest/gtest.h>

TEST (QoDelayRing, delayLineHasLengthPlusOneZeroedSamplesPerChannel)
{
    juce::dsp::AudioBlock<float> block;
    juce::HeapBlock<char> storage;
    std::array<float*, 2> starts {}, ends {}, lasts {};
    QoDelayRing::createDelayLine (block, storage, starts, ends, lasts, 100, 2);

    ASSERT_EQ (block.getNumChannels(), 2u);
    ASSERT_EQ (block.getNumSamples(), 101u);
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (starts[0]) % 16, 0u) << "sample area aligned";
    for (size_t c = 0; c < 2; ++c)
    {
        EXPECT_EQ (starts[c], block.getChannelPointer (c));
        EXPECT_EQ (ends[c] - starts[c], 100);
        EXPECT_EQ (lasts[c] - starts[c], 99);
        for (size_t i = 0; i < 101; ++i)
            EXPECT_EQ (block.getSample ((int) c, (int) i), 0.0f);
    }
}

TEST (QoDelayRing, tapOutInterpolatesByAllPassAndWrapsBehindTheBufferStart)
{
    std::array<float, 8> ring { 10.0f, 11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 17.0f };
    auto* start = ring.data();

    // Fraction 1: the sample one before p, stored as the state.
    float out = 0.0f, state = 5.0f;
    QoDelayRing::getTapOut (out, 1.0f, state, start + 5, start, 2, 8);
    EXPECT_EQ (out, 12.0f);
    EXPECT_EQ (state, 12.0f);

    // Fraction 0: p + q - state.
    state = 3.0f;
    QoDelayRing::getTapOut (out, 0.0f, state, start + 5, start, 2, 8);
    EXPECT_EQ (out, 13.0f + 12.0f - 3.0f);

    // p = writePos - 2 lands before the start and wraps to slot 7; q is slot 6.
    state = 0.0f;
    QoDelayRing::getTapOut (out, 0.5f, state, start + 1, start, 2, 8);
    EXPECT_EQ (out, 0.5f * 17.0f + 16.0f);
    // p at slot 0: q wraps to slot 7.
    state = 0.0f;
    QoDelayRing::getTapOut (out, 1.0f, state, start + 2, start, 2, 8);
    EXPECT_EQ (out, 17.0f);
}
