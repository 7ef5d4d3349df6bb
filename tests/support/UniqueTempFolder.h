#pragma once

#include <JuceHeader.h>

#include <unistd.h>

// A folder name in the temp directory that no other test process picks. CTest runs tests
// in parallel processes, and two of them can choose the same name by "does not exist yet"
// before either creates it, then delete each other's files.
inline juce::File uniqueTempFolder (const juce::String& prefix)
{
    static int made = 0;
    const auto name = prefix + "-" + juce::String ((int) getpid()) + "-" + juce::String (made++);
    return juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (name, "");
}
