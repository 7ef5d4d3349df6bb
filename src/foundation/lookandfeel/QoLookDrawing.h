#pragma once

#include <JuceHeader.h>

// Small geometry and drawing helpers the looks share.
namespace QoLookDrawing
{
// (x + 0.5, y + 0.5, max(w - 1, 0), max(h - 1, 0)): a 1-pixel stroke on it stays inside the bounds.
juce::Rectangle<float> insetRect (juce::Rectangle<int> bounds);

// Strokes r's outline centred on its edges. drawRect would fill inside r instead, so on
// the inset rectangle a 1-pixel frame would smear over two half-strength pixel rows.
void strokeFrame (juce::Graphics&, juce::Rectangle<float> r, float thickness);

// bounds reduced by m on every side, width and height not below 0.
juce::Rectangle<float> reducedBy (juce::Rectangle<float> bounds, float m);

// Fits an icon into the area keeping its proportions, scales it by `scale` about the
// area's centre and fills it.
void fillIcon (juce::Graphics&, const juce::Path& icon, juce::Rectangle<float> area, juce::Colour, float scale = 1.0f);

// Rounded rectangle whose corners are squared on the sides the button is joined to a neighbour.
void addConnectedRoundedRect (juce::Path&, const juce::Button&, juce::Rectangle<float> r, float corner);

// The fitted icon's transform.
juce::AffineTransform fitTransform (const juce::Path& icon, juce::Rectangle<float> area, float scale = 1.0f);
} // namespace QoLookDrawing
