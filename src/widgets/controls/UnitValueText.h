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
        frequency,     // f = exp (a v + b); tenths of Hz below 1 kHz, else hundredths of kHz, cut
        division,      // names[trunc (v)] clamped to the list, then "T" or "D" by the clock type
        custom,        // a panel's own formatter, for a text no other control shares
    };

    Rule rule = Rule::none;
    double a = 0.0, b = 0.0, c = 0.0;
    // The division names, for Rule::division.
    const char* const* names = nullptr;
    int numNames = 0;
    // The formatter, for Rule::custom.
    juce::String (*formatter) (double) = nullptr;

    // clockType: 0 normal, 1 triplet ("T"), 2 dotted ("D"); read by Rule::division only.
    [[nodiscard]] juce::String format (double v, int clockType = 0) const;

    static constexpr UnitValueText percent() { return { Rule::percent }; }
    // -span .. +span dB, signed above the centre.
    static constexpr UnitValueText gainDb (double spanDb) { return { Rule::decibels, 1.0, 20.0 * spanDb, -10.0 * spanDb }; }
    // 0 .. top dB, unsigned.
    static constexpr UnitValueText levelDb (double topDb) { return { Rule::decibels, 0.0, 10.0 * topDb, 0.0 }; }
    static constexpr UnitValueText highPassCut (double lowHz, double highHz) { return { Rule::highPassCut, lowHz, highHz }; }
    static constexpr UnitValueText lowPassCut (double lowHz, double highHz) { return { Rule::lowPassCut, lowHz, highHz }; }
    static constexpr UnitValueText rateHz (double k, double scale, double offset) { return { Rule::rate, k, scale, offset }; }
    static constexpr UnitValueText timeMs (double k, double scale, double offset) { return { Rule::time, k, scale, offset }; }
    static constexpr UnitValueText frequencyHz (double a, double b) { return { Rule::frequency, a, b }; }
    // The effect rack's standard cut-off knob: just above 20 Hz at 0 to just above 22 kHz at 1.
    static constexpr UnitValueText audioFrequency() { return frequencyHz (7.0006140321003025, 2.998229153752578); }
    template <size_t n>
    static constexpr UnitValueText division (const char* const (&list)[n])
    {
        return { Rule::division, 0.0, 0.0, 0.0, list, (int) n };
    }
    static constexpr UnitValueText custom (juce::String (*f) (double)) { return { Rule::custom, 0.0, 0.0, 0.0, nullptr, 0, f }; }
};
