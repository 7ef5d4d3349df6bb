/*
 * Sets up the info icon and the tooltip label with their looks and the shared background colour.
 * resized puts a square icon at the left with the tooltip text beside it, both vertically centred.
 */
#include "editor/Vantor_TooltipPanel.h"

Vantor_TooltipPanel::Vantor_TooltipPanel()
    : bgColour (colorTheme->mainBgColor)
{
    addAndMakeVisible (icon);
    icon.setLookAndFeel (&iconLook.get());
    icon.setEditable (false);
    icon.setColour (juce::Label::backgroundColourId, bgColour);
    icon.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));

    addAndMakeVisible (text);
    text.setLookAndFeel (&textLook.get());
    text.setJustificationType (juce::Justification::centredLeft);
    text.setColour (juce::Label::backgroundColourId, bgColour);
    text.setColour (juce::Label::textColourId, juce::Colour (0xffd5d5d5));
}

void Vantor_TooltipPanel::resized()
{
    const auto bounds = getLocalBounds();
    // The top pixel row is skipped. f is a 13% margin and s is the side of the icon square. For
    // example, a height of 31 gives d 30, f 3 and s 24, and the text starts 45 pixels in.
    const auto d = juce::jmax (bounds.getHeight() - 1, 0);
    const auto f = (int) (0.13f * (float) d);
    const auto s = juce::jmax (d - 2 * f, 0);
    icon.setBounds (bounds.getX() + f, bounds.getY() + 1 + f, s, s);
    // The text width is 68% of the panel width and does not depend on the icon's size.
    text.setBounds (bounds.getX() + f + s + (int) (0.75f * (float) s), bounds.getY() + 1 + f,
                    juce::jmax ((int) (0.68f * (float) bounds.getWidth()), 0), s);
}
