#include "dsp/QoSmoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
TEST (QoSmoother, timeConstantSetsTheCoefficient)
{
    QoSmoother smoother;
    smoother.prepare ({ 96000.0, 512, 1 });
    EXPECT_NEAR (smoother.getCoefficient(), 0.97190696f, 1.0e-7f); // 5 ms at 44.1 kHz until set

    struct Case
    {
        double rate;
        float seconds, coefficient;
        bool active;
    };
    const Case cases[] = {
        { 48000.0, 0.01f, 0.98699f, true },
        { 48000.0, 0.0f, 0.0f, false },
        { 48000.0, 0.000001f, 0.0f, false },
        { 44100.0, 0.005f, 0.97190696f, true },
        { 192000.0, 0.38f, std::exp (-6.2831855f / (0.38f * 192000.0f)), true },
    };
    for (const auto& c : cases)
    {
        smoother.prepare ({ c.rate, 512, 1 });
        smoother.setSmthTimeSec (c.seconds);
        EXPECT_NEAR (smoother.getCoefficient(), c.coefficient, 1.0e-5f) << c.seconds;
        EXPECT_EQ (smoother.isActive(), c.active) << c.seconds;
    }
}

TEST (QoSmoother, stepResponseCarriesAcrossBlocks)
{
    QoSmoother smoother;
    smoother.prepare ({ 48000.0, 512, 1 });
    smoother.setSmthTimeSec (0.01f);
    const auto c = smoother.getCoefficient();

    juce::AudioBuffer<float> buffer (1, 50);
    juce::dsp::AudioBlock<float> block (buffer);
    for (int blockIndex = 0; blockIndex < 2; ++blockIndex)
    {
        for (int i = 0; i < 50; ++i)
            buffer.setSample (0, i, 1.0f);
        smoother.process (block, 50);
    }
    EXPECT_NEAR (buffer.getSample (0, 49), 1.0f - std::pow (c, 100.0f), 1.0e-5f);
    EXPECT_NEAR (buffer.getSample (0, 49), 0.73f, 0.01f);

    smoother.reset();
    buffer.setSample (0, 0, 2.0f);
    smoother.process (block, 1);
    EXPECT_NEAR (buffer.getSample (0, 0), 2.0f * (1.0f - c), 1.0e-7f);
}

TEST (QoSmoother, aHeldValuePassesAndAChangeLateInTheBlockIsSmoothed)
{
    // Settled on 0 after a reset: a block holding 0 comes out as it went in; one that leaves
    // 0 only at its last sample (in a group of four and in the tail) still smooths that step.
    QoSmoother smoother;
    smoother.prepare ({ 48000.0, 512, 1 });
    smoother.setSmthTimeSec (0.01f);
    const auto c = smoother.getCoefficient();
    for (const int length : { 8, 11 })
    {
        smoother.reset();
        juce::AudioBuffer<float> buffer (1, length);
        buffer.clear();
        juce::dsp::AudioBlock<float> block (buffer);
        smoother.process (block, length);
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (buffer.getSample (0, i), 0.0f) << length;

        buffer.setSample (0, length - 1, 1.0f);
        smoother.process (block, length);
        EXPECT_NEAR (buffer.getSample (0, length - 1), 1.0f - c, 1.0e-7f) << length;
    }
}

TEST (QoSmoother, anOutputMapSeesWhatThePlainPassWritesAndKeepsTheFiltersState)
{
    // An output stage joined to the filter's pass gives what the plain pass followed by the
    // stage gives, to the bit, on a moving block, on a settled one and in the tail; the
    // state it carries on is the filter's, not the mapped value.
    struct Twice
    {
        __m128 operator() (__m128 v) const noexcept { return _mm_add_ps (v, v); }
        float operator() (float v) const noexcept { return v + v; }
    };
    for (const int length : { 11, 32 })
    {
        QoSmoother plain, mapped;
        for (auto* smoother : { &plain, &mapped })
        {
            smoother->prepare ({ 48000.0, 512, 1 });
            smoother->setSmthTimeSec (0.001f);
        }
        std::vector<float> plainOut ((size_t) length), mappedOut ((size_t) length);
        for (int blockIndex = 0; blockIndex < 40; ++blockIndex) // a step, then held until settled
        {
            for (int i = 0; i < length; ++i)
                plainOut[(size_t) i] = mappedOut[(size_t) i] = blockIndex == 0 ? 0.1f * (float) i : 0.75f;
            float* plainChannel = plainOut.data();
            plain.process (juce::dsp::AudioBlock<float> (&plainChannel, 1, (size_t) length), length);
            mapped.process (mappedOut.data(), length, Twice {});
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (mappedOut[(size_t) i], Twice {} (plainOut[(size_t) i])) << length << " block " << blockIndex << " at " << i;
        }
        EXPECT_EQ (plainOut.back(), 0.75f) << "settled on the held value";
    }
}
} // namespace
