/*
 * Draws a modulation unit's output as a sweeping trace. Only the 1 s watchdog starts at
 * construction. checkActivity runs on visibility, hierarchy and enablement changes; it and the
 * watchdog run the 55 ms update timer only while the panel is showing and enabled. Each update
 * calls updatePath, which reads the subclass's value, clamps it to 0 .. 1, then extends or
 * restarts the trace. resized rebuilds the frame, plot and centre-line geometry and asks for a
 * restart.
 */
#include "panels/mod/ModSweepDispPanel.h"

namespace
{
constexpr int updateMs = 55;
constexpr int watchdogMs = 1000;
const juce::Colour centreLineColour { 0xff707070 };
} // namespace

ModSweepDispPanel::ModSweepDispPanel (ModDataHandler& handler, juce::Colour unitColour)
    : modData (handler), displayColour (unitColour.brighter (0.1f)), backgroundColour (colorTheme->unitBodyColor)
{
    addAndMakeVisible (background);
    // The background composite sits behind, so the trace paints over the frame and centre line.
    background.toBack();
    addAndMakeVisible (traceDrawable);
    background.setInterceptsMouseClicks (false, false);
    traceDrawable.setInterceptsMouseClicks (false, false);
    // Stays clear until the first live update gives it a fill.
    traceDrawable.setFill (juce::Colours::transparentBlack);
    startTimer (watchdogTimer, watchdogMs);
}

ModSweepDispPanel::~ModSweepDispPanel()
{
    stopTimer (updateTimer);
    stopTimer (watchdogTimer);
    // A composite deletes its children, and these are members.
    background.removeAllChildren();
}

void ModSweepDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    frameRect = { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) };
    framePath.clear();
    framePath.addRoundedRectangle (frameRect, 2.0f);

    // The plot keeps margins of 2% of the width and 12% of the height, each at least 1 pixel.
    const float mx = juce::jmax (0.02f * w, 1.0f), my = juce::jmax (0.12f * h, 1.0f);
    plotRect = { mx, my, juce::jmax (w - 2.0f * mx, 0.0f), juce::jmax (h - 2.0f * my, 0.0f) };

    centreLinePath.clear();
    // A 1-pixel band centred on the frame: at height 100 (frame y 1, height 98) it spans y 49.5 ..
    // 50.5.
    centreLinePath.addRectangle (frameRect.getX(), frameRect.getY() - 0.5f + frameRect.getHeight() * 0.5f,
                                 frameRect.getWidth(), 1.0f);

    updatePath();
    // Set after this updatePath, so the restart happens at the next timer update.
    restartRequested = true;
    updateBgPath();
}

void ModSweepDispPanel::updateBgPath()
{
    // Children are removed and re-added on each call, so the composite holds just the frame and
    // the centre line.
    background.removeAllChildren();
    if (! framePath.isEmpty())
    {
        const bool bipolar = unitIsBipolar();
        auto frame = framePath;
        if (bipolar)
            frame.addPath (centreLinePath);
        frameDrawable.setFill (colorTheme->displayBgColor);
        frameDrawable.setPath (frame);
        centreLineDrawable.setFill (centreLineColour);
        centreLineDrawable.setPath (bipolar ? centreLinePath : juce::Path());
    }
    background.addAndMakeVisible (frameDrawable);
    background.addAndMakeVisible (centreLineDrawable);
}

void ModSweepDispPanel::updatePath()
{
    // A change in the bipolar state redraws the background. lastBipolar starts false, so a unit
    // that is bipolar from the start redraws at its first update.
    if (const bool bipolar = unitIsBipolar(); bipolar != lastBipolar)
    {
        updateBgPath();
        lastBipolar = bipolar;
    }

    float value = 0.0f;
    // A broken value keeps the trace where it is rather than reach the path.
    if (readNewValue (value) && std::isfinite (value))
    {
        // live stays false until the first finite new value; until then no trace is drawn.
        live = true;
        currentValue = juce::jlimit (0.0f, 1.0f, value);
    }

    if (restartRequested)
    {
        // 2.0 plus the step exceeds 0.99, so extendTrace restarts at the left edge.
        sweepPosition = 2.0f;
        restartRequested = false;
    }

    if (! live)
        return;

    extendTrace();
    juce::Path outline;
    // The trace is stroked 1.5 pixels wide into an outline that the drawable fills.
    juce::PathStrokeType (1.5f).createStrokedPath (outline, tracePath);
    traceDrawable.setFill (displayColour.brighter (0.1f));
    traceDrawable.setPath (outline);
}

void ModSweepDispPanel::extendTrace()
{
    sweepPosition += sweepStep;
    // Value 1 maps to the plot's top and 0 to its bottom: with plot y 12 and height 76, a value of
    // 0.25 gives y 69.
    const float y = plotRect.getY() + (1.0f - currentValue) * plotRect.getHeight();
    // From 0, the position is n/128 after n steps. The 127th step (0.992) passes 0.99, clears the
    // path and starts again at the left edge, so each sweep draws 126 segments.
    if (sweepPosition > 0.99f)
    {
        sweepPosition = 0.0f;
        tracePath.clear();
        tracePath.startNewSubPath (plotRect.getX(), y);
    }
    else
    {
        tracePath.lineTo (plotRect.getX() + sweepPosition * plotRect.getWidth(), y);
    }
}

void ModSweepDispPanel::checkActivity()
{
    active = isShowing() && isEnabled();
    traceDrawable.setVisible (active);
    if (active)
    {
        if (! isTimerRunning (updateTimer))
        {
            startTimer (updateTimer, updateMs);
            // The first update after becoming active restarts the sweep at the left edge.
            sweepPosition = 1.1f;
        }
        // The watchdog is stopped only in the destructor, so this restarts it only if it is not
        // running.
        if (! isTimerRunning (watchdogTimer))
            startTimer (watchdogTimer, watchdogMs);
    }
    else
    {
        // Polling stops and the trace hides; the watchdog keeps running and notices when the panel
        // shows again.
        stopTimer (updateTimer);
    }
}

void ModSweepDispPanel::timerCallback (int timerId)
{
    if (timerId == updateTimer)
    {
        updatePath();
    }
    else if (timerId == watchdogTimer)
    {
        // Same check as checkActivity, but restarting the update timer here keeps the sweep
        // position.
        active = isShowing() && isEnabled();
        traceDrawable.setVisible (active);
        if (active && ! isTimerRunning (updateTimer))
            startTimer (updateTimer, updateMs);
        else if (! active)
            stopTimer (updateTimer);
    }
}

void ModSweepDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}
