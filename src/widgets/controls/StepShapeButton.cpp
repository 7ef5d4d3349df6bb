/*
 * Draws a step-shape selector as seven connected buttons, one flat shape over three falling and
 * three rising ones, and reports the chosen shape to the step's editor. QoTimedSelector does the
 * binding and selection; this class adds the look, the layout and a report path. A click reports
 * at once. A change of the bound value restarts a 150 ms timer that reports once on expiry, so a
 * burst of outside writes gives a single report.
 */
#include "widgets/controls/StepShapeButton.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "foundation/lookandfeel/QoStepShapePaths.h"

namespace
{
// A label and a description for each button in index order; the selected index is the reported
// shape.
constexpr QoTimedSelector::Choice choices[StepShapeButton::numButtons] {
    { "0", "Flat shape" }, { "1", "Down shape" },     { "2", "Down curve shape" }, { "3", "Down curve2 shape" },
    { "4", "Up shape" },   { "5", "Up curve shape" }, { "6", "Up curve2 shape" },
};
// Keeps the number of buttons equal to the number of drawable shapes.
static_assert (StepShapeButton::numButtons == QoStepShapePaths::numShapes);

// Timers with any other ID belong to QoTimedSelector and are passed back to it.
constexpr int ownerTimer = 1;
constexpr int ownerDelayMs = 150;

using E = juce::Button::ConnectedEdgeFlags;
// The joined edges follow the layout in resized: button 0 spans the top row, 1 to 3 form the left
// column, 4 to 6 the right column, and each meets its neighbours.
constexpr int edges[StepShapeButton::numButtons] {
    E::ConnectedOnBottom,
    E::ConnectedOnRight | E::ConnectedOnTop | E::ConnectedOnBottom,
    E::ConnectedOnRight | E::ConnectedOnTop | E::ConnectedOnBottom,
    E::ConnectedOnRight | E::ConnectedOnTop,
    E::ConnectedOnLeft | E::ConnectedOnTop | E::ConnectedOnBottom,
    E::ConnectedOnLeft | E::ConnectedOnTop | E::ConnectedOnBottom,
    E::ConnectedOnLeft | E::ConnectedOnTop,
};
} // namespace

StepShapeButton::StepShapeButton() : QoTimedSelector (choices, numButtons, false, 0.0f, 0.0f, numButtons)
{
    fillColour = colorTheme->displayBgColor;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = *buttons[i];
        b.setLookAndFeel (&look.get());
        b.setConnectedEdges (edges[i]);
        b.getProperties().set (QoPropKey::fontSize, 0.75);
        b.getProperties().set (QoPropKey::cornerFactor, 4.0);
        QoLookProps::writeColour (b, QoPropKey::bgColor, fillColour);
        QoLookProps::writeColour (b, QoPropKey::outlineColor, fillColour.brighter (0.2f));
        QoSelectorButtons::setColours (b, colorTheme->filterAccentColor.brighter (0.2f), fillColour, juce::Colour (0xff999999), juce::Colour (0xff101010));
    }
}

StepShapeButton::~StepShapeButton()
{
    // Stops the report timer so it cannot fire into a half-destroyed selector, then drops the
    // shared look.
    stopTimer (ownerTimer);
    for (auto* b : buttons)
        b->setLookAndFeel (nullptr);
}

void StepShapeButton::prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::Identifier id, int stepIndex)
{
    QoTimedSelector::prepareParams (tree, attacher, id.toString());
    // Every later report carries this step number.
    step = stepIndex;
}

void StepShapeButton::resized()
{
    const auto inner = innerBounds();
    const int w = inner.getWidth(), h = inner.getHeight();
    // Four rows of 24.1 % of the height, centred: at 100 px each row is 24 px and the block starts
    // 2 px down.
    const int row = (int) ((float) h * 0.241f);
    const int top = inner.getY() + (int) ((float) (h - 4 * row) * 0.5f);
    // The left column gets w - half, so an odd width gives it the spare pixel: 31 px splits into
    // 16 and 15.
    const int half = juce::jmin ((int) ((float) w * 0.5f), w);
    buttons[0]->setBounds (inner.getX(), top, w, row);
    for (int k = 1; k <= 3; ++k)
    {
        buttons[k]->setBounds (inner.getX(), top + k * row, w - half, row);
        buttons[k + 3]->setBounds (inner.getX() + w - half, top + k * row, half, row);
    }
}

void StepShapeButton::boundValueChanged() { startTimer (ownerTimer, ownerDelayMs); }

void StepShapeButton::indexClicked() { tellShape(); }

void StepShapeButton::timerCallback (int timerId)
{
    if (timerId != ownerTimer)
    {
        QoTimedSelector::timerCallback (timerId);
        return;
    }
    // Stopped before reporting, so each restart yields exactly one report.
    stopTimer (ownerTimer);
    tellShape();
}

void StepShapeButton::tellShape()
{
    // A stored 7 lights the last button; the editor only ever hears a real shape.
    if (onStepShapeChanged)
        onStepShapeChanged (step, QoStepShapePaths::clampIndex (getCurrentIndex()));
}
