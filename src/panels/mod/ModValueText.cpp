/*
 * Formats normalised control values as display text; every formatter scales, floors, then prints
 * through number.
 */
#include "panels/mod/ModValueText.h"

#include <cmath>
#include <cstdio>

namespace ModValueText
{
juce::String number (double x)
{
    char text[32];
    // %.6g keeps six significant digits and drops trailing zeros, so 12.0 prints "12" and 994 *
    // 0.1 prints "99.4".
    std::snprintf (text, sizeof (text), "%.6g", x + 0.0); // + 0.0 turns -0 into 0
    return text;
}

juce::String percent (double v)
{
    return number (std::floor (100.0 * v)) + "%";
}

juce::String hundredths (double v)
{
    return number (std::floor (100.0 * v));
}

juce::String degrees (double v)
{
    return number (std::floor (360.0 * v));
}

juce::String signedOffset (double v)
{
    return (v > 0.5 ? "+" : "") + number (std::floor (200.0 * v - 100.0));
}

juce::String inputGain (double v)
{
    const double tenths = std::floor (480.0 * v - 240.0);
    return (v > 0.5 ? "+" : "") + number (tenths * 0.1) + " dB";
}

juce::String delayTime (double v)
{
    // Computed in double precision, kept in single, as the engine holds it.
    const auto t = (double) (float) ((std::pow (82.0, v) - 1.0) / 81.0);
    // v = 1 gives exactly 1, shown as "1 s"; v = 0.5 gives about 0.0994, shown as "99.4 ms".
    if (t < 1.0)
        return number (std::floor (t * 10000.0) * 0.1) + " ms";
    return number (std::floor (100.0 * t) * 0.01) + " s";
}
} // namespace ModValueText
