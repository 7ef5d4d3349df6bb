/*
 * Draws the XY unit's pad and turns presses and drags into picked positions. There are two
 * markers, one at the unit's stored X and Y and one at the engine's output. Both map 0 .. 1 onto
 * the full pad, with y pointing up. A one-second show timer tracks whether the pad is showing and
 * enabled, and starts or stops a 60 ms timer that polls the output. Mouse presses and drags only
 * store the position; an async update later hands it to onPositionPicked. Hover and press state
 * decide whether the set marker is drawn filled or as a ring.
 */
#include "panels/mod/XyDispPanel.h"

namespace
{
constexpr int showPollMs = 1000;
constexpr int pathPollMs = 60;
// Each marker's diameter is this share of the pad height: 16 pixels on a 100-pixel pad.
constexpr float markerShare = 0.16f;

// Stored and engine values are read as they are; a damaged one must not move a path off the pad.
float unitValue (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.5f; }
} // namespace

XyDispPanel::XyDispPanel (ModDataHandler& data, int index) : modData (data), unitIndex (index), baseColour (colorTheme->xyColor.brighter (0.1f))
{
    frameShape.setFill (colorTheme->displayBgColor);
    crossShape.setFill (juce::Colour (0xff505050));
    outMarker.setFill (baseColour.darker (2.0f));
    setMarker.setFill (baseColour);
    for (auto* d : { &frameShape, &crossShape, &outMarker, &setMarker })
    {
        d->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (d);
    }
    // Only the show timer starts here; it starts the path timer once the pad is showing and
    // enabled.
    startTimer (showTimer, showPollMs);
}

XyDispPanel::~XyDispPanel()
{
    // Drops a queued pick so that no callback can run after destruction.
    cancelPendingUpdate();
    stopTimer (pathTimer);
    stopTimer (showTimer);
}

const XyData* XyDispPanel::record() const
{
    if (unitIndex < 0 || unitIndex >= (int) modData.xyData.size())
        return nullptr;
    return &modData.xyData[(size_t) unitIndex];
}

void XyDispPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->unitBodyColor); }

void XyDispPanel::resized()
{
    const auto b = getLocalBounds().toFloat();
    const juce::Rectangle<float> inner (b.getX() + 1.0f, b.getY() + 1.0f, juce::jmax (b.getWidth() - 2.0f, 0.0f), juce::jmax (b.getHeight() - 2.0f, 0.0f));
    framePath.clear();
    framePath.addRoundedRectangle (inner, 2.0f);
    setMarkerSize = outMarkerSize = { markerShare * b.getHeight(), markerShare * b.getHeight() };

    crossPath.clear();
    crossPath.addRectangle (inner.getX(), inner.getCentreY() - 0.5f, inner.getWidth(), 1.0f);
    crossPath.addRectangle (inner.getCentreX() - 0.25f, inner.getY(), 0.5f, inner.getHeight());

    // The output marker must follow the new size even if the output has not moved, so a redraw is
    // forced.
    outPathDirty = true;
    updatePath();
    updateBgPath();
    drawPosCircle();
}

void XyDispPanel::updateBgPath()
{
    // Both paths are cleared together when the frame path is empty.
    frameShape.setPath (framePath.isEmpty() ? juce::Path() : framePath);
    crossShape.setPath (framePath.isEmpty() ? juce::Path() : crossPath);
}

juce::Path XyDispPanel::markerAt (juce::Point<float> topLeft, juce::Point<float> size) const
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // With w = 100, a size of 16 and topLeft.x = 92, x is clamped to 84 so that the ellipse stays
    // on the pad.
    const float x = juce::jlimit (0.0f, juce::jmax (w - size.x, 0.0f), topLeft.x);
    const float y = juce::jlimit (0.0f, juce::jmax (h - size.y, 0.0f), topLeft.y);
    juce::Path p;
    p.addEllipse (x, y, juce::jmin (w, size.x), juce::jmin (h, size.y));
    return p;
}

