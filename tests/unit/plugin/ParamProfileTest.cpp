/*
 * Tests the parameter profile table: the text each parameter shows for a value, the cutoff text's
 * switch to kilohertz, text functions fed non-finite or huge numbers, lookups by index and ID, and
 * that building the tables again gives the same result. One const profile at namespace scope is
 * shared by every test.
 */
#include "plugin/QoVantor_ParamProfile.h"
#include <gtest/gtest.h>

namespace
{
const QoVantor_ParamProfile profile;

// Calls the index's text function with 4 as its second argument; every test reads display texts
// this way.
juce::String textFor (int index, float value)
{
    return profile.valueToTextFuncs[(size_t) index] (value, 4);
}

// The smallest float above 0.5, used to show that a centred value reads as "C" or "0" while one
// step above it already takes the right-hand or positive sign ("R: 0", "+0").
const float justAboveHalf = std::nextafter (0.5f, 1.0f);
} // namespace

TEST (ParamProfile, displayTextsFollowTheirRules)
{
    struct Case
    {
        int index;
        float value;
        const char* text;
    };
    const Case cases[] = {
        { 0, 1.0f, "ON" }, { 0, 0.5f, "OFF" },                                                   // R1
        { 1, 2.7f, "Dual" }, { 1, 7.0f, "Resonator" }, { 1, -3.0f, "SVF" }, { 1, 1.0f, "3BP" },  // R2
        { 2, 0.5f, "C" }, { 2, 0.75f, "R: 50" }, { 2, 0.25f, "L: 50" }, { 2, 0.51f, "R: 2" },    // R3
        { 2, justAboveHalf, "R: 0" }, { 2, 0.0f, "L: 100" },
        { 3, 0.5f, "50" }, { 3, 1.0f, "100" }, { 24, 0.0f, "0" },                                // R4
        { 5, 0.0f, "-12" }, { 5, 0.5f, "0" }, { 5, justAboveHalf, "+0" }, { 5, 0.6f, "+2.4" },   // R5
        { 6, 1.0f, "+12" }, { 6, 0.25f, "-6" },
        { 7, 0.0f, "20" }, { 7, 0.6f, "1.33k" }, { 7, 0.75f, "3.82k" }, { 7, 1.0f, "22k" },       // R6
        { 11, 0.75f, "+5" }, { 11, 0.25f, "-5" }, { 11, 0.5f, "0" }, { 11, justAboveHalf, "+0" }, // R7
        { 13, 1.0f, "Post" }, { 23, 0.0f, "Pre" },                                                // R8
        { 14, 0.0f, "1Oct" }, { 14, 1.0f, "2Oct" }, { 14, 2.0f, "3Oct" },                         // R9
        { 15, 0.0f, "Mode1" }, { 15, 2.0f, "Mode3" },                                             // R10
    };
    for (const auto& c : cases)
        EXPECT_EQ (textFor (c.index, c.value), c.text) << "index " << c.index << " value " << c.value;
}

TEST (ParamProfile, cutoffTextSwitchesToKilohertzAtOneThousand)
{
    // Below 1 kHz: tenths of a hertz, no "k"; from 1 kHz: hundredths of a kilohertz with "k".
    for (float v = 0.0f; v <= 1.0f; v += 0.01f)
    {
        // The same mapping the table expects at its ends: v = 0 gives about 20 Hz and v = 1 about
        // 22 kHz.
        const auto hz = std::exp (7.000614070152146 * v + 2.9982291157007346);
        const auto text = textFor (7, v);
        // Counts the characters after the first '.' without the "k"; a text with no '.' gives an
        // empty string and so 0 decimals.
        const auto decimals = text.fromFirstOccurrenceOf (".", false, false).removeCharacters ("k").length();
        EXPECT_EQ (text.endsWith ("k"), hz >= 1000.0) << text;
        EXPECT_LE (decimals, hz >= 1000.0 ? 2 : 1) << text;
    }
}

TEST (ParamProfile, textFunctionsAcceptAnyNumber)
{
    const float odd[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f, 1e30f };
    // EXPECT_NO_THROW only checks that no exception escapes; the returned text itself is not
    // checked.
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
        for (auto v : odd)
            EXPECT_NO_THROW (textFor (i, v));
}

TEST (ParamProfile, accessorsAndLookup)
{
    EXPECT_EQ (profile.getParamID (24), "dummy");
    EXPECT_EQ (profile.getParamName (24), "Dummy");
    EXPECT_EQ (profile.getDefVal (24), 0.0f);
    EXPECT_EQ (profile.getMaxVal (1), 5.0f);
    EXPECT_EQ (profile.getValRange (1).interval, 1.0f);
    EXPECT_EQ (profile.getParamLabel (7), "SVF Cutoff");
    EXPECT_EQ (profile.getParamSuffix (7), "Hz");
    EXPECT_EQ (profile.getDefVal (12), 0.3f);

    struct Case
    {
        const char* id;
        int index;
    };
    // Lookup by ID is exact: "a0_a0", differing only in case from "A0_a0", and the empty ID both
    // give -1.
    for (const auto& c : { Case { "A2_n0", 23 }, Case { "dummy", 24 }, Case { "A0_a0", 0 }, Case { "a0_a0", -1 }, Case { "", -1 } })
        EXPECT_EQ (profile.getParamIndexFromString (c.id), c.index) << c.id;

    EXPECT_EQ (profile.discreteIdx, (std::vector<int> { 0, 1, 13, 14, 15, 23, 24 }));
    EXPECT_TRUE (profile.nonAutomatableIdx.empty());
}

TEST (ParamProfile, rebuildingGivesTheSameTables)
{
    QoVantor_ParamProfile rebuilt;
    // The discrete list must come out equal, not doubled, after this explicit build.
    rebuilt.makeMyParamProfiles();
    EXPECT_EQ (rebuilt.discreteIdx, profile.discreteIdx);
    for (int i = 0; i < QoVantor_ParamProfile::numParams; ++i)
    {
        EXPECT_EQ (rebuilt.getParamID (i), profile.getParamID (i));
        EXPECT_EQ (rebuilt.getDefVal (i), profile.getDefVal (i));
        EXPECT_EQ (rebuilt.valueToTextFuncs[(size_t) i] (0.3f, 0), textFor (i, 0.3f));
    }
}
