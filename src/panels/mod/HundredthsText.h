#pragma once

#include <JuceHeader.h>

#include <cmath>

// A control value shown in hundredths rounded down, as the unit panels' number boxes
// show it: 1.0 as "100", -0.365 as "-37", with "%" where the box asks for it.
inline juce::String hundredthsText (double v, bool percent)
{
    const auto text = juce::String ((int) std::floor (v * 100.0));
    return percent ? text + "%" : text;
}
