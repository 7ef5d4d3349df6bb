#pragma once

#include <JuceHeader.h>

/** Turns a save dialog's answer into the preset file to write. Only the file name is
    made legal: the folder is what the user chose and stays as it is. */
struct PresetFileName
{
    enum class ExtensionRule
    {
        // Main presets: a name that already ends in the extension loses every copy of
        // it first, so "Bass.qovantfree" stays one extension long.
        collapseRepeats,
        // Unit presets: the extension is appended unless the name already has it.
        appendWhenMissing
    };

    // The file to write, or juce::File() when no name is left to save under.
    static juce::File forChosenFile (const juce::File& chosen, const juce::String& extension, ExtensionRule);
};
