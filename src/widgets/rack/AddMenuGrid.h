#pragma once

#include <JuceHeader.h>

/** The shared form of the racks' add menus: a row of kind labels over columns of
    buttons, one column per label. Every size is a fraction of the menu's own size,
    in single precision and truncated. */
namespace AddMenuGrid
{
struct Proportions
{
    float margin;      // of the height, at least 2 px
    float labelWidth;  // of the inner width
    float buttonInset; // of the label width, on each side of a button
    int centredLabels; // the labels centred as a group of this many widths
};

struct Layout
{
    int margin, labelWidth, labelHeight, firstRowTop, buttonHeight, rowGap, buttonWidth;

    [[nodiscard]] juce::Rectangle<int> label (int column, int innerWidth, int centredLabels) const;
    // Button in `row` under a label at those bounds.
    [[nodiscard]] juce::Rectangle<int> button (juce::Rectangle<int> labelBounds, int row) const;
};

Layout compute (int width, int height, const Proportions&);

void styleLabel (juce::Label&, const juce::String& text, juce::Colour background, juce::Colour textColour, float fontSize, juce::LookAndFeel&);
// outline: the button's ring; the button's colours derive from it.
void styleButton (juce::TextButton&, const juce::String& text, juce::Colour background, juce::Colour outline, float darkenBy, float fontSize, bool enabled,
                  juce::LookAndFeel&);

// The first call-out box around a menu's content, or null.
void dismissCallOutAround (juce::Component& content);
} // namespace AddMenuGrid
