/*
 * Sets up a two-choice timed selector for the macro's knob or button mode and styles each of its
 * buttons with a shared look and the theme's colours.
 */
#include "panels/mod/KnobBtnSelButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr QoTimedSelector::Choice choices[KnobBtnSelButton::numButtons] {
    { "Knob", "" },
    { "Button", "" },
};
} // namespace

KnobBtnSelButton::KnobBtnSelButton() : QoTimedSelector (choices, numButtons, false, 0.49f, 0.49f)
{
    for (auto* b : buttons)
    {
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, 0.74);
        // The outline is the selected colour darkened, so it stays visible against a selected
        // button.
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
        b->setColour (juce::TextButton::buttonColourId, colorTheme->selectorColor);
        b->setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        b->setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        b->setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor.darker (0.4f));
    }
}

KnobBtnSelButton::~KnobBtnSelButton()
{
    // The look is detached from each button here, before the shared look member is released after
    // this body.
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}
