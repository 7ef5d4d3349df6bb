#include "panels/fx/DelayValueTexts.h"

#include <cmath>

namespace
{
juce::String number (double x) { return juce::String (x); }

// "+" above the centre; negative numbers carry their own sign.
juce::String signedAbove (double v, double centre, const juce::String& text) { return (v > centre ? "+" : "") + text; }

// floor ((v - 0.5) 100), signed above the centre.
juce::String fine (double v, const char* unit) { return signedAbove (v, 0.5, number (std::floor ((v - 0.5) * 100.0))) + unit; }

juce::String paddedHz (juce::String text)
{
    // The unit stays in place while the number is short.
    if (text.length() < 5)
        text = text.paddedRight (' ', 5);
    return text + "Hz";
}

const char* const noteNames[] { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
constexpr int topNote = 72;
} // namespace

namespace DelayValueTexts
{
juce::String time (double v)
{
    constexpr double ln20 = 2.995732273553991, scale = 52.6578947368421;
    return number (std::floor ((juce::dsp::FastMathApproximations::exp (ln20 * v) - 1.0) * scale + 1.0)) + " ms";
}

juce::String offset (double v) { return signedAbove (v, 0.5, number (std::floor (60.0 * v - 30.0))) + " %"; }

juce::String feedback (double v) { return juce::String (juce::roundToInt (120.0 * v)); }

juce::String inputGain (double v) { return number (std::floor (660.0 * v - 600.0) * 0.1) + " dB"; }

juce::String release (double v)
{
    const auto t = (float) ((std::exp (4.820281565605037 * v) - 1.0) * 0.012031707317073172 + 0.0201);
    if (t < 1.0f)
        return number (std::floor ((double) t * 10000.0) * 0.1) + "ms";
    return number (std::floor (t * 100.0f) * 0.01) + "s";
}

juce::String timeSpread (double v) { return number (std::floor (99.0 * v + 1.0)) + " %"; }

juce::String tune (double v) { return signedAbove (v, 0.0, juce::String (juce::roundToInt (v))) + " st"; }

juce::String fineSemitones (double v) { return fine (v, " st"); }

juce::String grainLength (double v) { return juce::String (juce::roundToInt (145.0 * v + 5.0)) + " ms"; }

juce::String depth (double v) { return number (std::floor (100.0 * v)) + " %"; }

juce::String blank (double) { return {}; }

juce::String note (double v)
{
    // A stored value outside the knob's range (or NaN) would index outside the names.
    const auto n = std::isfinite (v) ? juce::jlimit (0, topNote, (int) juce::jlimit (0.0, (double) topNote, v)) : 0;
    return juce::String (noteNames[n % 12]) + juce::String (n / 12 - 1);
}

juce::String fineCents (double v) { return fine (v, " ct"); }

juce::String filterFrequency (double v)
{
    const auto f = std::exp (5.1647859739235145 * v + 8.987196820661973) * 0.01;
    // A stored value far outside the knob would overflow the integer the text prints.
    const auto shown = std::isnan (f) ? 0.0 : juce::jlimit (0.0, 1.0e12, std::trunc (f));
    return paddedHz (juce::String ((juce::int64) shown));
}
} // namespace DelayValueTexts
