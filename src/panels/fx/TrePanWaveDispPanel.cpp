/*
 * Draws two cycles of the tremolo-pan modulation wave. At construction, four wave functions are
 * sampled into lookup tables. readRecord clamps the unit's shared record into a Shape, and
 * createWavePath turns that Shape into two paths through buildCurve, which paint then strokes. A
 * MultiTimer drives updates: the poll timer compares the record with the shape last drawn, the
 * rebuild timer marks the paths dirty and repaints, a one-shot timer adds a delayed repaint, and a
 * slow supervisor rechecks visibility. updatePolling starts and stops these timers from
 * visibility, enablement and the owner's minimised state; paint rebuilds the paths only while
 * pathDirty is set.
 */
#include "panels/fx/TrePanWaveDispPanel.h"

#include "data/FxDataHandler.h"
#include "widgets/rack/QoRackUnitPanelBase.h"

#include <cmath>

namespace
{
// std::fmod keeps the sign of its argument, so this is a 0..1 fraction only for a >= 0, which
// every caller here passes; 1.0 gives 0.
float frac (float a) { return std::fmod (a, 1.0f); }

// 0..1, and the bottom for anything not finite.
float unitOrFloor (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f; }

// The four waves over one cycle, -1 to 1; the ramps jump one table step (1/127) in.
constexpr float rampStep = 0.9921259880065918f;
// Shifted by half a cycle and negated, the sine starts at 0 and rises: x = 0.25 gives 1 and x =
// 0.75 gives -1.
float sine (float x) { return -std::sin ((x - 0.5f) * 6.2831855f); }
// -1 at x = 0 and x = 1, 1 at x = 0.5; x = 0.25 gives 0.
float triangle (float x) { return 1.0f - 4.0f * std::abs (frac (x) - 0.5f); }
// x = 0 gives 1 - 2 × 0.992, about -0.98; at x = 1/127 the sum reaches 1 and wraps to 0, giving 1,
// and from there the ramp falls.
float fallingRamp (float x) { return 1.0f - 2.0f * frac (x + rampStep); }
// Rises from about -0.98 at x = 0 to 1 at x = rampStep, where the argument reaches 1 and wraps,
// then drops back over the last step.
float risingRamp (float x) { return 1.0f - 2.0f * frac (1.0f + rampStep - x); }
} // namespace

TrePanWaveDispPanel::TrePanWaveDispPanel (const QoRackUnitPanelBase& ownerPanel, FxDataHandler& data)
    : background (colorTheme->displayBgColor), fxData (data), owner (ownerPanel)
{
    // Table i holds wave i in this order, so this order is the mapping for the record's waveIndex.
    const std::array<float (*) (float), numWaves> waves { sine, triangle, fallingRamp, risingRamp };
    for (size_t i = 0; i < tables.size(); ++i)
        tables[i].initialise (waves[i], 0.0f, 1.0f, (size_t) numPoints);
    // Clicks fall through the display to whatever lies beneath it.
    setInterceptsMouseClicks (false, false);
}

TrePanWaveDispPanel::~TrePanWaveDispPanel() = default;

// The index is clamped, so any int picks a table: -2 gives table 0 and 9 gives table 3.
float TrePanWaveDispPanel::waveAt (int index, float x) const { return tables[(size_t) juce::jlimit (0, numWaves - 1, index)](x); }

TrePanWaveDispPanel::Shape TrePanWaveDispPanel::readRecord() const
{
    const auto& r = fxData.trePanData;
    // Each value is clamped as it is read: a waveIndex of 7 picks table 3, and a NaN depth reads
    // as 0.
    return { juce::jlimit (0, numWaves - 1, (int) r.waveIndex.load()), unitOrFloor (r.depth.value.load()), unitOrFloor (r.shape.value.load()),
             unitOrFloor (r.startPhase.value.load()), unitOrFloor (r.lrOffset.value.load()) };
}

// Minimising the owner changes neither the display's own visibility nor its enablement, so it is
// checked separately.
bool TrePanWaveDispPanel::isLive() const { return isShowing() && isEnabled() && ! owner.isMinimised(); }

void TrePanWaveDispPanel::updatePolling()
{
    if (! isShowing())
    {
        // Hidden: every timer stops, the supervisor included, until the watcher or a hierarchy
        // change calls this again.
        for (auto id : { pollTimer, rebuildTimer, repaintTimer, superviseTimer })
            stopTimer (id);
        return;
    }
    // While showing, the supervisor catches a minimise, which changes no visibility.
    if (! isTimerRunning (superviseTimer))
        startTimer (superviseTimer, superviseMs);
    // Only the poll and rebuild timers follow liveness; the repaint timer is one-shot and is left
    // to run out.
    const auto live = isLive();
    for (auto id : { pollTimer, rebuildTimer })
    {
        if (live && ! isTimerRunning (id))
            startTimer (id, pollMs);
        else if (! live && isTimerRunning (id))
            stopTimer (id);
    }
}

