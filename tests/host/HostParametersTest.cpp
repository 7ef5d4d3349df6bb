/*
 * Checks the parameter list a host sees. The first test walks the paramCases table in host order,
 * checking each parameter's name, label, step count, discreteness, automatability, and the text it
 * shows at its default, at 0 and at 1. The second test checks normalised defaults, which reveal
 * each range, and the text at intermediate steps of discrete parameters.
 */
#include "host/PluginHost.h"
#include "support/HostNotice.h"
#include <gtest/gtest.h>

namespace
{
// The step count a continuous parameter reports; a parameter is expected to be discrete exactly
// when its count differs from this.
constexpr int continuous = 0x7fffffff;

// One row per host parameter: expected name, unit label, step count, and the text shown at the
// default, at 0 and at 1.
struct ParamCase
{
    const char* name;
    const char* label;
    int steps;
    const char* textAtDefault;
    const char* textAtZero;
    const char* textAtOne;
};

// What a host shows for each of the 25 parameters, in host order.
const ParamCase paramCases[] = {
    { "Filter Power", "", 2, "ON", "OFF", "ON" },
    { "Filter Type", "", 6, "SVF", "SVF", "Resonator" },
    { "Filter Pan", "", continuous, "C", "L: 100", "R: 100" },
    { "Filter Level", "", continuous, "100", "0", "100" },
    { "Filter Mix", "%", continuous, "100", "0", "100" },
    { "Master In", "dB", continuous, "0", "-12", "+12" },
    { "Master Out", "dB", continuous, "0", "-12", "+12" },
    { "SVF Cutoff", "Hz", continuous, "22k", "20", "22k" },
    { "SVF Reso", "", continuous, "0", "0", "100" },
    { "SVF Morph", "", continuous, "0", "0", "100" },
    { "SVF Drive", "", continuous, "0", "0", "100" },
    { "SVF Offset", "%", continuous, "0", "-10", "+10" },
    { "SVF Smooth", "%", continuous, "30", "0", "100" },
    { "SVF Drive Pos", "", 2, "Pre", "Pre", "Post" },
    { "SVF Offset Range", "", 3, "1Oct", "1Oct", "3Oct" },
    { "Reso Mode", "", 3, "Mode1", "Mode1", "Mode3" },
    { "Reso BP1", "", continuous, "33", "0", "100" },
    { "Reso BP2", "", continuous, "50", "0", "100" },
    { "Reso BP3", "", continuous, "66", "0", "100" },
    { "Reso Reso", "", continuous, "0", "0", "100" },
    { "Reso Drive", "", continuous, "0", "0", "100" },
    { "Reso Spread", "%", continuous, "50", "0", "100" },
    { "Reso Smooth", "%", continuous, "30", "0", "100" },
    { "Reso Drive Pos", "", 2, "Pre", "Pre", "Post" },
    { "Dummy", "", 2, "0", "0", "100" },
};
} // namespace

TEST (HostParameters, hostSeesTheTwentyFiveParametersInProfileOrder)
{
    PluginHost host;
    const auto& params = host.plugin().getParameters();
    // JUCE's wrapper appends its own bypass parameter after ours.
    ASSERT_EQ (params.size(), 26);
    // The bypass sits at index 25, directly after the 25 rows of the table.
    EXPECT_EQ (params[25]->getName (100), "Bypass");

    for (int i = 0; i < 25; ++i)
    {
        const auto& c = paramCases[i];
        auto* p = params[i];
        SCOPED_TRACE (c.name);
        EXPECT_EQ (p->getName (100), c.name);
        EXPECT_EQ (p->getLabel(), c.label);
        EXPECT_EQ (p->getNumSteps(), c.steps);
        EXPECT_EQ (p->isDiscrete(), c.steps != continuous);
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_EQ (p->getText (p->getDefaultValue(), 100), c.textAtDefault);
        // For every other parameter an untouched host must show the default text as its current
        // value too.
        if (i != HostNotice::parameterIndex) // its value is the timer's
            EXPECT_EQ (p->getText (p->getValue(), 100), c.textAtDefault);
        EXPECT_EQ (p->getText (0.0f, 100), c.textAtZero);
        EXPECT_EQ (p->getText (1.0f, 100), c.textAtOne);
    }
}

TEST (HostParameters, defaultsAndRangesSeenNormalised)
{
    PluginHost host;
    const auto& params = host.plugin().getParameters();
    // Normalised defaults reveal each range: Filter Type 0 of 0..5, Master In 0.5 of 0..1.
    const std::pair<int, float> defaults[] = { { 0, 1.0f }, { 1, 0.0f }, { 2, 0.5f }, { 5, 0.5f }, { 7, 1.0f },
                                               { 12, 0.3f }, { 14, 0.0f }, { 16, 0.33f }, { 18, 0.66f }, { 24, 0.0f } };
    // Master In's 0 dB default within -12..+12 normalises to 0.5, and Reso BP1's 33 to 0.33.
    for (const auto& [index, normalised] : defaults)
        EXPECT_NEAR (params[index]->getDefaultValue(), normalised, 1e-6f) << index;

    // Discrete ranges: text at the normalised positions of each step.
    EXPECT_EQ (params[1]->getText (0.4f, 100), "Dual");
    // Filter Type's six steps sit at multiples of 0.2: 0.6 selects step 3 and 0.4 selects step 2.
    EXPECT_EQ (params[1]->getText (0.6f, 100), "Xover");
    // 0.5 is the middle of the three steps, between 1Oct and 3Oct.
    EXPECT_EQ (params[14]->getText (0.5f, 100), "2Oct");
    EXPECT_EQ (params[15]->getText (0.5f, 100), "Mode2");
    // Pan maps 0.5 to centre and 1 to R: 100, so 0.75 is halfway right.
    EXPECT_EQ (params[2]->getText (0.75f, 100), "R: 50");
}
