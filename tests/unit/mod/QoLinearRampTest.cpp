#include "engine/mod/QoLinearRamp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
QoLinearRamp rampFrom (float start, float target, int length)
{
    QoLinearRamp ramp;
    ramp.setRampLength (length);
    ramp.setCurrentAndTarget (start);
    ramp.setTarget (target);
    return ramp;
}
} // namespace

// The block writers run four samples a step; every value must be the one next() gives,
// to the bit, wherever the ramp ends inside a block or a group of four.
TEST (QoLinearRamp, blockWritersMatchTheRampSampleBySample)
{
    struct Case
    {
        float start, target;
        int length;
        std::vector<int> blocks;
    };
    const Case cases[] {
        { 0.0f, 1.0f, 512, { 32, 32, 480, 16 } },   // ends on a block edge, then stands at 1
        { 0.7f, -0.3f, 10, { 7, 7 } },             // ends inside an odd block
        { 0.2f, 0.9f, 240, { 3, 100, 1, 200, 5 } }, // ends inside a group of four
        { 1.0f, 0.0f, 1, { 4 } },
        { 0.5f, 0.5f, 64, { 9 } },                 // unchanged target: no ramp at all
        { 0.1f, 0.6f, 0, { 5 } },                  // no ramp length: the target at once
    };
    for (const auto& c : cases)
    {
        auto reference = rampFrom (c.start, c.target, c.length);
        auto filling = reference, applying = reference;
        for (const auto blockSize : c.blocks)
        {
            std::vector<float> filled ((size_t) blockSize), gains ((size_t) blockSize, 1.0f), scaled ((size_t) blockSize);
            for (int i = 0; i < blockSize; ++i)
                scaled[(size_t) i] = 0.25f + 0.01f * (float) i;
            const auto input = scaled;

            filling.fill (filled.data(), blockSize);
            applying.apply (scaled.data(), blockSize);
            for (int i = 0; i < blockSize; ++i)
            {
                const auto expected = reference.next();
                ASSERT_EQ (filled[(size_t) i], expected) << "length " << c.length << " sample " << i;
                ASSERT_EQ (scaled[(size_t) i], input[(size_t) i] * expected) << "length " << c.length << " sample " << i;
            }
            EXPECT_EQ (filling.getCurrent(), reference.getCurrent()) << c.length;
            EXPECT_EQ (applying.getCurrent(), reference.getCurrent()) << c.length;
            EXPECT_EQ (filling.isRamping(), reference.isRamping()) << c.length;
        }
    }
}

TEST (QoLinearRamp, everyChannelOfABlockGetsTheSameGainCurve)
{
    juce::AudioBuffer<float> buffer (2, 12);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 2.0f, 12);
    juce::dsp::AudioBlock<float> block (buffer);

    auto ramp = rampFrom (0.0f, 1.0f, 8);
    auto reference = ramp;
    ramp.apply (block, 2, 10); // the first two samples are left alone

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ (buffer.getSample (ch, i), 2.0f);
    for (int i = 2; i < 12; ++i)
    {
        const auto gain = reference.next();
        EXPECT_EQ (buffer.getSample (0, i), 2.0f * gain) << i;
        EXPECT_EQ (buffer.getSample (1, i), 2.0f * gain) << i;
    }
    EXPECT_EQ (ramp.getCurrent(), reference.getCurrent());
    EXPECT_FALSE (ramp.isRamping());
}
