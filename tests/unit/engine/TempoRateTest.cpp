#include "engine/TempoRate.h"

#include <gtest/gtest.h>

// Every tempo-synced unit reads its rate from here, so a wrong division, sync type or
// limit would move all of them together.
TEST (TempoRate, syncedRateFollowsDivisionTypeTempoAndLimits)
{
    struct Case
    {
        int division;
        int syncType;
        float bpm;
        float offsetHz;
        float expectedHz;
    };
    const Case cases[] {
        { 9, 0, 120.0f, 0.0f, 2.0f },           // "1/4" at 120 BPM: one cycle a beat
        { 10, 0, 120.0f, 0.0f, 4.0f },          // each division step doubles
        { 9, 1, 120.0f, 0.0f, 3.0f },           // triplet runs 1.5 times as fast
        { 9, 2, 120.0f, 0.0f, 4.0f / 3.0f },    // dotted 1.5 times as slow
        { 9, 0, 1.0f, 0.0f, 1.0f / 6.0f },      // tempo floor of 10 BPM
        { 9, 0, 120.0f, 0.5f, 2.5f },           // the unit's offset adds on
        { 9, 0, 120.0f, -5.0f, 0.001f },        // never below the synced floor
        { 13, 0, 999.0f, 0.0f, 20.0f },         // never above 20 Hz
        { 20, 0, 60.0f, 0.0f, 16.0f },          // a division past the list is the last
        { -3, 0, 7680.0f, 0.0f, 0.25f },        // one before it is the first, "128/1"
    };
    for (const auto& c : cases)
        EXPECT_NEAR (TempoRate::syncedHz (c.division, c.syncType, c.bpm, c.offsetHz), c.expectedHz, 1.0e-4f * c.expectedHz)
            << "division " << c.division << ", type " << c.syncType << ", " << c.bpm << " BPM";
}
