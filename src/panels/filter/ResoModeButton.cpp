/*
 * A three-button timed selector for the 3BP routing mode. The choices table supplies each button's
 * label and its tooltip, which is also the routing text. The constructor gives every button the
 * shared look and the theme colours, and the destructor detaches that look again.
 */
#include "panels/filter/ResoModeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr QoTimedSelector::Choice choices[ResoModeButton::numModes] {
    { "Mode1", "LFO1 > BP1, BP2, BP3" },
    { "Mode2", "LFO1 > BP1, BP3, LFO2 > BP2" },
    { "Mode3", "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3" },
};
} // namespace

const char* ResoModeButton::routingText (int mode)
{
    // The mode is clamped first: 5 reads the Mode3 text and -1 reads the Mode1 text.
    return choices[juce::jlimit (0, numModes - 1, mode)].tooltip;
}

ResoModeButton::ResoModeButton() : QoTimedSelector (choices, numModes, true, 0.32f, 0.32f)
{
    for (auto* b : buttons)
    {
        // The look is a shared resource held by this object, so the destructor detaches it before
        // the buttons can keep a pointer to it.
        b->setLookAndFeel (&look.get());
        b->getProperties().set (QoPropKey::fontSize, 0.73);
        b->getProperties().set (QoPropKey::cornerFactor, 4.0);
        QoLookProps::writeColour (*b, QoPropKey::bgColor, colorTheme->unitBodyColor);
        QoLookProps::writeColour (*b, QoPropKey::outlineColor, colorTheme->rackBgColor.darker (0.1f));
        b->setColour (juce::TextButton::buttonOnColourId, colorTheme->filterAccentColor.brighter (0.1f));
        b->setColour (juce::TextButton::buttonColourId, colorTheme->unitBodyColor.darker (0.1f));
        b->setColour (juce::TextButton::textColourOffId, colorTheme->filterAccentColor.darker (0.2f));
        b->setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    }
}

ResoModeButton::~ResoModeButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}