void TrePanWaveDispPanel::parentHierarchyChanged()
{
    // An unseen display drops its curves and marks them dirty, so the next paint rebuilds them
    // from the current record rather than showing stale ones.
    if (! isLive())
    {
        startCurve.clear();
        offsetCurve.clear();
        pathDirty = true;
    }
    updatePolling();
}

void TrePanWaveDispPanel::enablementChanged()
{
    // Disabling keeps the curves but paint skips them; enabling forces a rebuild from the record.
    pathDirty = true;
    updatePolling();
    repaint();
}

void TrePanWaveDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Leaves 2 px at each side and 12% of the height above and below: 200 × 50 gives x 2, y 6, 196
    // × 38.
    drawing = { 2.0f, 0.12f * h, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 0.24f * h, 0.0f) };
    pathDirty = true;
}

void TrePanWaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
    if (pathDirty)
        createWavePath();
    // The offset curve is stroked first, so the start curve lies over it.
    if (isEnabled())
    {
        g.setColour (juce::Colour (0xff909090));
        if (! offsetCurve.isEmpty())
            g.strokePath (offsetCurve, juce::PathStrokeType (1.0f));
        g.setColour (juce::Colour (0xffe0e0e0));
        if (! startCurve.isEmpty())
            g.strokePath (startCurve, juce::PathStrokeType (1.0f));
    }
    // Cleared even while disabled, so enablementChanged must set it again to get a rebuild.
    pathDirty = false;
}

void TrePanWaveDispPanel::createWavePath()
{
    if (! isEnabled())
        return;
    // shown is updated before any early return, so the poll timer compares against what was last
    // read.
    shown = readRecord();
    const auto w = juce::jmax (drawing.getWidth() - 2.0f, 0.0f);
    if (w <= 0.0f)
        return;
    const auto h = juce::jmax (drawing.getHeight() - 2.0f, 0.0f);
    // Depth insets the box evenly towards the middle: with h = 36, depth 1 gives no inset and
    // depth 0.5 gives 9 px top and bottom; the 0.01 floor keeps some height at depth 0.
    const auto inset = (1.0f - juce::jmax (shown.depth, 0.01f)) * 0.5f * h;
    const juce::Rectangle<float> fit { drawing.getX() + 1.0f, drawing.getY() + 1.0f + inset, w, juce::jmax (h - 2.0f * inset, 0.0f) };
    // Holding bend below 1 keeps the shaping divisor in buildCurve positive.
    const auto bend = 0.99f * shown.shape;
    // start + offset may exceed 1; frac in buildCurve wraps it.
    buildCurve (offsetCurve, shown.start + shown.offset, bend, fit);
    buildCurve (startCurve, shown.start, bend, fit);
}

void TrePanWaveDispPanel::buildCurve (juce::Path& curve, float phaseOffset, float bend, juce::Rectangle<float> fit) const
{
    // Built locally and swapped in only after a successful fit, so a failed fit leaves the
    // previous curve in place.
    juce::Path path;
    path.preallocateSpace (640);
    const auto& table = tables[(size_t) shown.wave];
    for (int j = 0; j < numPoints; ++j)
    {
        // t steps from 0 to about 1 over the 128 points, so 2t covers two cycles.
        const auto t = (float) j * 0.007874016f;
        const auto v = table (frac (2.0f * t + phaseOffset));
        // bend 0 leaves the wave, towards 1 it nears a square; bend stays below 1.
        const auto shaped = (1.0f + bend) * v / (1.0f - bend + 2.0f * bend * std::abs (v));
        // y is negated so that higher values go up; the scale is arbitrary because the fit below
        // rescales the path.
        const juce::Point<float> point { t * (float) getWidth(), -shaped * (float) getHeight() };
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    // A flat curve or an empty box has no scale to fit: the last curve stays.
    const auto bounds = path.getBounds();
    if (fit.isEmpty() || bounds.getWidth() <= 0.0f || bounds.getHeight() <= 0.0f)
        return;
    // The fit does not keep proportions, so the curve fills the box exactly and the depth inset
    // alone sets its height.
    path.applyTransform (path.getTransformToScaleToFit (fit, false));
    curve.swapWithPath (path);
}

void TrePanWaveDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimer:
            // exchange clears the redraw flag as it reads it, so one raise gives one rebuild.
            if (fxData.trePanData.waveChanged.exchange (false) || readRecord() != shown)
            {
                dataChanged = true;
                repaintPending = true;
                // startTimer restarts a running timer, so changes that keep arriving push this
                // repaint back.
                startTimer (repaintTimer, repaintDelayMs);
            }
            break;
        case rebuildTimer:
            // Rebuilds happen only on this tick, at most once per poll interval.
            if (std::exchange (dataChanged, false))
            {
                pathDirty = true;
                repaint();
            }
            break;
        case repaintTimer:
            // One-shot: the timer stops on its first tick.
            stopTimer (repaintTimer);
            if (std::exchange (repaintPending, false))
                repaint();
            break;
        // The supervisor catches changes no callback reports, such as the owner being minimised.
        case superviseTimer: updatePolling(); break;
        default: break;
    }
}
