/*
 * Draws the SVF's response curve and cutoff/resonance handle, and turns presses on the display
 * into cutoff and resonance values for the parent Filter_SvfPanel. A supervisor timer starts the
 * poll and redraw timers only while the display is showing and enabled. The poll timer copies the
 * coefficients from FilterEngineData when its changed flag is set, and the redraw timer rebuilds
 * the paths when redrawPending is set. Mouse drags are coalesced through the AsyncUpdater into one
 * setCfReso per message-loop pass, bracketed by the parent's gesture calls.
 */
#include "panels/filter/Filter_SvfDispPanel.h"

#include "data/FilterEngineData.h"
#include "panels/filter/Filter_SvfPanel.h"
#include "panels/filter/ResponseLevel.h"

#include <cmath>

namespace
{
// Polling and redrawing run every 40 ms. The supervisor checks visibility every 600 ms, so a newly
// shown display may wait up to 600 ms before polling starts.
constexpr int pollMs = 40, superviseMs = 600, firstTakeMs = 500;
constexpr double displayRate = 44100.0;
// 1/79 spaces 80 points from 0 to 1, both for the x positions and for the frequency exponent.
constexpr float step = 0.0126582f; // 1 / 79
constexpr size_t numCoefs = 6;

// A biquad fit to draw: a non-zero a0 and finite values, else every magnitude lies on the floor.
bool isDrawable (const std::vector<float>& c)
{
    for (size_t i = 0; i < numCoefs; ++i)
        if (! std::isfinite (c[i]))
            return false;
    // The JUCE Coefficients constructor divides by a0 (c[3]), so a zero there is refused.
    return c[3] != 0.0f;
}
} // namespace

Filter_SvfDispPanel::Filter_SvfDispPanel (FilterEngineData& engineData) : data (engineData)
{
    curve.setFill (juce::Colour (0xffdddddd).brighter (0.3f));
    handle.setFill (juce::Colour (0xfffaca55));
    addAndMakeVisible (curve);
    addAndMakeVisible (handle);
    // Presses land on the display, never on its drawings.
    curve.setInterceptsMouseClicks (false, false);
    handle.setInterceptsMouseClicks (false, false);

    // Only the supervisor runs from the start; it starts the other two timers.
    startTimer (superviseTimer, superviseMs);
    juce::Component::SafePointer<Filter_SvfDispPanel> safeThis (this);
    // A one-off fetch gives the display a curve even before the supervisor starts polling. The
    // SafePointer skips the fetch if the panel was deleted in the meantime.
    juce::Timer::callAfterDelay (firstTakeMs, [safeThis]
    {
        if (safeThis != nullptr)
            safeThis->takeCoefficients();
    });
}

Filter_SvfDispPanel::~Filter_SvfDispPanel()
{
    // A pending async update would call into the parent after this object is gone, so it is
    // cancelled.
    cancelPendingUpdate();
    stopTimer (pollTimer);
    stopTimer (redrawTimer);
    stopTimer (superviseTimer);
}

void Filter_SvfDispPanel::forceToRepaint()
{
    // Nothing is drawn here; the next redraw tick rebuilds the paths, and only while the redraw
    // timer runs.
    redrawPending = true;
}

void Filter_SvfDispPanel::takeCoefficients()
{
    // The changed flag is cleared on each copy, so the poll timer takes a new set only when the
    // engine sets the flag again.
    coefs = data.svfDispCoefs;
    data.svfDispChanged = false;
    redrawPending = true;
}

void Filter_SvfDispPanel::timerCallback (int timerId)
{
    if (timerId == superviseTimer)
    {
        // Timers are started or stopped only when their state differs, so an already running timer
        // keeps its phase.
        const bool live = isShowing() && isEnabled();
        for (int id : { pollTimer, redrawTimer })
        {
            if (live && ! isTimerRunning (id))
                startTimer (id, pollMs);
            else if (! live && isTimerRunning (id))
                stopTimer (id);
        }
    }
    else if (timerId == pollTimer)
    {
        if (data.svfDispChanged)
            takeCoefficients();
    }
    else if (redrawPending)
    {
        // This branch serves the redraw timer. The flag is cleared before rebuilding, so a request
        // made during the rebuild still triggers the next tick.
        redrawPending = false;
        createPath();
    }
}

