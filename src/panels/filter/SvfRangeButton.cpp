/*
 * A three-button timed selector for the SVF offset range, labelled one to three octaves, with
 * every button sharing a single tooltip. The constructor styles each button with the shared look
 * and the theme colours, and the destructor detaches that look again.
 */
#include "panels/filter/SvfRangeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr const char* tip = "Sets the frequency offset range";
constexpr QoTimedSelector::Choice choices[SvfRangeButton::numButtons] {
    { "1Oct", tip },
    { "2Oct", tip },
    { "3Oct", tip },
};
} // namespace

SvfRangeButton::SvfRangeButton() : QoTimedSelector (choices, numButtons, true, 0.3f, 0.3f)
{
    for (auto* b : buttons)
    {
        // The look is held by this object, so the destructor detaches it before the buttons
        // outlive it.
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, 0.73);
        b->getProperties().set (QoPropKey::cornerFactor, 4.0);
        QoLookProps::writeColour (*b, QoPropKey::bgColor, colorTheme->filterLabelBgColor);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->rackBgColor);
        b->setColour (juce::TextButton::buttonOnColourId, colorTheme->filterAccentColor.brighter (0.2f));
        b->setColour (juce::TextButton::buttonColourId, colorTheme->filterAccentColor.withAlpha (0.2f));
        b->setColour (juce::TextButton::textColourOffId, colorTheme->filterAccentColor.darker (0.05f));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff101010));
    }
}

SvfRangeButton::~SvfRangeButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}
