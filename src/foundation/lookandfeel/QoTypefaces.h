#pragma once

#include <JuceHeader.h>

// The embedded typefaces. Each is parsed from the plug-in's own font data on first
// request and kept for the life of the process, so no paint ever parses a font.
juce::Typeface::Ptr getLightFont();
juce::Typeface::Ptr getMedFont();
juce::Typeface::Ptr getBoldFont();

// Maps a typeface name ("Light", "Regular", "Medium", "SemiBold", "Bold", "Numb",
// "Numb2", and the aliases "Thin" and "Black") to its embedded face; any other name,
// JUCE's default sans-serif name included, gives Ubuntu Medium.
juce::Typeface::Ptr getTypefaceForName (const juce::String& typefaceName);
