/*
 * Tests the cutoff mapping, the processing rate and the glide of FilterUnitControls, and checks
 * that FilterDisplayHandOff only hands over new or forced display state.
 */
#include "engine/FilterDisplayHandOff.h"
#include "engine/FilterUnitControls.h"

#include <gtest/gtest.h>

TEST (FilterUnitControls, cutoffSpansTwentyHertzToTheRateTopAndRunsAtTheProcessingRate)
{
    // The cases give a top of half the rate, capped at 22 kHz. The processing rate is twice the
    // rate at 16, 32 and 44.1 kHz and equals the rate at 192 kHz.
    struct Case { double rate; float topHz; float processingRate; };
    const Case cases[] {
        { 16000.0, 8000.0f, 32000.0f },
        { 44100.0, 22000.0f, 88200.0f },
        { 32000.0, 16000.0f, 64000.0f },
        { 192000.0, 22000.0f, 192000.0f },
    };
    for (const auto& c : cases)
    {
        FilterUnitControls controls;
        controls.prepare (c.rate);
        EXPECT_NEAR (controls.cutoffToHz (0.0f), 20.0f, 1.0e-4f) << c.rate;
        // The tolerance is relative, one millionth of the top frequency.
        EXPECT_NEAR (controls.cutoffToHz (1.0f), c.topHz, c.topHz * 1.0e-6f) << c.rate;
        // exponential: the middle is the geometric mean of the ends
        EXPECT_NEAR (controls.cutoffToHz (0.5f), std::sqrt (20.0f * c.topHz), 0.01f * std::sqrt (20.0f * c.topHz)) << c.rate;
        EXPECT_EQ (FilterUnitControls::processingRateFor (c.rate), c.processingRate);
    }
}

// Over 200 steps the glide toward 0.8 never falls and never overshoots, and it ends within 1e-4 of
// the target.
TEST (FilterUnitControls, glideApproachesItsTargetFromBelowAndRestartBringsEverythingBack)
{
    FilterUnitControls controls;
    controls.prepare (48000.0);
    controls.setCutoffTarget (0.8f);
    controls.setGlide (0.3f);
    controls.morph.setTargetValue (1.0f);

    float previous = 0.0f;
    for (int step = 0; step < 200; ++step)
    {
        const auto cutoff = controls.nextCutoff();
        ASSERT_GE (cutoff, previous) << step;
        ASSERT_LE (cutoff, 0.8f) << step;
        previous = cutoff;
        controls.morph.getNextValue();
    }
    EXPECT_NEAR (previous, 0.8f, 1.0e-4f);

    // A restart sets the last cutoff and morph to 0 and the offset to 0.5.
    controls.restart();
    EXPECT_EQ (controls.lastCutoff(), 0.0f);
    EXPECT_EQ (controls.morph.getCurrentValue(), 0.0f);
    EXPECT_EQ (controls.offset.getCurrentValue(), 0.5f);
    // the target returns to the top, so the first step after a restart glides upwards from 0
    controls.setGlide (0.3f);
    EXPECT_GT (controls.nextCutoff(), 0.0f);
}

// handOver returns true only when forced or when the present state differs from the last one
// shown. A second call with nothing changed returns false.
TEST (FilterDisplayHandOff, handsOverChangesAndForcedRoundsOnly)
{
    FilterDisplayHandOff display;
    EXPECT_FALSE (display.handOver (false)) << "nothing new";
    EXPECT_TRUE (display.handOver (true)) << "forced";

    display.present.cutoff = 0.4f;
    display.present.morph = 0.2f;
    ASSERT_TRUE (display.handOver (false));
    EXPECT_EQ (display.shown().cutoff, 0.4f);
    EXPECT_EQ (display.shown().morph, 0.2f);
    EXPECT_FALSE (display.handOver (false));

    // a new filter kind alone changes the curve the display draws
    display.present.kind = 1;
    ASSERT_TRUE (display.handOver (false));
    EXPECT_EQ (display.shown().kind, 1);

    // A restart clears both the present and the shown state, so they match again and nothing is
    // handed over.
    display.restart();
    EXPECT_FALSE (display.handOver (false)) << "restart forgets both sides";
}
