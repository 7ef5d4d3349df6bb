#pragma once

#include <JuceHeader.h>

// The component-property keys through which widgets hand their drawing parameters to
// the shared looks, and the readers the looks use. Every reader takes the reading
// look's default, which a missing or unusable value falls back to, so a property
// damaged by a stored state can never make a look draw out of its range.
namespace QoPropKey
{
inline const juce::Identifier fontSize { "fontsize" };
inline const juce::Identifier fontFace { "fontface" };
inline const juce::Identifier bgColor { "bgcolor" };
inline const juce::Identifier outlineColor { "outlinecolor" };
inline const juce::Identifier outline { "outline" };
inline const juce::Identifier cornerFactor { "cornerfactor" };
inline const juce::Identifier corner { "corner" };
inline const juce::Identifier svgName { "svgname" };
inline const juce::Identifier svg { "svg" };
inline const juce::Identifier scale { "scale" };
inline const juce::Identifier svgOnColor { "svgoncolor" };
inline const juce::Identifier thumbBgColor { "thumbbgcolor" };
inline const juce::Identifier isCenter { "iscenter" };
inline const juce::Identifier modSrc { "modsrc" };
inline const juce::Identifier polIndex { "polindex" };
inline const juce::Identifier indicator { "indicator" };
inline const juce::Identifier biFlag { "biflag" };
inline const juce::Identifier gate { "gate" };
inline const juce::Identifier output { "output" };
inline const juce::Identifier numConnect { "numconnect" };
inline const juce::Identifier shape { "shape" };
inline const juce::Identifier index { "index" };
inline const juce::Identifier snapIndex { "snapindex" };

// Per-slot knob keys; slots count from 1 (1 to 3).
const juce::Identifier& modDepth (int slot);      // "Mod1", "Mod2"
const juce::Identifier& modTrackColor (int slot); // "mod1trkcolor"
const juce::Identifier& modPolarity (int slot);   // "polindex1"
} // namespace QoPropKey

namespace QoLookProps
{
// Hexadecimal text, alpha first, with or without a "0x" or "#" prefix ("ff4e4e4e" and
// "0xff4e4e4e" read alike). Empty text, text with other characters, or more than
// eight digits is malformed and gives the default.
juce::Colour readColour (const juce::Component&, const juce::Identifier&, juce::Colour fallback);

// A number stored as a number or as text, clamped to [lo, hi]; a missing key, text
// that is not a number, NaN or infinity gives the default.
float readNumber (const juce::Component&, const juce::Identifier&, float fallback, float lo, float hi);

// An integer stored as a number, a bool or as text, clamped to [lo, hi].
int readInt (const juce::Component&, const juce::Identifier&, int fallback, int lo, int hi);

juce::String readText (const juce::Component&, const juce::Identifier&, const juce::String& fallback);

// The colour text a widget writes (Colour::toString), kept here so writers and readers agree.
void writeColour (juce::Component&, const juce::Identifier&, juce::Colour);
} // namespace QoLookProps
