/*
 * Checks the phasor for float and double samples. It covers the phase written before each step and
 * the phase offset and per-channel width. It also covers the frequency glide, the three ways of
 * following the host's beat position, and the limits the setters keep. The fixture holds a
 * two-channel 256-sample buffer and a block over it. prepareAt48k sets the frequency before
 * preparing at 48 kHz, so the phasor starts at that frequency with no glide.
 */
#include "dsp/QoPhasor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
template <typename T>
class QoPhasorTest : public ::testing::Test
{
protected:
    QoPhasorTest() { buffer.clear(); }

    void prepareAt48k (T hz)
    {
        phasor.setFrequency (hz); // before prepare: no glide
        phasor.prepare ({ 48000.0, 256, 2 });
    }

    T out (int channel, int i) const { return buffer.getSample (channel, i); }

    qo::qodsp::QoPhasor<T> phasor;
    juce::AudioBuffer<T> buffer { 2, 256 };
    juce::dsp::AudioBlock<T> block { buffer };
};

using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (QoPhasorTest, SampleTypes);

TYPED_TEST (QoPhasorTest, writesThePhaseBeforeAdvancing)
{
    using T = TypeParam;
    this->prepareAt48k (T (1));
    auto mono = this->block.getSingleChannelBlock (0);
    EXPECT_FALSE (this->phasor.process (mono, 4));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR (this->out (0, i), T (i) / T (48000), 1.0e-9) << i;
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (4) / T (48000), 1.0e-9);
}

TYPED_TEST (QoPhasorTest, offsetAndWidthWrap)
{
    using T = TypeParam;
    // After 60 steps the stored position is 0.75 + 0.6, wrapped to 0.35, which getCurPhasePos
    // returns. getNonOffsetCurPhasePos returns 0.85, that position plus the 0.5 offset.
    this->prepareAt48k (T (480)); // 0.01 per sample
    this->phasor.setPhaseOffset (T (0.5));
    this->phasor.setPos (T (0.75));
    this->phasor.setWidth (T (0.5)); // channel 1 leads by a quarter cycle

    EXPECT_TRUE (this->phasor.process (this->block, 60));
    struct Case
    {
        int sample;
        double first, second;
    };
    // At sample 0, 0.75 + 0.5 wraps to 0.25 and channel 1 adds 0.25 for 0.5. At sample 55, 0.75 +
    // 0.55 + 0.5 wraps to 0.8 and channel 1 wraps to 0.05.
    for (const auto& c : { Case { 0, 0.25, 0.5 }, Case { 20, 0.45, 0.7 }, Case { 30, 0.55, 0.8 }, Case { 55, 0.8, 0.05 } })
    {
        EXPECT_NEAR (this->out (0, c.sample), T (c.first), 1.0e-5) << c.sample;
        EXPECT_NEAR (this->out (1, c.sample), T (c.second), 1.0e-5) << c.sample;
    }
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (0.35), 1.0e-5);
    EXPECT_NEAR (this->phasor.getNonOffsetCurPhasePos(), T (0.85), 1.0e-5);
}

TYPED_TEST (QoPhasorTest, glideRunsThroughTheScratchBuffer)
{
    using T = TypeParam;
    this->prepareAt48k (T (0));
    // A negative frequency is stored as its magnitude.
    this->phasor.setFrequency (T (-2400)); // magnitude 2400 Hz, gliding over 480 samples
    EXPECT_EQ (this->phasor.getFrequency(), T (2400));

    T previous = 0;
    T sum = 0;
    for (int blockIndex = 0; blockIndex < 2; ++blockIndex)
    {
        this->phasor.process (this->block, 240);
        for (int i = 0; i < 240; ++i)
        {
            // This counts the wraps in channel 0, where the output falls below the previous
            // sample.
            sum += this->out (0, i) < previous ? T (1) : T (0);
            previous = this->out (0, i);
            // With no width set, both channels carry the same phase.
            ASSERT_EQ (this->out (1, i), this->out (0, i));
        }
    }
    // 480 samples of linearly rising increment up to 0.05: inc * 481 / 2 cycles in total
    const auto cycles = T (0.05) * T (481) / T (2);
    EXPECT_NEAR (this->phasor.getCurPhasePos(), cycles - std::floor (cycles), 1.0e-4);
    // The last output comes one step before the final phase, so one increment of 0.05 is taken off
    // the total before counting whole cycles.
    EXPECT_EQ (sum, std::floor (cycles - T (0.05))); // each output precedes its step
}

TYPED_TEST (QoPhasorTest, followsTheHostPosition)
{
    using T = TypeParam;
    this->prepareAt48k (T (1)); // 120 bpm: half a cycle per beat
    // Before setSyncedState the phasor ignores the host position.
    this->phasor.syncToHost (T (3));
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0)); // not synced: nothing happens

    this->phasor.setSyncedState (T (1));
    this->phasor.syncToHost (T (3));
    // 3 beats at half a cycle per beat are 1.5 cycles, so the phase becomes 0.5.
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (0.5), 1.0e-6);

    this->phasor.setPos (T (0.3));
    this->phasor.syncToHost2 (T (3)); // 0.2 away: 3 % of the way
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (0.306), 1.0e-6);
    this->phasor.setPos (T (0.495));
    this->phasor.syncToHost2 (T (3)); // within 0.01: snaps
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (0.5), 1.0e-6);

    this->phasor.setPos (T (0.4));
    this->phasor.syncToHost3 (T (3));
    // syncToHost3 leaves a position 0.1 away from the host's 0.5 unchanged, but snaps one 0.0005
    // away.
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (0.4), 1.0e-6);
    this->phasor.setPos (T (0.4995));
    this->phasor.syncToHost3 (T (3));
    EXPECT_NEAR (this->phasor.getCurPhasePos(), T (0.5), 1.0e-6);

    this->phasor.syncToHost (T (1.0e17)); // beyond the integer range of either type
    EXPECT_EQ (this->phasor.getCurPhasePos(), T (0));
}

TYPED_TEST (QoPhasorTest, settersLimitTheirValues)
{
    using T = TypeParam;
    this->phasor.setFrequency (T (-2));
    EXPECT_EQ (this->phasor.getFrequency(), T (2));
    this->phasor.setPhaseOffset (T (3));
    // The phase offset is held at 0.9999, the frequency's sign dropped and the bpm held at 10 at
    // least.
    EXPECT_EQ (this->phasor.getPhaseOffset(), T (0.9999));
    this->phasor.setBpm (T (1));
    EXPECT_EQ (this->phasor.getBpm(), T (10));
    this->phasor.prepare ({ 500.0, 8, 1 });
    // These follow from a frequency of 2, a bpm of 10 and a 500 Hz rate set before prepare.
    EXPECT_NEAR (this->phasor.getPhaseIncFactor(), T (2) / T (1000), 1.0e-9);
    EXPECT_NEAR (this->phasor.getSamplesPerBeat(), T (6000), 1.0e-3);
}
} // namespace
