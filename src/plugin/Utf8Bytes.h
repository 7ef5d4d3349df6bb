#pragma once

#include <JuceHeader.h>

#include <string_view>

// The bytes a text holds, before its terminating zero. A file name or a pasted text can
// hold bytes that are no UTF-8, which JUCE reads as characters it would write in more:
// a length that goes with these bytes is theirs, never a count made by reading them.
inline std::string_view utf8Bytes (const juce::String& text) { return text.toRawUTF8(); }
