/*
 * Draws a bar whose width follows the engine's published play position of one shaper unit. A
 * one-second check timer decides whether the panel is showing and enabled and shows or hides the
 * bar; while it is, a fast poll timer reads the position and rebuilds the bar when it moved.
 */
#include "panels/mod/shaper/ShaperPosPanel.h"

#include "data/ModDataHandler.h"

ShaperPosPanel::ShaperPosPanel (ModDataHandler& data, int index) : unitIndex (index), modData (data)
{
    barPath.setFill (juce::Colour (0xffa0a0a0));
    barPath.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (barPath);
    // Only the check timer starts here; polling begins once handleDispTimer finds the panel
    // showing and enabled.
    startTimer (checkTimer, checkIntervalMs);
}

ShaperPosPanel::~ShaperPosPanel()
{
    // Both timers are stopped so no callback can reach the panel while it is destroyed.
    stopTimer (pollTimer);
    stopTimer (checkTimer);
}

void ShaperPosPanel::handleDispTimer()
{
    active = isShowing() && isEnabled();
    if (active && ! isTimerRunning (pollTimer))
        startTimer (pollTimer, pollIntervalMs);
    else if (! active && isTimerRunning (pollTimer))
        stopTimer (pollTimer);
}

void ShaperPosPanel::timerCallback (int timerId)
{
    if (timerId == pollTimer)
    {
        updateBar();
    }
    else if (timerId == checkTimer)
    {
        handleDispTimer();
        // The bar is shown or hidden only on the check tick, even when a visibility change has
        // already started or stopped polling.
        barPath.setVisible (active);
    }
}

void ShaperPosPanel::updateBar()
{
    // Only units 0 to 3 are read from shaperData; any other index leaves the bar as it is.
    if (! juce::isPositiveAndBelow (unitIndex, 4))
        return;

    // Published by the engine once per block; a stale value only shows on the next tick.
    const float pos = juce::jlimit (0.0f, 1.0f, (float) modData.shaperData[(size_t) unitIndex].dispValue);
    // An unchanged position skips rebuilding the path.
    if (pos == lastPos)
        return;

    lastPos = pos;
    juce::Path bar;
    bar.addRectangle (barArea.withWidth (juce::jmax (pos * barArea.getWidth(), 0.0f)));
    barPath.setPath (bar);
}

void ShaperPosPanel::resized()
{
    barArea = { 1.0f, 1.0f, (float) juce::jmax (getWidth() - 2, 0), (float) juce::jmax (getHeight() - 2, 0) };
    // The next tick draws the bar in the new area.
    lastPos = -1.0f;
}

// The bar draws itself over this fill as a child component.
void ShaperPosPanel::paint (juce::Graphics& g) { g.fillAll (colorTheme->displayBgColor); }
