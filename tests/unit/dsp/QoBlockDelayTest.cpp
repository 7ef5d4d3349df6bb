/*
 * Checks QoBlockDelay, which delays each channel by a whole number of samples up to the maximum
 * given to prepare, over blocks no longer than the block size given there. process delays a block
 * in place; push stores a block and readDelayed writes the delayed samples for it, so the delay
 * can change between the two and still read the kept history. Delays above the maximum are held at
 * it, and reset clears the history so later reads start from silence.
 */
#include "dsp/QoBlockDelay.h"

#include <gtest/gtest.h>

namespace
{
constexpr int maxDelay = 128;
constexpr int maxBlock = 64;

// Index + 1 keeps every input non-zero, so a zero output means silence; channel 1 is scaled by
// −0.5 so swapped channels show up.
float inputAt (int channel, int index) { return (float) (index + 1) * (channel == 0 ? 1.0f : -0.5f); }

/** x[n - d], silent before the first sample. */
float expectedAt (int channel, int index, int delay) { return index >= delay ? inputAt (channel, index - delay) : 0.0f; }
} // namespace

// Blocks vary from 1 to 64 samples and delays from 0 to the 128 maximum, so reads and writes cross
// the ring's end at many different points.
TEST (QoBlockDelay, delaysEveryChannelByWholeSamplesAcrossTheRingsWrap)
{
    struct Case { int delay; std::vector<int> blocks; };
    const Case cases[] {
        { 0, { 64, 1, 17 } },
        { 3, { 1, 1, 1, 64, 5 } },
        { 128, { 64, 64, 64, 64, 64, 7, 64 } }, // the longest delay with full blocks, many wraps
        { 77, { 13, 64, 50, 64, 2, 64, 64 } },
    };

    for (const auto& c : cases)
    {
        QoBlockDelay delay;
        delay.prepare (maxDelay, maxBlock);
        delay.setDelay (c.delay);
        // position is the absolute sample index across blocks, which expectedAt needs.
        int position = 0;
        for (const auto length : c.blocks)
        {
            juce::AudioBuffer<float> buffer (2, length);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    buffer.setSample (ch, i, inputAt (ch, position + i));
            juce::dsp::AudioBlock<float> block (buffer);
            delay.process (block);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (buffer.getSample (ch, i), expectedAt (ch, position + i, c.delay))
                        << "delay " << c.delay << ", channel " << ch << ", sample " << position + i;
            position += length;
        }
    }
}

TEST (QoBlockDelay, aNewDelayReadsTheKeptHistoryAndResetSilencesIt)
{
    QoBlockDelay delay;
    delay.prepare (maxDelay, maxBlock);
    delay.setDelay (10);

    juce::AudioBuffer<float> buffer (1, 40);
    for (int i = 0; i < 40; ++i)
        buffer.setSample (0, i, inputAt (0, i));
    juce::dsp::AudioBlock<float> block (buffer);
    delay.push (block);

    // The 40 samples were pushed under a delay of 10; reading with 25 must give x[n − 25], e.g.
    // out[30] is input index 5, or 6.0.
    delay.setDelay (25);
    juce::AudioBuffer<float> out (1, 40);
    juce::dsp::AudioBlock<float> outBlock (out);
    delay.readDelayed (outBlock);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ (out.getSample (0, i), expectedAt (0, i, 25)) << i;

    delay.setDelay (1000); // beyond the prepared maximum: held at it
    EXPECT_EQ (delay.getDelay(), maxDelay);

    // After reset, pushing the same block with a delay of 5 must give zeros for the first 5
    // outputs.
    delay.reset();
    delay.setDelay (5);
    delay.push (block);
    delay.readDelayed (outBlock);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (out.getSample (0, i), 0.0f) << i;
}
