#include "widgets/controls/ClockTypeButton2.h"

#include "foundation/lookandfeel/QoLookProps.h"

ClockTypeButton2::ClockTypeButton2 (bool isVertical) : ClockTypeButton (isVertical) { setBgColor (colorTheme->displayBgColor); }

void ClockTypeButton2::fxPanelColorFlag()
{
    for (auto* b : buttons)
    {
        QoLookProps::writeColour (*b, QoPropKey::bgColor, colorTheme->unitBodyColor);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->displayBgColor);
        QoSelectorButtons::setColours (*b, colorTheme->filterAccentColor.brighter (0.1f), colorTheme->unitBodyColor.darker (0.2f),
                                       colorTheme->filterAccentColor.darker (0.2f), juce::Colour (0xff121212));
    }
    repaint();
}

void ClockTypeButton2::mirrored()
{
    if (auto* parent = getParentComponent())
        parent->postCommandMessage (mirroredCommand);
}
