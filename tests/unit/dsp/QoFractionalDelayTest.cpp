#include "dsp/QoFractionalDelay.h"

#include <juce_dsp/juce_dsp.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The block form must give what JUCE's linear delay line gives pushed and popped per
// sample, sample for sample, across uneven blocks, delay changes, the longest delay and
// blocks that wrap the ring.
TEST (QoFractionalDelay, matchesThePerSampleLinearDelayLine)
{
    constexpr int maxDelay = 101, maxBlock = 64;
    QoFractionalDelay delay;
    delay.prepare (maxDelay, maxBlock);
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference;
    reference.prepare ({ 48000.0, (juce::uint32) maxBlock, 1 });
    reference.setMaximumDelayInSamples (maxDelay);

    const float delays[] { 0.5f, 3.25f, 3.25f, 0.0f, 17.9f, 101.0f, 64.0f, 250.0f };
    const int blockSizes[] { 64, 7, 1, 33, 64, 5 };
    juce::Random random (4);
    int position = 0;
    for (int b = 0; b < 60; ++b)
    {
        const auto samples = delays[(size_t) b % std::size (delays)];
        delay.setDelay (samples);
        reference.setDelay (juce::jmin (samples, (float) reference.getMaximumDelayInSamples()));
        ASSERT_EQ (delay.getDelay(), reference.getDelay()) << "block " << b;

        float block[maxBlock];
        const int length = blockSizes[(size_t) b % std::size (blockSizes)];
        for (int i = 0; i < length; ++i)
            block[i] = random.nextFloat() - 0.5f;
        float expected[maxBlock];
        for (int i = 0; i < length; ++i)
        {
            reference.pushSample (0, block[i]);
            expected[i] = reference.popSample (0);
        }
        delay.process (block, length);
        for (int i = 0; i < length; ++i, ++position)
            ASSERT_EQ (block[i], expected[i]) << "delay " << samples << " at sample " << position;
    }

    delay.setDelay (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (delay.getDelay(), 0.0f);
}
} // namespace
