#pragma once

#include <JuceHeader.h>

// The property ID of step k of a 16-step row: the first ten steps take the row's
// letter with digits 0-9 ("l0" .. "l9"), the last six the next letter with digits
// 0-5 ("m0" .. "m5").
inline juce::String stepPropertyId (const juce::String& head, char letter, int k)
{
    return k < 10 ? head + juce::String::charToString (letter) + juce::String (k)
                  : head + juce::String::charToString ((juce::juce_wchar) (letter + 1)) + juce::String (k - 10);
}
