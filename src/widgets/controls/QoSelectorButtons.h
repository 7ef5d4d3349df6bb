#pragma once

#include "foundation/QoVantor_ColorTheme.h"

#include <JuceHeader.h>

// What the two kinds of mode selector share: how a button of the strip is set up, and
// how a bound value, which a stored state may make anything, becomes an index.
namespace QoSelectorButtons
{
struct Choice
{
    const char* text;
    const char* tooltip;
};

// Radio group 1000 (groups are scoped to the parent, so selectors never interfere),
// clicking toggles, the text and tooltip, and the property "index".
void prepare (juce::TextButton& button, int index, const Choice& choice);

// The four colours of a selector button: lit, unlit, and the text of each.
void setColours (juce::TextButton& button, juce::Colour on, juce::Colour off, juce::Colour textOff, juce::Colour textOn);

// The effect panels' button colours, with their plate ("bgcolor") and outline.
void setFxPanelColours (juce::TextButton& button, const QoVantor_ColorTheme& theme);

// The value truncated to an int; -1 for NaN or infinity, and huge values held at a
// size no strip reaches, so the conversion is always defined.
int indexFromValue (double value) noexcept;
} // namespace QoSelectorButtons
