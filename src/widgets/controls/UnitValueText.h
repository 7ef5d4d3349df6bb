#pragma once

#include <JuceHeader.h>

/** How a unit control shows its stored value v (0 to 1, or an index for a division) as
    text: a small set of rules with their constants, shared by the unit panels of both
    racks. Numbers print in JUCE's general form of a double (at most six significant
    digits, no trailing zeros). */
struct UnitValueText
{
    enum class Rule
    {
        none,          // the slider's own text
        percent,       // round (100 v), halves to even, then " %"
        percentNumber, // round (100 v), halves to even, no unit
        percentFloor,  // floor (100 v), no unit
        decibels,      // n = floor (b v + c) tenths of a dB; "+" above 0.5 when a is 1; n / 10, " dB"
        highPassCut,   // "OFF" at exactly 0, else a (b / a)^v Hz cut to 0.1 below 100 Hz, to 1 above; "Hz"
        lowPassCut,    // the same, "OFF" at exactly 1
        rate,          // r = floor ((exp (a v) - 1) b + c); r / 100, padded to 5 characters, "Hz"
        time,          // t = floor ((E (a v) - 1) b + c) with JUCE's fast exponential E; t / 10, " ms"
        fastRate,      // the rate rule with E in place of exp
        frequency,     // f = exp (a v + b); tenths of Hz below 1 kHz, else hundredths of kHz, cut
        division,      // names[trunc (v)] clamped to the list, then "T" or "D" by the clock type
        steps,         // n = floor (b v + c) as a whole number; "+" above 0.5 when a is 1; then the unit
        expTime,       // t = c + b (exp (a v) - 1); hundredths below 100, tenths below 1000, else whole; the unit
        curveTable,    // t = c + b T (v), T the 128-point table of (E (v ln 20) - 1) / 19; stepped as expTime
        hundredths,    // n = floor (b v^a + c); n / 100, then the unit
        fineFrequency, // f = exp (a v + b); cut to hundredths of Hz below 100 Hz, to tenths above; " Hz"
        tilt,          // "0dB" at exactly 0.5, else floor (|b v + c|) tenths of a dB without a sign, " dB"
        decades,       // f = 10^(a v + b) cut to whole Hz; whole Hz below 1 kHz, else hundredths of kHz, cut
        custom,        // a panel's own formatter, for a text no other control shares
    };

    Rule rule = Rule::none;
    double a = 0.0, b = 0.0, c = 0.0;
    // The division names, for Rule::division.
    const char* const* names = nullptr;
    int numNames = 0;
    // The formatter, for Rule::custom.
    juce::String (*formatter) (double) = nullptr;
    // What follows the number, for the rules that name one.
    const char* unit = "";
    // Shown, with the unit, in place of the number at exactly v = 1 ("Inf").
    const char* atTop = nullptr;

    // clockType: 0 normal, 1 triplet ("T"), 2 dotted ("D"); read by Rule::division only.
    [[nodiscard]] juce::String format (double v, int clockType = 0) const;

    static constexpr UnitValueText percent() { return { Rule::percent }; }
    // The percent without its unit.
    static constexpr UnitValueText plainNumber() { return { Rule::percentNumber }; }
    // -span .. +span dB, signed above the centre.
    static constexpr UnitValueText gainDb (double spanDb) { return { Rule::decibels, 1.0, 20.0 * spanDb, -10.0 * spanDb }; }
    // 0 .. top dB, unsigned.
    static constexpr UnitValueText levelDb (double topDb) { return { Rule::decibels, 0.0, 10.0 * topDb, 0.0 }; }
    static constexpr UnitValueText highPassCut (double lowHz, double highHz) { return { Rule::highPassCut, lowHz, highHz }; }
    static constexpr UnitValueText lowPassCut (double lowHz, double highHz) { return { Rule::lowPassCut, lowHz, highHz }; }
    static constexpr UnitValueText rateHz (double k, double scale, double offset) { return { Rule::rate, k, scale, offset }; }
    static constexpr UnitValueText timeMs (double k, double scale, double offset) { return { Rule::time, k, scale, offset }; }
    static constexpr UnitValueText fastRateHz (double k, double scale, double offset) { return { Rule::fastRate, k, scale, offset }; }
    // 10^lowestDecade Hz at 0 to 10^(lowestDecade + span) Hz at 1.
    static constexpr UnitValueText decadesHz (double span, double lowestDecade) { return { Rule::decades, span, lowestDecade }; }
    static constexpr UnitValueText frequencyHz (double a, double b) { return { Rule::frequency, a, b }; }
    // The effect rack's standard cut-off knob: just above 20 Hz at 0 to just above 22 kHz at 1.
    static constexpr UnitValueText audioFrequency() { return frequencyHz (7.0006140321003025, 2.998229153752578); }
    // Whole steps: floor (scale v + offset), signed above the centre when asked.
    static constexpr UnitValueText steps (double scale, double offset, const char* unitText, bool signedAboveCentre = false)
    {
        return { Rule::steps, signedAboveCentre ? 1.0 : 0.0, scale, offset, nullptr, 0, nullptr, unitText };
    }
    // Milliseconds on an exponential: offset + scale (exp (k v) - 1).
    static constexpr UnitValueText expTimeMs (double k, double scale, double offset) { return { Rule::expTime, k, scale, offset, nullptr, 0, nullptr, " ms" }; }
    // offset + scale T (v) on the shared 20:1 curve table, in stepped precision; the top
    // text, when given, stands at exactly 1.
    static constexpr UnitValueText curveTable (double scale, double offset, const char* unitText, const char* topText = nullptr)
    {
        return { Rule::curveTable, 0.0, scale, offset, nullptr, 0, nullptr, unitText, topText };
    }
    template <size_t n>
    static constexpr UnitValueText division (const char* const (&list)[n])
    {
        return { Rule::division, 0.0, 0.0, 0.0, list, (int) n };
    }
    // The name at the truncated value, clamped to the list.
    template <size_t n>
    static constexpr UnitValueText named (const char* const (&list)[n])
    {
        return division (list);
    }
    static constexpr UnitValueText hundredths (double power, double scale, double offset, const char* unitText)
    {
        UnitValueText t { Rule::hundredths, power, scale, offset };
        t.unit = unitText;
        return t;
    }
    static constexpr UnitValueText fineFrequencyHz (double a, double b) { return { Rule::fineFrequency, a, b }; }
    // The size of a tilt of -span .. +span dB.
    static constexpr UnitValueText tiltDb (double spanDb) { return { Rule::tilt, 0.0, 20.0 * spanDb, -10.0 * spanDb }; }
    static constexpr UnitValueText custom (juce::String (*f) (double))
    {
        return { Rule::custom, 0.0, 0.0, 0.0, nullptr, 0, f };
    }
};
