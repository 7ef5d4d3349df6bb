/*
 * Tests the conversions used when reading property values and IDs: float to int, float to
 * modulation source or lane, text to float, tree property to float, and character lookups in an
 * ID. Each conversion maps bad input (out of range, non-finite or missing) to 0 or to a saturated
 * bound instead of failing.
 */
#include "data/QoPropertyId.h"
#include "data/QoPropertyValue.h"

#include <gtest/gtest.h>
#include <limits>

using namespace QoPropertyValue;

TEST (DataConversion, integersTruncateAfterSaturating)
{
    constexpr auto intMax = std::numeric_limits<int32_t>::max();
    constexpr auto intMin = std::numeric_limits<int32_t>::min();
    // Values truncate toward zero after clamping to int range. 2147483648 is one past the int
    // maximum and saturates to it, while NaN and the infinities read 0.
    const struct { float in; int32_t expected; } cases[] {
        { 2.9f, 2 }, { -2.9f, -2 }, { -0.5f, 0 }, { 0.0f, 0 },
        { 1e10f, intMax }, { -1e10f, intMin }, { 2147483648.0f, intMax },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 0 }, { -std::numeric_limits<float>::infinity(), 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (toInt (c.in), c.expected) << c.in;
}

TEST (DataConversion, sourcesAndLanesOutsideTheirRangeAreNone)
{
    // Sources run from 0 to 56 and lanes from 0 to 16; anything else, NaN included, reads 0.
    const struct { float in; int32_t source, lane; } cases[] {
        { 0, 0, 0 }, { 1, 1, 1 }, { 16.9f, 16, 16 }, { 17, 17, 0 }, { 56, 56, 0 },
        { 57, 0, 0 }, { -1, 0, 0 }, { 1e30f, 0, 0 }, { std::numeric_limits<float>::quiet_NaN(), 0, 0 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (toModSource (c.in), c.source) << c.in;
        EXPECT_EQ (toLane (c.in), c.lane) << c.in;
    }
}

TEST (DataConversion, textReadsAsAFiniteFloat)
{
    // 1e39 is beyond float range but finite as a double, so it clamps to the float maximum, while
    // 1e400 is past double range and reads 0.
    const struct { const char* text; float expected; } cases[] {
        { "0.35", 0.35f }, { "-2", -2.0f }, { "", 0.0f }, { "abc", 0.0f }, { "MOD:11 90", 0.0f },
        { "1e400", 0.0f }, { "1e39", std::numeric_limits<float>::max() }, { "-1e39", -std::numeric_limits<float>::max() },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (parse (c.text), c.expected) << c.text;
}

TEST (DataConversion, propertiesReadThroughTheirText)
{
    juce::ValueTree tree ("t");
    tree.setProperty ("on", true, nullptr);
    tree.setProperty ("off", false, nullptr);
    tree.setProperty ("num", 0.25, nullptr);
    tree.setProperty ("text", "0.75", nullptr);

    EXPECT_FLOAT_EQ (read (tree, "on"), 1.0f);
    EXPECT_FLOAT_EQ (read (tree, "off"), 0.0f);
    EXPECT_FLOAT_EQ (read (tree, "num"), 0.25f);
    EXPECT_FLOAT_EQ (read (tree, "text"), 0.75f);
    EXPECT_FLOAT_EQ (read (tree, "missing"), 0.0f);
}

TEST (DataConversion, idCharactersAreReadInPlace)
{
    // A read past the end of the ID gives 0, as does a non-digit where a digit is wanted.
    EXPECT_EQ (QoPropertyId::charAt ("M_A3_j2", 5), 'j');
    EXPECT_EQ (QoPropertyId::charAt ("M_A", 5), 0);
    EXPECT_EQ (QoPropertyId::digitAt ("M_A3_j2", 3), 3);
    EXPECT_EQ (QoPropertyId::digitAt ("M_AX_j2", 3), 0);
    EXPECT_EQ (QoPropertyId::lastDigit ("M_A3_j2"), 2);
    EXPECT_EQ (QoPropertyId::lastDigit (""), 0);
}
