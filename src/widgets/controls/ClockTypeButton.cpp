/*
 * Builds a three-choice clock type selector (normal, triplet, dotted notes), giving each button
 * the shared look, a darkened outline and the theme's selector colours, and lets its off colour be
 * changed later.
 */
#include "widgets/controls/ClockTypeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr QoTimedSelector::Choice choices[ClockTypeButton::numButtons] {
    { "N", "The clock becomes normal notes" },
    { "T", "The clock becomes triplet notes" },
    { "D", "The clock becomes dotted notes" },
};
} // namespace

ClockTypeButton::ClockTypeButton (bool isVertical) : QoTimedSelector (choices, numButtons, isVertical, 0.32f, 0.33f)
{
    for (auto* b : buttons)
    {
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, 1.0);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
        b->setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        b->setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
        b->setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        b->setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
    }
}

ClockTypeButton::~ClockTypeButton()
{
    // The buttons are owned by the base class and outlive `look`, so each is detached from it
    // first.
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void ClockTypeButton::setBgColor (juce::Colour c)
{
    // Kept for the selector's own drawing; the repaint shows it together with the buttons' new
    // colour.
    fillColour = c;
    for (auto* b : buttons)
        b->setColour (juce::TextButton::buttonColourId, c);
    repaint();
}
