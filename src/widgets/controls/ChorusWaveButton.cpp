/*
 * Builds the chorus waveform selector: two buttons sharing one tooltip, each styled with the
 * waveform look and the theme's selector colours, which can be relabelled as ramps.
 */
#include "widgets/controls/ChorusWaveButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr const char* tooltip = "Selects the waveform of the modulation signal";
constexpr QoTimedSelector::Choice choices[ChorusWaveButton::numButtons] { { "Sin", tooltip }, { "Tri", tooltip } };
} // namespace

ChorusWaveButton::ChorusWaveButton (bool isVertical) : QoTimedSelector (choices, numButtons, isVertical, 0.49f, 0.49f, numButtons)
{
    for (auto* b : buttons)
    {
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, 1.0);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->selectorOnColor.darker (0.5f));
        QoSelectorButtons::setColours (*b, colorTheme->selectorOnColor, colorTheme->displayBgColor, colorTheme->selectorTextOffColor,
                                       colorTheme->selectorTextOnColor);
    }
}

ChorusWaveButton::~ChorusWaveButton()
{
    // The buttons belong to the base class and outlive this class's look members, so each drops
    // its look before those are released.
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void ChorusWaveButton::setBbpFlag()
{
    // Only the labels and look change; the tooltips still speak of the waveform.
    buttons[0]->setButtonText ("Down");
    buttons[1]->setButtonText ("Up");
    for (auto* b : buttons)
        b->setLookAndFeel (&rampLook.get());
}
