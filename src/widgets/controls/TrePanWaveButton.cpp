/*
 * Builds the tremolo-pan waveform selector as four icon buttons in a two by two grid over the unit
 * body's colour, and splits the selector's inner area between them so the grid fills it with no
 * gaps.
 */
#include "widgets/controls/TrePanWaveButton.h"

namespace
{
constexpr QoTimedSelector::Choice choices[TrePanWaveButton::numButtons] { { "Sin", "" }, { "Tri", "" }, { "ExpLog", "" }, { "Down", "" } };

// Each button joins the neighbours inside the grid.
constexpr int joined[TrePanWaveButton::numButtons] {
    // The grid reads 0 1 over 2 3, so each button is joined on the sides that face its neighbours:
    // button 0 to the right and below, button 3 to the left and above.
    juce::Button::ConnectedOnRight | juce::Button::ConnectedOnBottom,
    juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnBottom,
    juce::Button::ConnectedOnRight | juce::Button::ConnectedOnTop,
    juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnTop,
};
} // namespace

TrePanWaveButton::TrePanWaveButton() : QoTimedSelector (choices, numButtons, false, 0.5f, 0.5f)
{
    fillColour = colorTheme->unitBodyColor;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = *buttons[i];
        // The look is released in the destructor because this class's members, look among them,
        // are destroyed before the base's buttons.
        b.setLookAndFeel (&look.get());
        b.setConnectedEdges (joined[i]);
        QoSelectorButtons::setFxPanelColours (b, *colorTheme);
    }
}

TrePanWaveButton::~TrePanWaveButton()
{
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void TrePanWaveButton::resized()
{
    const auto inner = innerBounds();
    const auto w = inner.getWidth(), h = inner.getHeight();
    // Odd sizes give the spare pixel to the right column and lower row: a width of 51 gives 25 and
    // 26.
    const auto hw = w / 2, hh = h / 2;
    buttons[0]->setBounds (1, 1, hw, hh);
    buttons[1]->setBounds (1 + hw, 1, w - hw, hh);
    buttons[2]->setBounds (1, 1 + hh, hw, h - hh);
    buttons[3]->setBounds (1 + hw, 1 + hh, w - hw, h - hh);
}
