/*
 * Sets up the three operator buttons of the timed selector ("+", "-", "*" with their tooltips),
 * giving each the shared direction-button look, a font size and the theme's selector colours. The
 * destructor detaches the look from every button before the look member is released.
 */
#include "panels/mod/MathOpButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
// Order matters: index 0 is "+", 1 is "-" and 2 is "*". The constructor singles out the minus
// button by its position, buttons[1].
constexpr QoTimedSelector::Choice choices[MathOpButton::numButtons] {
    { "+", "Sums two sources" },
    { "-", "Subtract the below source form the above" },
    { "*", "Multiplies two sources" },
};
} // namespace

MathOpButton::MathOpButton() : QoTimedSelector (choices, numButtons, false, 0.33f, 0.33f)
{
    for (auto* b : buttons)
    {
        b->setLookAndFeel (&look.get());
        // The minus glyph is the smallest; it gets a larger size to match.
        b->getProperties().set (QoPropKey::fontSize, b == buttons[1] ? 1.5 : 1.4);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
        b->setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
        b->setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        b->setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        b->setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor.darker (0.4f));
    }
}

MathOpButton::~MathOpButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}
