#pragma once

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

// The value truncated to an int; -1 for NaN or infinity, and huge values held at a
// size no strip reaches, so the conversion is always defined.
int indexFromValue (double value) noexcept;
} // namespace QoSelectorButtons
