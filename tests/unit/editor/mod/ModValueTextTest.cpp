/*
 * Checks the formatting functions that turn a normalised value into the text a unit panel shows.
 * Each case pairs one function and one input with the exact string expected, covering the sign at
 * the edges, rounding, and the delay's switch from ms to s.
 */
#include "panels/mod/ModValueText.h"

#include <gtest/gtest.h>

TEST (ModValueText, unitPanelTexts)
{
    struct Case
    {
        juce::String (*text) (double);
        double v;
        const char* expected;
    };
    // Just above 0.5 the gain keeps its plus sign and shows +0, while just below it shows -0.1.
    const Case cases[] {
        { ModValueText::inputGain, 0.75, "+12 dB" },   { ModValueText::inputGain, 0.5, "0 dB" },
        { ModValueText::inputGain, 0.0, "-24 dB" },    { ModValueText::inputGain, 0.5001, "+0 dB" },
        { ModValueText::inputGain, 0.4999, "-0.1 dB" }, { ModValueText::inputGain, 0.6, "+4.8 dB" },
        { ModValueText::delayTime, 0.0, "0 ms" },      { ModValueText::delayTime, 0.25, "24.8 ms" },
        { ModValueText::delayTime, 0.5, "99.4 ms" },   { ModValueText::delayTime, 0.9999, "999.5 ms" },
        { ModValueText::delayTime, 1.0, "1 s" },       { ModValueText::signedOffset, 0.75, "+50" },
        { ModValueText::signedOffset, 0.5, "0" },      { ModValueText::signedOffset, 0.25, "-50" },
        { ModValueText::degrees, 0.25, "90" },         { ModValueText::degrees, 1.0, "360" },
        { ModValueText::degrees, 0.0, "0" },           { ModValueText::percent, 0.555, "55%" },
        { ModValueText::percent, 0.3, "30%" },         { ModValueText::percent, 0.0, "0%" },
        { ModValueText::hundredths, 1.0, "100" },      { ModValueText::hundredths, 0.999, "99" },
        // A centred shuffle rounds down below 0 as well.
        { ModValueText::percent, -1.0, "-100%" },      { ModValueText::percent, 0.004, "0%" },
        { ModValueText::percent, -0.004, "-1%" },      { ModValueText::percent, -0.365, "-37%" },
        { ModValueText::percent, -0.5, "-50%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.text (c.v), c.expected) << c.v;
}
