/*
 * Sets up a two-choice selector whose buttons use the direction-button look, a font scale of 0.78
 * and the display background, and lays them out as one row.
 */
#include "widgets/controls/ModVerbModButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr const char* tooltip = "Modulation effect will be applied into input or tail signal";
// The choice order fixes the indices: 0 is Input and 1 is Tail.
constexpr QoAsyncSelector::Choice choices[ModVerbModButton::numButtons] { { "Input", tooltip }, { "Tail", tooltip } };
} // namespace

ModVerbModButton::ModVerbModButton() : QoAsyncSelector (choices, numButtons, juce::sendNotificationAsync)
{
    for (auto* b : buttons)
    {
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, 0.78);
        QoLookProps::writeColour (*b, QoPropKey::bgColor, colorTheme->displayBgColor);
        QoSelectorButtons::setColours (*b, colorTheme->selectorOnColor, colorTheme->displayBgColor, colorTheme->selectorTextOffColor,
                                       colorTheme->selectorTextOnColor);
    }
}

ModVerbModButton::~ModVerbModButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

// Only the labels of buttons 0 and 1 change; the selected index and the value it stands for stay
// the same.
void ModVerbModButton::setButtonText (juce::String first, juce::String second)
{
    buttons[0]->setButtonText (first);
    buttons[1]->setButtonText (second);
}

void ModVerbModButton::setToolTip (juce::String first, juce::String second)
{
    buttons[0]->setTooltip (first);
    buttons[1]->setTooltip (second);
}

// The row layout itself comes from the selector base.
void ModVerbModButton::resized() { layOutRow (0.48f); }
