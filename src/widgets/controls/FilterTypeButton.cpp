/*
 * Sets up the main filter's six-button type selector. Each button gets the shared look, its own
 * font size, a corner factor and the theme colours. Only the first numChoosable buttons are
 * enabled, so the other types can still be shown but not picked. The destructor detaches the look
 * again.
 */
#include "widgets/controls/FilterTypeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"

namespace
{
constexpr QoTimedSelector::Choice choices[FilterTypeButton::numButtons] {
    { "SVF", "State variable filter" }, { "3BP", "3 parallel bandpass filters" },
    { "---", "Dual filter" },           { "---", "Crossover filter" },
    { "----", "Formant filter" },       { "----", "Resonators" },
};
// Only buttons 0 and 1 (SVF and 3BP) are enabled; the rest stay disabled.
constexpr int numChoosable = 2;
constexpr float fontSizes[FilterTypeButton::numButtons] { 0.72f, 0.72f, 0.72f, 0.72f, 0.67f, 0.61f };
} // namespace

FilterTypeButton::FilterTypeButton (bool isVertical)
    : QoTimedSelector (choices, numButtons, isVertical, 0.1665f, 0.1665f)
{
    fillColour = colorTheme->unitBodyColor;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = *buttons[i];
        b.setLookAndFeel (&look.get());
        b.getProperties().set (QoPropKey::fontSize, fontSizes[i]);
        b.getProperties().set (QoPropKey::cornerFactor, 8.0);
        QoLookProps::writeColour (b, QoPropKey::bgColor, colorTheme->unitBodyColor);
        QoLookProps::writeColour (b, QoPropKey::outlineColor, colorTheme->rackBgColor.darker (0.2f));
        b.setColour (juce::TextButton::buttonOnColourId, colorTheme->filterAccentColor.brighter (0.3f));
        b.setColour (juce::TextButton::buttonColourId, colorTheme->unitBodyColor.darker (0.2f));
        b.setColour (juce::TextButton::textColourOffId, colorTheme->filterAccentColor.darker (0.1f));
        b.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        b.setEnabled (i < numChoosable);
    }
}

// The look is a member and is destroyed before the base class's buttons, so each button must drop
// its pointer to the look first.
FilterTypeButton::~FilterTypeButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}
