/*
 * Checks FormantTables::getFreqAndAmp, which fills three formant frequencies and three levels for
 * a vowel index and a group. The first test shows frequencies changing with the group while levels
 * depend only on the vowel, including out-of-range vowel and group indices; the second checks each
 * vowel's levels against decibel values converted by 10^(dB/20).
 */
#include "dsp/FormantTables.h"
#include <cmath>
#include <gtest/gtest.h>

TEST (FormantTables, looksUpFrequenciesOfTheGroupAndSharedLevels)
{
    // Vowels 7 and −1 both expect vowel 0's levels (−1, −5, −28 dB in the second test), and group
    // 9 is marked as clamped.
    struct Case { int vowel; int group; std::array<float, 3> freqs; std::array<float, 3> amps; };
    const Case cases[] = {
        { 2, 1, { 430.0f, 2480.0f, 3070.0f }, { 0.841395f, 0.084140f, 0.053088f } },
        { 7, 0, { 730.0f, 1090.0f, 2440.0f }, { 0.891251f, 0.562341f, 0.039811f } },
        { -1, 2, { 1030.0f, 1370.0f, 3170.0f }, { 0.891251f, 0.562341f, 0.039811f } },
        { 3, 0, { 570.0f, 840.0f, 2410.0f }, { 1.0f, 0.446684f, 0.019953f } },
        { 4, 2, { 560.0f, 1410.0f, 3310.0f }, { 0.891251f, 0.251189f, 0.019953f } },
        { 1, 9, { 690.0f, 2610.0f, 3570.0f }, { 0.841395f, 0.149624f, 0.066834f } },   // group clamped
    };

    FormantTables table;
    for (const auto& c : cases)
    {
        std::array<float, 3> freqs {}, amps {};
        table.getFreqAndAmp (c.vowel, c.group, freqs, amps);
        // Exact equality: the table is expected to hold these floats exactly.
        EXPECT_EQ (freqs, c.freqs) << c.vowel << " " << c.group;
        EXPECT_EQ (amps, c.amps) << c.vowel << " " << c.group;
    }
}

TEST (FormantTables, levelsAreTheDecibelValuesToSixPlaces)
{
    // One row per vowel 0 to 4, one column per formant, in decibels; e.g. −28 dB gives 0.039811.
    const float decibels[5][3] = { { -1, -5, -28 }, { -1.5f, -16.5f, -23.5f }, { -1.5f, -21.5f, -25.5f }, { 0, -7, -34 }, { -1, -12, -34 } };
    FormantTables table;
    for (int v = 0; v < 5; ++v)
    {
        std::array<float, 3> freqs {}, amps {};
        table.getFreqAndAmp (v, 0, freqs, amps);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR (amps[i], std::pow (10.0f, decibels[v][i] / 20.0f), 5e-7f) << v << " " << i;
    }
}
