/*
 * Turns a parameter's value into display text by the chosen rule, with a, b and c as that rule's
 * constants, names and numNames for divisions and a formatter for custom text.
 */
#include "widgets/controls/UnitValueText.h"

#include <cmath>

namespace
{
juce::String number (double x) { return juce::String (x); }

juce::String cutOff (double v, double low, double high)
{
    // An exponential sweep from low at 0 to high at 1: low 20, high 20000 and v 0.5 give about
    // 632.46, shown as 632Hz.
    const auto f = low * std::pow (high / low, v);
    // Below 100 Hz one decimal, above it whole hertz; both cut, never rounded up.
    const auto shown = f < 100.0 ? std::trunc (f * 10.0) * 0.1 : std::trunc (f);
    return number (shown) + "Hz";
}

juce::String rateText (double r)
{
    // r counts hundredths: 150 gives "1.5", padded to five characters before "Hz".
    auto text = number (r * 0.01);
    // Short rates are padded so the unit stays in place.
    if (text.length() <= 4)
        text = text.paddedRight (' ', 5);
    return text + "Hz";
}
} // namespace

juce::String UnitValueText::format (double v, int clockType) const
{
    switch (rule)
    {
        case Rule::none: return number (v);
        case Rule::percent: return juce::String (juce::roundToInt (100.0 * v)) + " %";
        case Rule::percentNumber: return juce::String (juce::roundToInt (100.0 * v));
        // Floored, not rounded: 0.999 shows 99.
        case Rule::percentFloor: return juce::String ((int) std::floor (100.0 * v));
        case Rule::decibels:
        {
            // The value is counted in tenths of a decibel; with a equal to 1, values past the
            // middle carry a plus sign.
            const auto n = std::floor (b * v + c);
            return (a == 1.0 && v > 0.5 ? "+" : "") + number (n * 0.1) + " dB";
        }
        // The ends of the range read OFF instead of a frequency.
        case Rule::highPassCut: return v == 0.0 ? juce::String ("OFF") : cutOff (v, a, b);
        case Rule::lowPassCut: return v == 1.0 ? juce::String ("OFF") : cutOff (v, a, b);
        case Rule::rate: return rateText (std::floor ((std::exp (a * v) - 1.0) * b + c));
        case Rule::time:
        {
            const auto t = std::floor ((juce::dsp::FastMathApproximations::exp (a * v) - 1.0) * b + c);
            return number (t * 0.1) + " ms";
        }
        case Rule::frequency:
        {
            const auto f = std::exp (a * v + b);
            if (f < 1000.0)
                return number (std::trunc (f * 10.0) * 0.1) + " Hz";
            // A frequency of 1234.5 shows 1.23 kHz; 56.78 shows 56.7 Hz.
            return number (std::trunc (f * 0.1) * 0.01) + " kHz";
        }
        case Rule::division:
        {
            if (names == nullptr || numNames <= 0)
                return {};
            // NaN would index nothing: it shows the first name.
            const auto index = std::isfinite (v) ? juce::jlimit (0, numNames - 1, (int) juce::jlimit (-1.0, (double) numNames, std::trunc (v))) : 0;
            return juce::String (names[index]) + (clockType == 1 ? "T" : clockType == 2 ? "D" : "");
        }
        // Without a formatter, custom text is the plain number.
        case Rule::custom: return formatter != nullptr ? formatter (v) : number (v);
    }
    return {};
}