void Filter_SvfDispPanel::createPath()
{
    // Until the engine has published six coefficients, the old curve and handle stay as they are.
    if (coefs.size() < numCoefs)
        return;

    frequencies.clear();
    frequencies.push_back (10.0);
    // Point l lies at 10 * 2000^(l/79) Hz, since the constants are ln 2000 and ln 10. So l = 0
    // gives 10 Hz, l = 79 gives 20 kHz, and l = 39 gives about 434 Hz.
    for (int l = 1; l < numPoints; ++l)
        frequencies.push_back ((float) std::exp ((double) ((float) l * step) * 7.600902459542081 + 2.302585092994046));

    // Zeroed first, so an undrawable set leaves every point at the level for magnitude 0.
    magnitudes.assign ((size_t) numPoints, 0.0);
    if (isDrawable (coefs))
    {
        const auto set = juce::dsp::IIR::Coefficients<float>::Ptr (
            new juce::dsp::IIR::Coefficients<float> (coefs[0], coefs[1], coefs[2], coefs[3], coefs[4], coefs[5]));
        set->getMagnitudeForFrequencyArray (frequencies.data(), magnitudes.data(), (size_t) numPoints, displayRate);
    }

    // One pixel is kept free on each side so the stroke is not clipped at the edges.
    const float spanW = juce::jmax (w - 2.0f, 0.0f), spanH = juce::jmax (h - 2.0f, 0.0f);
    juce::Path line;
    float across = 0.0f;
    for (int i = 0; i < numPoints; ++i)
    {
        // x grows by spanW/79 per point. y is the ResponseLevel of the magnitude scaled by 1.2
        // times the height.
        const juce::Point<float> p (across * spanW, ResponseLevel::of ((float) magnitudes[(size_t) i]) * 1.2f * spanH);
        if (i == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
        across += step;
    }

    juce::Path stroked;
    juce::PathStrokeType (thickness).createStrokedPath (stroked, line);
    curve.setPath (stroked.createPathWithRoundedCorners (16.0f));
    drawPosCircle();
}

void Filter_SvfDispPanel::drawPosCircle()
{
    if (w <= 0.0f || h <= 0.0f)
        return;

    const float cutoff = data.svfCutoff.value, reso = data.svfReso.value;
    // The handle is centred on (cutoff * w, (1 - reso) * h). For example, w = 400, h = 200,
    // diameter 20, cutoff 0.5 and reso 0.25 put the corner at (190, 140).
    handleCorner = { cutoff * w - diameter / 2.0f, (1.0f - reso) * h - diameter / 2.0f };

    // Only the drawn square is clamped inside the display; handleCorner keeps the unclamped value,
    // which mouseMove tests against.
    const juce::Rectangle<float> square (juce::jlimit (0.0f, juce::jmax (w - diameter, 0.0f), handleCorner.x),
                                         juce::jlimit (0.0f, juce::jmax (h - diameter, 0.0f), handleCorner.y),
                                         juce::jmin (diameter, w), juce::jmin (diameter, h));
    juce::Path circle;
    circle.addEllipse (square);
    // The handle is filled while pressed or hovered, and drawn as a ring otherwise.
    if (isMouseButtonDown() || hovering)
    {
        handle.setPath (circle);
        return;
    }
    juce::Path ring;
    juce::PathStrokeType (thickness).createStrokedPath (ring, circle);
    handle.setPath (ring);
}

std::pair<float, float> Filter_SvfDispPanel::cutoffResoAt (juce::Point<float> p) const
{
    // Positions outside the display clamp to the ends. For example, w = 400, h = 200 and p = (100,
    // 50) give cutoff 0.25 and reso 0.75, and any p.y below the bottom gives reso 0.
    return { juce::jlimit (0.0f, 1.0f, p.x / w), 1.0f - juce::jlimit (0.0f, 1.0f, p.y / h) };
}

void Filter_SvfDispPanel::mouseDown (const juce::MouseEvent& e)
{
    if (auto* panel = findParentComponentOfClass<Filter_SvfPanel>())
        panel->beginCfResoGesture();
    // A plain click sets the values at once, like the first step of a drag.
    mouseDrag (e);
}

void Filter_SvfDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    // Only the latest position is kept, so several drags before the async callback produce one
    // parameter update.
    lastPress = e.position;
    triggerAsyncUpdate();
}

void Filter_SvfDispPanel::handleAsyncUpdate()
{
    // Without a size the division in cutoffResoAt would not give usable values, so nothing is
    // sent.
    if (w <= 0.0f || h <= 0.0f)
        return;
    if (auto* panel = findParentComponentOfClass<Filter_SvfPanel>())
        panel->setCfReso (cutoffResoAt (lastPress));
}

void Filter_SvfDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool over = e.position.x >= handleCorner.x && e.position.x < handleCorner.x + diameter
                      && e.position.y >= handleCorner.y && e.position.y < handleCorner.y + diameter;
    // The handle is redrawn only when hovering flips, not on every mouse move.
    if (over == hovering)
        return;
    hovering = over;
    drawPosCircle();
}

void Filter_SvfDispPanel::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    drawPosCircle();
}

void Filter_SvfDispPanel::mouseUp (const juce::MouseEvent&)
{
    // The last position lands inside the gesture.
    handleUpdateNowIfNeeded();
    if (auto* panel = findParentComponentOfClass<Filter_SvfPanel>())
        panel->endCfResoGesture();
    drawPosCircle();
}

void Filter_SvfDispPanel::enablementChanged()
{
    const bool on = isEnabled();
    curve.setVisible (on);
    handle.setVisible (on);
}

void Filter_SvfDispPanel::resized()
{
    w = (float) getWidth();
    h = (float) getHeight();
    // Below about 142.9 px the stroke is 1 px. Above that it is 0.7% of the height (1.0 at the
    // threshold) and stops at 1.5 from about 214 px.
    thickness = h >= 142.857f ? juce::jmin (0.007f * h, 1.5f) : 1.0f;
    diameter = 0.1f * h;
    // The handle position is reset to the origin until the next redraw, which redrawPending
    // schedules.
    handleCorner = {};
    redrawPending = true;
}