void XyDispPanel::drawPosCircle()
{
    const auto* r = record();
    // When the pad has no size, is disabled or has no record, the previous set marker path is
    // kept.
    if (getWidth() <= 0 || getHeight() <= 0 || ! isEnabled() || r == nullptr)
        return;
    const float w = (float) getWidth(), h = (float) getHeight();
    const float x = unitValue (r->x.value), y = unitValue (r->y.value);
    // Example: x = 0.25, y = 0.75 on a 100 by 100 pad with 16-pixel markers gives a top-left of
    // (17, 17), which puts the centre at (25, 25).
    setMarkerPos = { x * w - setMarkerSize.x * 0.5f, (1.0f - y) * h - setMarkerSize.y * 0.5f };

    auto marker = markerAt (setMarkerPos, setMarkerSize);
    // The marker is drawn filled while pressed or hovered, and as a 1-pixel ring otherwise.
    if (! isMouseButtonDown() && ! hoveringSetMarker)
    {
        juce::Path ring;
        juce::PathStrokeType (1.0f).createStrokedPath (ring, marker);
        marker = ring;
    }
    setMarker.setPath (marker);
}

void XyDispPanel::updatePath()
{
    const auto* r = record();
    if (r == nullptr)
        return;
    const juce::Point<float> out (unitValue (r->dispX), unitValue (r->dispY));
    // The output marker is rebuilt only when the output has moved or a resize marked it dirty.
    if (out != lastOutPos)
    {
        outPathDirty = true;
        lastOutPos = out;
    }
    else if (! outPathDirty)
        return;
    outPathDirty = false;
    const float w = (float) getWidth(), h = (float) getHeight();
    const juce::Point<float> topLeft (out.x * w - outMarkerSize.x * 0.5f, (1.0f - out.y) * h - outMarkerSize.y * 0.5f);
    outMarker.setPath (markerAt (topLeft, outMarkerSize));
}

void XyDispPanel::mouseDown (const juce::MouseEvent& e)
{
    mousePos = e.position;
    // Events that arrive before the update runs collapse into one pick at the latest position.
    triggerAsyncUpdate();
}

void XyDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    mousePos = e.position;
    triggerAsyncUpdate();
}

// Redraws the set marker so that it can return to a ring when the button is released.
void XyDispPanel::mouseUp (const juce::MouseEvent&) { drawPosCircle(); }

void XyDispPanel::mouseMove (const juce::MouseEvent& e)
{
    // The hover test uses the marker's square bounds at its unclamped position.
    const bool over = e.position.x >= setMarkerPos.x && e.position.x < setMarkerPos.x + setMarkerSize.x && e.position.y >= setMarkerPos.y
        && e.position.y < setMarkerPos.y + setMarkerSize.y;
    if (over != hoveringSetMarker)
    {
        hoveringSetMarker = over;
        drawPosCircle();
    }
}

void XyDispPanel::mouseExit (const juce::MouseEvent&)
{
    hoveringSetMarker = false;
    drawPosCircle();
}

void XyDispPanel::handleAsyncUpdate()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // With no size or no callback, the pick is dropped.
    if (w <= 0.0f || h <= 0.0f || onPositionPicked == nullptr)
        return;
    // The whole pad, not the inner frame: the left edge is X 0, the top edge Y 1.
    onPositionPicked (juce::jlimit (0.0f, 1.0f, mousePos.x / w), 1.0f - juce::jlimit (0.0f, 1.0f, mousePos.y / h));
}

void XyDispPanel::timerCallback (int timerId)
{
    if (timerId == showTimer)
        followShowing();
    else
        updatePath();
}

void XyDispPanel::followShowing()
{
    // The periodic check only shows or hides the output marker and its timer; the set marker
    // follows in handleDispTimer.
    displayShown = isShowing() && isEnabled();
    outMarker.setVisible (displayShown);
    if (! displayShown)
        stopTimer (pathTimer);
    else if (! isTimerRunning (pathTimer))
        startTimer (pathTimer, pathPollMs);
}

void XyDispPanel::handleDispTimer()
{
    followShowing();
    // The set marker's visibility changes only on visibility, hierarchy or enablement changes, and
    // not on the periodic check.
    setMarker.setVisible (displayShown);
    if (displayShown)
        drawPosCircle();
    if (! isTimerRunning (showTimer))
        startTimer (showTimer, showPollMs);
}
