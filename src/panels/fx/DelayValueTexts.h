#pragma once

#include <JuceHeader.h>

/** The value texts of the delay panels that no other control shares; v is the stored
    value. The shared rules (percent, frequency, division, decibels) are UnitValueText's. */
namespace DelayValueTexts
{
// Delay section.
juce::String time (double v);       // 1 ms at 0 to 1000 ms at 1, JUCE's fast exponential
juce::String offset (double v);     // -30 % to +30 %
juce::String feedback (double v);   // 0 to 120
juce::String inputGain (double v);  // -60 dB to 6 dB
juce::String release (double v);    // 20ms to 1.5s
juce::String timeSpread (double v); // 1 % to 100 %

// Grain shifter.
juce::String tune (double v);          // -12 st to +12 st
juce::String fineSemitones (double v); // -50 st to +50 st
juce::String grainLength (double v);   // 5 ms to 150 ms

// Modulation.
juce::String depth (double v); // floor (100 v) %
juce::String blank (double v);

// Resonator.
juce::String note (double v);      // C-1 at 0 to C5 at 72
juce::String fineCents (double v); // -50 ct to +50 ct

// Filter delay.
juce::String filterFrequency (double v); // 80 Hz to 14000 Hz, padded to five characters
} // namespace DelayValueTexts
