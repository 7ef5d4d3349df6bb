/*
 * Shows the tilt equaliser's response with a circle marking the record's centre and tilt, and
 * turns presses and drags into new values. Mouse events only store the pointer and trigger an
 * async update, so a burst of drags yields one onPositionChosen call with the latest position. The
 * circle moves only when drawPosCircle runs again: on a curve rebuild, a hover change or a
 * release.
 */
#include "panels/fx/TiltEqDispPanel.h"

#include "data/fx/FilterEqRecords.h"

#include <cmath>

namespace
{
float finiteOrZero (float v) { return std::isfinite (v) ? v : 0.0f; }
} // namespace

// +-12.9 dB fill 0.05 .. 0.95 of the height.
const EqResponseDisplay::Style TiltEqDispPanel::displayStyle { 4.0f, 0xff3a3a3a, 0xff3a3a3a, 0xff3c3c3c, false, true, 0.95, 12.9, 0.03488372 };

TiltEqDispPanel::TiltEqDispPanel (const QoRackUnitPanelBase& ownerPanel, TiltEqData& data)
    : EqResponseDisplay (displayStyle, ownerPanel, { data.response, data.responseLock, data.responseChanged }), record (data)
{
    circle.setFill (juce::Colour (0xfffaca55));
    circle.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (circle);
}

// Cancels any pending update, so no callback runs on a destroyed panel.
TiltEqDispPanel::~TiltEqDispPanel() { cancelPendingUpdate(); }

void TiltEqDispPanel::resized()
{
    // A display 200 high gets a circle 30 across.
    const auto side = 0.15f * (float) getHeight();
    circleBox = { 0.0f, 0.0f, side, side };
    EqResponseDisplay::resized();
}

void TiltEqDispPanel::enablementChanged()
{
    EqResponseDisplay::enablementChanged();
    circle.setVisible (isEnabled());
}

void TiltEqDispPanel::drawPosCircle()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto centre = finiteOrZero (record.centre.value.load()), tilt = finiteOrZero (record.tilt.value.load());
    // In a 400 by 200 display with a 30-wide circle, centre 0.5 and tilt 0.75 put the box at (185,
    // 35).
    circleBox.setPosition (centre * w - 0.5f * circleBox.getWidth(), (1.0f - tilt) * h - 0.5f * circleBox.getHeight());
    juce::Path disc;
    // Only the drawn disc is kept inside the bounds; circleBox stays where the values put it and
    // serves the hover test.
    disc.addEllipse (circleBox.constrainedWithin (getLocalBounds().toFloat()));
    if (! isMouseButtonDown() && ! hover)
    {
        juce::Path ring;
        juce::PathStrokeType (lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (ring, disc);
        disc = ring;
    }
    circle.setPath (disc);
}

void TiltEqDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto over = circleBox.contains (e.position);
    if (over != hover)
    {
        hover = over;
        drawPosCircle();
    }
}

void TiltEqDispPanel::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    drawPosCircle();
}

void TiltEqDispPanel::mouseDown (const juce::MouseEvent& e)
{
    pointer = e.position;
    triggerAsyncUpdate();
}

void TiltEqDispPanel::mouseDrag (const juce::MouseEvent& e) { mouseDown (e); }

void TiltEqDispPanel::mouseUp (const juce::MouseEvent&) { drawPosCircle(); }

void TiltEqDispPanel::handleAsyncUpdate()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    if (w <= 0.0f || h <= 0.0f || onPositionChosen == nullptr)
        return;
    // Pointer (100, 50) in a 400 by 200 display gives centre 0.25 and tilt 0.75; positions outside
    // the display clamp to 0 .. 1.
    onPositionChosen (juce::jlimit (0.0f, 1.0f, pointer.x / w), 1.0f - juce::jlimit (0.0f, 1.0f, pointer.y / h));
}
