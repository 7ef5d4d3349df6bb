/*
 * Checks UnitValueText formatting against exact expected strings. Each formatter comes from one of
 * the class's factory functions, goes into a Case along with a value and a clock type, and is
 * compared character for character with the result of format. A second test pins how times come
 * out through JUCE's fast exponential, which keeps a 20:1 curve slightly below its round top
 * value.
 */
#include "widgets/controls/UnitValueText.h"

#include <gtest/gtest.h>

namespace
{
// The list that division formatters index into: 5.0 picks "1/4", a value below 0 or a NaN gives
// the first entry, and anything past the end gives the last.
const char* const delayDivisions[] { "1/128", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "1/1" };
}

// Every example the panels' texts must reproduce to the character.
TEST (UnitValueText, formatsTheExamplesExactly)
{
    struct Case
    {
        const char* rule;
        // Copied into each Case, so one factory result serves several rows.
        UnitValueText text;
        double v;
        // Only division reads this in the cases: 1 appends "T" and 2 appends "D". The others pass
        // 0.
        int clockType;
        const char* expected;
    };
    const auto percent = UnitValueText::percent();
    // A gain spanning ±12 dB centred at 0.5. A "+" appears only above the centre, which is why
    // 0.501 prints "+0 dB" while 0.5 prints "0 dB".
    const auto gain = UnitValueText::gainDb (12.0);
    // Runs 0 to 12 dB and cuts to the lower tenth: 0.333 gives 12 × 0.333 = 3.996, printed as "3.9
    // dB".
    const auto drive = UnitValueText::levelDb (12.0);
    const auto formantGain = UnitValueText::gainDb (10.0);
    // The high-pass reads "OFF" at 0 and the low-pass reads "OFF" at 1. Between those ends each
    // shows a cut-off in Hz.
    const auto hp = UnitValueText::highPassCut (20.0, 1500.1);
    const auto lp = UnitValueText::lowPassCut (100.1, 21000.0);
    const auto division = UnitValueText::division (delayDivisions);
    // r = floor ((exp (0) - 1) b + c) = c at v = 0.
    auto rateOf = [] (double hundredths) { return UnitValueText::rateHz (1.0, 1.0, hundredths); };
    const auto frequency = UnitValueText::audioFrequency();
    // f = exp (b) at v = 0.
    auto frequencyOf = [] (double hz) { return UnitValueText::frequencyHz (1.0, std::log (hz)); };
    // The cases fit floor (15.5 v + 1): 0.5 gives floor (8.75) = 8, and 0.968 already gives floor
    // (16.004) = 16.
    const auto bits = UnitValueText::steps (15.5, 1.0, " Bit");
    // The cases fit floor (200 v − 100) with a sign shown only above the centre: 0.502 gives 0.4,
    // printed "+0", and 0.499 gives −0.2, which floors to "-1".
    const auto signedAmount = UnitValueText::steps (200.0, -100.0, "", true);
    // The number of decimals falls as the time grows: hundredths near 0, tenths in the middle,
    // whole milliseconds at the top.
    const auto release = UnitValueText::expTimeMs (5.545177444479562, 11.768235294117646, 0.1);
    const auto tableAttack = UnitValueText::curveTable (499.6, 1.0, " ms");
    const auto tableRelease = UnitValueText::curveTable (1191.5, 10.0, " ms");
    const auto tableRatio = UnitValueText::curveTable (9.01, 1.0, "  :  1");
    // Stored defaults are single-precision constants widened to double.
    auto stored = [] (float v) { return (double) v; };

    // Each row names the rule it exercises, and that name goes into the failure message.
    const Case cases[] {
        { "percent", percent, 0.0, 0, "0 %" },
        { "percent", percent, 0.5, 0, "50 %" },
        { "percent", percent, 1.0, 0, "100 %" },
        { "percent halves to even", percent, 0.125, 0, "12 %" },
        { "percent halves to even", percent, 0.375, 0, "38 %" },
        { "percent number", { UnitValueText::Rule::percentNumber }, 0.125, 0, "12" },
        { "percent floor", { UnitValueText::Rule::percentFloor }, 0.999, 0, "99" },
        { "gain", gain, 0.0, 0, "-12 dB" },
        { "gain", gain, 0.499, 0, "-0.1 dB" },
        { "gain", gain, 0.5, 0, "0 dB" },
        { "gain takes + only above the centre", gain, 0.501, 0, "+0 dB" },
        { "gain", gain, 0.75, 0, "+6 dB" },
        { "gain", gain, 1.0, 0, "+12 dB" },
        { "formant gain", formantGain, 0.0, 0, "-10 dB" },
        { "drive", drive, 0.0, 0, "0 dB" },
        { "drive", drive, 0.5, 0, "6 dB" },
        { "drive takes the lower step", drive, 0.333, 0, "3.9 dB" },
        { "drive", drive, 1.0, 0, "12 dB" },
        { "high-pass", hp, 0.0, 0, "OFF" },
        { "high-pass below 100 Hz keeps a cut decimal", hp, 0.1, 0, "30.7Hz" },
        { "high-pass", hp, 0.5, 0, "173Hz" },
        { "high-pass", hp, 1.0, 0, "1500Hz" },
        { "low-pass", lp, 0.0, 0, "100Hz" },
        { "low-pass", lp, 0.5, 0, "1449Hz" },
        { "low-pass", lp, 0.999, 0, "20888Hz" },
        { "low-pass", lp, 1.0, 0, "OFF" },
        { "rate padded to five", rateOf (10.0), 0.0, 0, "0.1  Hz" },
        { "rate padded to five", rateOf (500.0), 0.0, 0, "5    Hz" },
        { "rate", rateOf (501.0), 0.0, 0, "5.01 Hz" },
        { "rate without padding", rateOf (1001.0), 0.0, 0, "10.01Hz" },
        { "frequency below 1 kHz is cut to tenths", frequencyOf (999.95), 0.0, 0, "999.9 Hz" },
        { "frequency in kHz is cut to hundredths", frequencyOf (18003.3), 0.0, 0, "18 kHz" },
        { "frequency at 0 is just above 20 Hz", frequency, 0.0, 0, "20 Hz" },
        { "frequency at 1 is just above 22 kHz", frequency, 1.0, 0, "22 kHz" },
        { "division", division, 5.0, 0, "1/4" },
        { "division triplet", division, 5.0, 1, "1/4T" },
        { "division dotted", division, 3.7, 2, "1/16D" },
        { "division below the list", division, -3.0, 0, "1/128" },
        { "division beyond the list", division, 12.0, 0, "1/1" },
        { "division of no number", division, std::nan (""), 0, "1/128" },
        { "steps", bits, 0.0, 0, "1 Bit" },
        { "steps floor", bits, 0.5, 0, "8 Bit" },
        { "steps reach the top early", bits, 0.968, 0, "16 Bit" },
        { "signed steps", signedAmount, 0.0, 0, "-100" },
        { "signed steps at the centre", signedAmount, 0.5, 0, "0" },
        { "signed steps above the centre", signedAmount, 0.502, 0, "+0" },
        { "signed steps below the centre", signedAmount, 0.499, 0, "-1" },
        { "signed steps", signedAmount, 1.0, 0, "+100" },
        { "exponential time in hundredths", release, 0.0, 0, "0.1 ms" },
        { "exponential time in hundredths", release, 0.25, 0, "35.4 ms" },
        { "exponential time in tenths", release, 0.5, 0, "176.6 ms" },
        { "exponential time in tenths", release, stored (0.7f), 0, "559.1 ms" },
        { "exponential time whole, just short of its top", release, 1.0, 0, "3000 ms" },
        { "curve table in hundredths", tableAttack, stored (0.15f), 0, "15.91 ms" },
        { "curve table in tenths", tableRelease, stored (0.43f), 0, "174.7 ms" },
        { "curve table with its unit", tableRatio, stored (0.552f), 0, "3  :  1" },
        { "curve table at 0", tableAttack, 0.0, 0, "1 ms" },
        { "curve table of no number", tableAttack, std::nan (""), 0, "1 ms" },
    };
    // Adding the rule and the value to the message shows which row failed inside this single loop.
    for (const auto& c : cases)
        EXPECT_EQ (c.text.format (c.v, c.clockType), juce::String (c.expected)) << c.rule << " at " << c.v;
}

// Times go through JUCE's fast exponential, whose value at ln 20 is 19.98..., so a
// 20:1 curve ends just below its nominal top.
TEST (UnitValueText, timesUseTheFastExponential)
{
    // At v = 0 the exponential term is 1, so the time starts at exactly "0 ms".
    const auto time = UnitValueText::timeMs (std::log (20.0), 1000.0 / 19.0, 0.0);
    EXPECT_EQ (time.format (1.0), "99.8 ms");
    EXPECT_EQ (time.format (0.0), "0 ms");
}
