/*
 * Builds a column or row of joined text buttons for a unit's mode, handing the orientation and
 * each button's share of the inner area to the base. Each button gets the shared look, the font
 * size, a corner factor and colours from the theme as properties.
 */
#include "widgets/controls/UnitModeSelector.h"

#include "foundation/lookandfeel/QoLookProps.h"

UnitModeSelector::UnitModeSelector (const Choice* choices, int numChoices, float fontSize, float buttonHeight, bool vertical)
    : QoTimedSelector (choices, numChoices, vertical, buttonHeight, buttonHeight)
{
    const auto& t = *colorTheme;
    fillColour = t.unitBodyColor;
    for (auto* b : buttons)
    {
        // The look is a member of this class and dies before the base's buttons, so the destructor
        // releases it from each button first.
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, fontSize);
        b->getProperties().set (QoPropKey::cornerFactor, 2);
        QoLookProps::writeColour (*b, QoPropKey::bgColor, t.unitBodyColor);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, t.displayBgColor);
        QoSelectorButtons::setColours (*b, t.filterAccentColor.brighter (0.1f), t.unitBodyColor.darker (0.2f), t.filterAccentColor.darker (0.2f),
                                       juce::Colour (0xff121212));
    }
}

UnitModeSelector::~UnitModeSelector()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}
