/*
 * Checks how QoLookProps reads component properties: colours from text with several prefixes,
 * numbers and integers clamped to a range, a fallback for anything missing or unusable, and the
 * key names QoPropKey builds for modulation slots. Each case stores a var on a fresh Component and
 * reads it back, so no case sees another's property.
 */
#include "foundation/lookandfeel/QoLookProps.h"
#include <gtest/gtest.h>

namespace
{
// Every missing or malformed colour must come back as exactly this fallback.
const juce::Identifier key ("bgcolor");
const juce::Colour fallback (0xff123456);
} // namespace

TEST (LookProps, colourTextReadsWithOrWithoutPrefixAndMalformedTextFallsBack)
{
    struct Case
    {
        juce::var stored;
        juce::uint32 expected;
    };
    // Accepted: bare hex, a 0x, 0X or # prefix, and surrounding spaces. Six digits give alpha 0,
    // not an opaque colour. Empty text, ten digits, a sign inside, or non-hex text all give the
    // fallback.
    const Case cases[] = {
        { "ff4e4e4e", 0xff4e4e4e },   { "0xff4e4e4e", 0xff4e4e4e }, { "0XFF4E4E4E", 0xff4e4e4e }, { "#ff4e4e4e", 0xff4e4e4e },
        { " ff4e4e4e ", 0xff4e4e4e }, { "4e4e4e", 0x004e4e4e },     { juce::Colour (0xff202020).toString(), 0xff202020 },
        { "", fallback.getARGB() },   { "red", fallback.getARGB() }, { "ff4e4e4e4e", fallback.getARGB() },
        { "ff4e-4e4e", fallback.getARGB() }, { "zz", fallback.getARGB() },
    };
    for (const auto& c : cases)
    {
        juce::Component comp;
        comp.getProperties().set (key, c.stored);
        EXPECT_EQ (QoLookProps::readColour (comp, key, fallback).getARGB(), c.expected) << c.stored.toString();
    }

    juce::Component missing;
    EXPECT_EQ (QoLookProps::readColour (missing, key, fallback), fallback);
}

TEST (LookProps, writtenColourReadsBackUnchanged)
{
    juce::Component comp;
    QoLookProps::writeColour (comp, key, juce::Colour (0x80a0b0c0));
    // The 0x80 alpha survives the round trip, so writing and reading keep all four channels.
    EXPECT_EQ (QoLookProps::readColour (comp, key, fallback).getARGB(), 0x80a0b0c0u);
}

TEST (LookProps, numbersAreClampedAndUnusableValuesGiveTheDefault)
{
    const juce::Identifier size ("fontsize");
    struct Case
    {
        juce::var stored;
        float expected;
    };
    // Numeric text is parsed and clamped to 0..2 (3 and "1e9" both give 2), and true reads as 1.
    // Non-numeric text, empty text, NaN and infinity give the default 0.6, not a clamped end.
    const Case cases[] = {
        { 0.8, 0.8f },   { "0.8", 0.8f },   { 3, 2.0f },       { -1.0, 0.0f },         { "abc", 0.6f },
        { "", 0.6f },    { std::numeric_limits<double>::quiet_NaN(), 0.6f },            { std::numeric_limits<double>::infinity(), 0.6f },
        { true, 1.0f },  { "1e9", 2.0f },
    };
    for (const auto& c : cases)
    {
        juce::Component comp;
        comp.getProperties().set (size, c.stored);
        EXPECT_FLOAT_EQ (QoLookProps::readNumber (comp, size, 0.6f, 0.0f, 2.0f), c.expected) << c.stored.toString();
    }

    juce::Component missing;
    EXPECT_FLOAT_EQ (QoLookProps::readNumber (missing, size, 0.6f, 0.0f, 2.0f), 0.6f);
}

TEST (LookProps, integersTruncateAndClamp)
{
    const juce::Identifier shape ("shape");
    struct Case
    {
        juce::var stored;
        int expected;
    };
    // 2.9 truncates to 2 instead of rounding to 3, "x" gives the default 0, and "1e12" clamps to
    // 6.
    const Case cases[] = { { 3, 3 }, { "5", 5 }, { 9, 6 }, { -2, 0 }, { 2.9, 2 }, { "x", 0 }, { true, 1 }, { "1e12", 6 } };
    for (const auto& c : cases)
    {
        juce::Component comp;
        comp.getProperties().set (shape, c.stored);
        EXPECT_EQ (QoLookProps::readInt (comp, shape, 0, 0, 6), c.expected) << c.stored.toString();
    }
}

TEST (LookProps, slotKeysNameTheFirstTwoModulationSlots)
{
    // Each kind of slot key follows its own pattern and case, so these strings must match the
    // property names the looks read.
    EXPECT_EQ (QoPropKey::modDepth (1).toString(), "Mod1");
    EXPECT_EQ (QoPropKey::modDepth (2).toString(), "Mod2");
    EXPECT_EQ (QoPropKey::modTrackColor (2).toString(), "mod2trkcolor");
    EXPECT_EQ (QoPropKey::modPolarity (1).toString(), "polindex1");
}
