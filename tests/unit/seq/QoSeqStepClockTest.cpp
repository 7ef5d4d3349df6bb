#include "engine/mod/QoSeqStepClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;

// A clock whose steps last stepSamples samples, with no glide at the start.
void prepareWithStepLength (QoSeqStepClock& clock, double stepSamples, int blockSize = 64)
{
    clock.phasor.setFrequency ((float) (sampleRate / (QoSeqStepClock::stepsPerCycle * stepSamples)));
    clock.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });
}

// Absolute sample index of every step change over numBlocks blocks.
std::vector<int> stepStarts (QoSeqStepClock& clock, int numBlocks, int blockSize, float swing = 0.0f)
{
    std::vector<int> starts;
    for (int b = 0; b < numBlocks; ++b)
    {
        const auto first = clock.advance (blockSize, swing);
        if (first >= 0)
            starts.push_back (b * blockSize + first);
    }
    return starts;
}
} // namespace

TEST (QoSeqStepClock, syncedRatesFollowDivisionTempoAndFeel)
{
    struct Case
    {
        int division, syncType;
        float bpm, cycleHz;
    };
    const Case cases[] = {
        { 11, 0, 120.0f, 0.5f },           // sixteenths: 8 steps a second
        { 11, 1, 120.0f, 0.75f },          // triplet steps are shorter
        { 11, 2, 120.0f, 1.0f / 3.0f },    // dotted steps are longer
        { 9, 0, 120.0f, 2.0f / 16.0f },    // one step per beat
        { 7, 0, 60.0f, 1.0f / 64.0f },     // one step per bar of four beats
        { 14, 0, 120.0f, 4.0f },           // 1/32 beat
        { 11, 0, 5.0f, 10.0f / 240.0f },   // tempo floor of 10 BPM
        { 15, 0, 120.0f, 1.0f / 16.0f },   // unknown divisions
        { -1, 2, 120.0f, 1.0f / 16.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (QoSeqStepClock::syncedCycleRate (c.division, c.syncType, c.bpm), c.cycleHz, c.cycleHz * 1.0e-5)
            << "division " << c.division << " type " << c.syncType << " bpm " << c.bpm;
}

TEST (QoSeqStepClock, reportsTheFirstSampleOfEachStep)
{
    QoSeqStepClock clock;
    constexpr double stepLength = 100.37;
    prepareWithStepLength (clock, stepLength);

    // Step k begins at the first sample whose phase reaches k / 16, sample ceil(L k) - 1.
    const auto starts = stepStarts (clock, 30, 64);
    ASSERT_EQ (starts.size(), 20u); // 1920 samples: steps 0 to 15, then 0 to 3 of the next cycle
    for (size_t k = 0; k < starts.size(); ++k)
        EXPECT_NEAR (starts[k], std::ceil (stepLength * (double) k) - 1.0, 1.0) << "step " << k;
    EXPECT_EQ (starts[0], 0);
    EXPECT_EQ (clock.getCycleCount(), 1);
    EXPECT_EQ (clock.getStep(), 3);
    EXPECT_EQ (clock.positionInSequence (16), 3);
    EXPECT_EQ (clock.positionInSequence (5), 19 % 5);
}

TEST (QoSeqStepClock, swingStretchesTheFirstStepOfEveryPair)
{
    struct Case
    {
        float swing;
        double secondStepStart; // in step lengths
    };
    const Case cases[] = { { 1.0f, 1.49 }, { -1.0f, 0.51 }, { 0.0f, 1.0 } };
    for (const auto& c : cases)
    {
        QoSeqStepClock clock;
        prepareWithStepLength (clock, 1000.25, 32);
        const auto starts = stepStarts (clock, 200, 32, c.swing);
        ASSERT_GE (starts.size(), 3u);
        // The warp is a 512-point table, so its corners are rounded by up to half a
        // table interval (about 16 samples here).
        EXPECT_NEAR (starts[1], c.secondStepStart * 1000.25, 16.0) << c.swing;
        EXPECT_NEAR (starts[2], 2000.5, 16.0) << c.swing; // pairs keep their length
    }

    // A running clock whose swing moves warps the next pair by the new amount.
    QoSeqStepClock clock;
    prepareWithStepLength (clock, 1000.25, 32);
    ASSERT_EQ (stepStarts (clock, 63, 32, 1.0f).size(), 3u); // steps 0 and 1, step 2 at 2000.5
    const auto later = stepStarts (clock, 40, 32, -1.0f);
    ASSERT_FALSE (later.empty());
    EXPECT_NEAR (63 * 32 + later[0], 2000.5 + 0.51 * 1000.25, 16.0);
}

TEST (QoSeqStepClock, emptyAndOversizedBlocksAreSafe)
{
    QoSeqStepClock clock;
    prepareWithStepLength (clock, 10.0, 16);

    EXPECT_EQ (clock.advance (0, 0.0f), -1);
    EXPECT_EQ (clock.advance (-5, 0.0f), -1);
    EXPECT_EQ (clock.getStep(), -1);

    // Longer than prepared: only the prepared length runs.
    EXPECT_EQ (clock.advance (1000, 0.0f), 0);
    EXPECT_EQ (clock.getStep(), 1);

    // A reset restarts the cycle but the playing step is not announced again.
    clock.reset();
    EXPECT_EQ (clock.getCycleCount(), 0);
    EXPECT_EQ (clock.advance (1, 0.0f), 0); // back in step 0: a new step
    EXPECT_EQ (clock.advance (1, 0.0f), -1);
}

TEST (QoSeqStepClock, placesThePhaseAtTheHostPosition)
{
    QoSeqStepClock clock;
    clock.prepare ({ sampleRate, 64, 1 });

    // Sixteenths at any tempo: a cycle of 16 steps lasts four beats.
    const double cyclesPerBeat = QoSeqStepClock::syncedCycleRate (11, 0, 120.0) * 60.0 / 120.0;
    EXPECT_DOUBLE_EQ (cyclesPerBeat, 0.25);

    struct Case
    {
        double ppq;
        float phase;
    };
    const Case cases[] = {
        { 10.5, 0.625f },             // 2.625 cycles
        { -10.5, 0.375f },            // a count-in runs forwards into the song
        { 4.0 * 1.0e6 + 1.0, 0.25f }, // far into a song, still on the step
    };
    for (const auto& c : cases)
    {
        clock.placeAtHostPosition (c.ppq, cyclesPerBeat);
        EXPECT_NEAR (clock.phasor.phase, c.phase, 1.0e-5f) << c.ppq;
    }

    clock.placeAtHostPosition (1.0e300, 1.0e300);
    EXPECT_TRUE (clock.phasor.phase >= 0.0f && clock.phasor.phase < 1.0f);
}
