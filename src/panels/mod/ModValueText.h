#pragma once

#include <JuceHeader.h>

// The value texts of the modulation unit panels. Numbers print in their shortest form
// with at most six significant digits, after truncating with floor.
namespace ModValueText
{
juce::String number (double x);

// floor (100 v) followed by "%": 0.555 shows "55%".
juce::String percent (double v);
// floor (100 v): 1 shows "100".
juce::String hundredths (double v);
// floor (360 v): 0.25 shows "90".
juce::String degrees (double v);
// floor (200 v - 100), "+" above the centre: 0.75 shows "+50".
juce::String signedOffset (double v);
// -24 .. +24 dB in tenths, "+" above the centre: 0.75 shows "+12 dB".
juce::String inputGain (double v);
// (82^v - 1) / 81 seconds: below 1 s in tenths of a millisecond, else in hundredths of a second.
juce::String delayTime (double v);
} // namespace ModValueText
