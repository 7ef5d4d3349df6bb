/*
 * Draws a two-dimensional LFO's figure over a crosshair, with a marker at the engine's current
 * output. Both are read from the unit's record in the shared mod data. A one-second show timer
 * checks whether the panel is showing and enabled, and starts or stops a faster marker timer to
 * match. resized sets figureBounds, figureInset and markerSize, which the figure and marker paths
 * both depend on. This means resized must run before either path is meaningful. A disabled panel
 * or a missing record clears both paths.
 */
#include "panels/mod/TwodLfoDispPanel.h"

namespace
{
// The show check is slow because it only decides whether the marker timer should run at all.
constexpr int showPollMs = 1000;
constexpr int markerPollMs = 60;

// Engine outputs are -1 .. +1; a damaged value must not throw the marker off the display.
float bipolar (float v) { return std::isfinite (v) ? juce::jlimit (-1.0f, 1.0f, v) : 0.0f; }

// Shape and Size are read as 0 .. 1; a non-finite value falls back to 0.
float unitValue (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f; }
} // namespace

TwodLfoDispPanel::TwodLfoDispPanel (ModDataHandler& data, int index) : modData (data), unitIndex (index)
{
    frameShape.setFill (colorTheme->displayBgColor);
    crossShape.setFill (juce::Colour (0xff555555));
    figureShape.setFill (colorTheme->twodLfoColor.brighter (0.1f));
    marker.setFill (juce::Colour (0xffd0d0d0));
    for (auto* d : { &frameShape, &crossShape, &figureShape, &marker })
    {
        d->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (d);
    }
    setInterceptsMouseClicks (false, false);
    // Only the show timer starts here; its first tick decides whether the marker timer runs.
    startTimer (showTimer, showPollMs);
}

TwodLfoDispPanel::~TwodLfoDispPanel()
{
    stopTimer (markerTimer);
    stopTimer (showTimer);
}

const TwodLfoData* TwodLfoDispPanel::record() const
{
    // An index outside the data gives no record, and the figure and marker are then drawn empty.
    if (unitIndex < 0 || unitIndex >= (int) modData.twodLfoData.size())
        return nullptr;
    return &modData.twodLfoData[(size_t) unitIndex];
}

void TwodLfoDispPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void TwodLfoDispPanel::resized()
{
    const auto b = getLocalBounds().toFloat();
    const juce::Rectangle<float> frame (b.getX() + 1.0f, b.getY() + 1.0f, juce::jmax (b.getWidth() - 2.0f, 0.0f), juce::jmax (b.getHeight() - 2.0f, 0.0f));
    juce::Path framePath;
    framePath.addRoundedRectangle (frame, 2.0f);
    frameShape.setPath (framePath);

    // At a height of 100, m = 5: the figure area is inset 5 on each side and the marker is 10 by
    // 10. From a height of 400 on, m stays at 20. Below a height of 20, the figure simply fills
    // the frame.
    if (b.getHeight() >= 20.0f)
    {
        const float m = juce::jmin (0.05f * b.getHeight(), 20.0f);
        figureBounds = { b.getX() + m, b.getY() + m, juce::jmax (b.getWidth() - 2.0f * m, 0.0f), juce::jmax (b.getHeight() - 2.0f * m, 0.0f) };
        markerSize = { 2.0f * m, 2.0f * m };
        figureInset = m;
    }
    else
    {
        figureBounds = frame;
        markerSize = { 2.0f, 2.0f };
        figureInset = 1.0f;
    }

    juce::Path cross;
    // The horizontal line is 1 pixel thick and the vertical one 0.5, each centred on the figure
    // area.
    cross.addRectangle (figureBounds.getX(), figureBounds.getCentreY() - 0.5f, figureBounds.getWidth(), 1.0f);
    cross.addRectangle (figureBounds.getCentreX() - 0.25f, figureBounds.getY(), 0.5f, figureBounds.getHeight());
    crossShape.setPath (cross);
    // The figure depends on figureBounds and figureInset, so it is rebuilt whenever they change.
    updateBaseShapePath();
}

void TwodLfoDispPanel::updateBaseShapePath()
{
    const auto* r = record();
    juce::Path figure;
    if (isEnabled() && r != nullptr)
    {
        // A stored figure id outside the six figures draws nothing.
        shapeHelper->createShapePath (figure, r->figure.load(), figureBounds, figureInset, unitValue (r->shape.value), unitValue (r->size.value));
        // The stroke grows with height from 50 on: a height of 80 gives 1.6, and from a height of
        // 100 it stays at 2.
        figureStroke = figureBounds.getHeight() >= 50.0f ? juce::jmin (0.02f * figureBounds.getHeight(), 2.0f) : 1.0f;
        juce::Path outline;
        juce::PathStrokeType (figureStroke).createStrokedPath (outline, figure);
        figure = outline;
    }
    figureShape.setPath (figure);
}

void TwodLfoDispPanel::updateCirclePath()
{
    const auto* r = record();
    juce::Path dot;
    if (isEnabled() && r != nullptr)
    {
        const float dx = bipolar (r->dispX), dy = bipolar (r->dispY);
        // figureInset doubles as the figure area's left and top offset, since local bounds start
        // at 0. With a width of 90, an inset of 5 and a marker of 10, dx = 0 gives x = 45, which
        // puts the centre at 50. The y term is flipped, so dy = +1 lands at the top edge.
        const float x = 0.5f * figureBounds.getWidth() * (1.0f + dx) + figureInset - markerSize.x * 0.5f;
        const float y = (1.0f - (1.0f + dy) * 0.5f) * figureBounds.getHeight() + figureInset - markerSize.y * 0.5f;
        dot.addEllipse (x, y, markerSize.x, markerSize.y);
    }
    marker.setPath (dot);
}

void TwodLfoDispPanel::enablementChanged()
{
    // The timers are settled first, then the figure and marker are redrawn or cleared to match the
    // new enabled state.
    handleDispTimer();
    updateBaseShapePath();
    updateCirclePath();
}

void TwodLfoDispPanel::timerCallback (int timerId)
{
    if (timerId == markerTimer)
    {
        updateCirclePath();
        return;
    }
    // While the panel is hidden or disabled, the marker timer stops, so no polling happens then.
    if (isShowing() && isEnabled())
    {
        if (! isTimerRunning (markerTimer))
            startTimer (markerTimer, markerPollMs);
    }
    else
        stopTimer (markerTimer);
}

void TwodLfoDispPanel::handleDispTimer()
{
    // Runs the show check at once instead of waiting up to a second, and restarts the show timer
    // if it had been stopped.
    timerCallback (showTimer);
    if (! isTimerRunning (showTimer))
        startTimer (showTimer, showPollMs);
}
