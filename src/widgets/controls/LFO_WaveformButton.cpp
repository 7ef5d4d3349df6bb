/*
 * Builds the eight-waveform selector on the async selector base and gives each button the waveform
 * look, connected edges and selector colours. It places the buttons in two bands of four along the
 * long axis, and edgesFor picks which sides of each button join its neighbours so each band draws
 * as one joined strip.
 */
#include "widgets/controls/LFO_WaveformButton.h"

namespace
{
constexpr const char* tooltip = "Selects the waveform";
// The order here fixes each waveform's index in the selector; all of them share one tooltip.
constexpr QoAsyncSelector::Choice choices[LFO_WaveformButton::numButtons] {
    { "Sin", tooltip },  { "Tri", tooltip },    { "ExpLog", tooltip }, { "Up", tooltip },
    { "UpC1", tooltip }, { "UpDown", tooltip }, { "RectUp", tooltip }, { "Rnd", tooltip },
};

// Button i sits at position i % 4 along its band; band 0 holds buttons 0 to 3.
int edgesFor (int i, bool vertical)
{
    using B = juce::Button;
    const int along = i % LFO_WaveformButton::perBand;
    const bool firstBand = i < LFO_WaveformButton::perBand;
    const int before = vertical ? B::ConnectedOnTop : B::ConnectedOnLeft;
    const int after = vertical ? B::ConnectedOnBottom : B::ConnectedOnRight;
    // The across edge faces the other band: first-band buttons join downwards (rightwards when
    // vertical), and second-band buttons join upwards (leftwards when vertical).
    const int across = vertical ? (firstBand ? B::ConnectedOnRight : B::ConnectedOnLeft) : (firstBand ? B::ConnectedOnBottom : B::ConnectedOnTop);
    // Interior buttons join on both sides along the band, e.g. horizontal i = 4 opens band 1, so
    // it gets ConnectedOnRight | ConnectedOnTop.
    return (along > 0 ? before : 0) | (along < LFO_WaveformButton::perBand - 1 ? after : 0) | across;
}
} // namespace

LFO_WaveformButton::LFO_WaveformButton (bool isVertical) : QoAsyncSelector (choices, numButtons, juce::sendNotificationAsync), vertical (isVertical)
{
    fillColour = colorTheme->unitBodyColor;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = *buttons[i];
        b.setLookAndFeel (&look.get());
        b.setConnectedEdges (edgesFor (i, vertical));
        QoSelectorButtons::setColours (b, colorTheme->selectorOnColor, colorTheme->selectorColor, colorTheme->selectorTextOffColor,
                                       colorTheme->selectorTextOnColor);
    }
}

LFO_WaveformButton::~LFO_WaveformButton()
{
    // Each button drops the shared look before the selector goes.
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void LFO_WaveformButton::resized()
{
    const auto inner = innerBounds();
    const int length = vertical ? inner.getHeight() : inner.getWidth();
    const int breadth = vertical ? inner.getWidth() : inner.getHeight();
    // Each cell takes 24.5% of the length, so four cells fill 98% and start centres them, e.g.
    // length 200 gives cell 49 and start 2.
    const int cell = juce::jmax ((int) ((float) length * 0.245f), 0);
    const int band = juce::jmax ((int) ((float) breadth * 0.5f), 0);
    const int start = (int) ((float) (length - perBand * cell) * 0.5f);
    for (int i = 0; i < numButtons; ++i)
    {
        const int along = start + (i % perBand) * cell;
        // Buttons 0 to 3 fill the first half of the breadth, and 4 to 7 fill the second.
        const int across = i < perBand ? 0 : band;
        if (vertical)
            buttons[i]->setBounds (inner.getX() + across, inner.getY() + along, band, cell);
        else
            buttons[i]->setBounds (inner.getX() + along, inner.getY() + across, cell, band);
    }
}
