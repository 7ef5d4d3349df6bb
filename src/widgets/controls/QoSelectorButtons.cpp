/*
 * Shared setup for the buttons of a selector strip: radio behaviour, text, tooltip and an "index"
 * property that click handlers read back, the theme's colours, and a conversion of a bound double
 * to a button index that stays defined for any input.
 */
#include "widgets/controls/QoSelectorButtons.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace QoSelectorButtons
{
void prepare (juce::TextButton& button, int index, const Choice& choice)
{
    // Every strip uses this same group id.
    constexpr int radioGroup = 1000;
    button.setRadioGroupId (radioGroup, juce::sendNotification);
    button.setClickingTogglesState (true);
    button.setButtonText (choice.text);
    button.setTooltip (choice.tooltip);
    button.getProperties().set (QoPropKey::index, index);
}

void setColours (juce::TextButton& button, juce::Colour on, juce::Colour off, juce::Colour textOff, juce::Colour textOn)
{
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

void setFxPanelColours (juce::TextButton& button, const QoVantor_ColorTheme& theme)
{
    QoLookProps::writeColour (button, QoPropKey::bgColor, theme.unitBodyColor);
    QoLookProps::writeColour (button, QoPropKey::outlineColor, theme.displayBgColor);
    // Lit uses the accent brightened, unlit the body darkened, and the lit text is one fixed dark
    // colour whatever the theme.
    setColours (button, theme.filterAccentColor.brighter (0.1f), theme.unitBodyColor.darker (0.2f), theme.filterAccentColor.darker (0.2f),
                juce::Colour (0xff121212));
}

int indexFromValue (double value) noexcept
{
    if (! std::isfinite (value))
        return -1;
    // Truncates toward zero: 3.7 gives 3, -2.5 gives -2, and 1e9 is held at 65536.
    constexpr double limit = 1 << 16;
    return (int) juce::jlimit (-limit, limit, value);
}
} // namespace QoSelectorButtons
