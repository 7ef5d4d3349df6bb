/*
 * Builds a joined row of three selector buttons for the vowel voice, all drawn by one shared look
 * and coloured from the theme. The two setters later recolour every button for another panel and
 * repaint, and the destructor detaches the look before it can go away.
 */
#include "widgets/controls/VowelModeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr const char* tooltip = "Selects the vowel character";
constexpr QoAsyncSelector::Choice choices[VowelModeButton::numButtons] { { "Men", tooltip }, { "Women", tooltip }, { "Children", tooltip } };
} // namespace

VowelModeButton::VowelModeButton() : QoAsyncSelector (choices, numButtons, juce::sendNotificationSync)
{
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = *buttons[i];
        b.setLookAndFeel (&look.get());
        // Only inner edges join: with three buttons, the first joins on its right, the middle one
        // on both sides and the last on its left.
        b.setConnectedEdges ((i > 0 ? juce::Button::ConnectedOnLeft : 0) | (i < numButtons - 1 ? juce::Button::ConnectedOnRight : 0));
        b.getProperties().set (QoPropKey::fontSize, 0.72);
        QoLookProps::writeColour (b, QoPropKey::bgColor, colorTheme->displayBgColor);
        QoSelectorButtons::setColours (b, colorTheme->selectorOnColor, colorTheme->displayBgColor, colorTheme->selectorTextOffColor,
                                       colorTheme->selectorTextOnColor);
    }
}

VowelModeButton::~VowelModeButton()
{
    // Runs before the look member is released, so no button is left pointing at it.
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void VowelModeButton::setButtonBgClor (juce::Colour c)
{
    for (auto* b : buttons)
    {
        // Each button keeps its current unlit text colour, while the lit colour and the lit text
        // colour are fixed.
        QoSelectorButtons::setColours (*b, juce::Colour (0xffcccccc), c, b->findColour (juce::TextButton::textColourOffId), juce::Colour (0xff101010));
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, juce::Colour (0xff060606));
    }
    repaint();
}

void VowelModeButton::setNormPanelFlag()
{
    fillColour = colorTheme->unitBodyColor;
    for (auto* b : buttons)
    {
        b->setColour (juce::TextButton::buttonColourId, fillColour);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, juce::Colour (0xff909090));
        b->getProperties().set (QoPropKey::fontSize, 0.6);
    }
    repaint();
}

void VowelModeButton::resized() { layOutRow (0.32f); }
