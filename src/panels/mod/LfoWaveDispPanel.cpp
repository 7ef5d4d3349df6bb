/*
 * Draws one LFO cycle and a moving position dot with three child drawables in add order: a
 * background composite with the frame and an optional centre line, the stroked wave, and the dot.
 * updatePath samples the wave table chosen by the owner's controls, applies the owner's switches,
 * and stores each point's height in waveValues. updateDot reads those heights to place the dot at
 * the phase the engine publishes. The watchdog runs from construction and starts or stops the dot
 * poll every second; handleDispTimer does the same at once on enablement, visibility or hierarchy
 * changes, and requestRedraw coalesces wave redraws through a one-shot timer.
 */
#include "panels/mod/LfoWaveDispPanel.h"

#include "data/ModDataHandler.h"

namespace
{
constexpr int pollMs = 55;
constexpr int watchdogMs = 1000;
// The single-precision step nearest 1/127, a hair below it: the last point lands just short of x = 1.
constexpr float xStep = 0.007874f;
const juce::Colour dotColour { 0xffc0c0c0 };
const juce::Colour centreLineColour { 0xff707070 };
} // namespace

LfoWaveDispPanel::LfoWaveDispPanel (LfoDrawParamsSource& ownerPanel, ModDataHandler& handler, int index)
    : unitColour (juce::Colours::white), owner (ownerPanel),
      unitIndex (juce::jlimit (0, (int) handler.lfoData.size() - 1, index)), modData (handler)
{
    // Added in this order, so the dot draws over the wave and the wave over the background.
    addAndMakeVisible (background);
    addAndMakeVisible (waveDrawable);
    addAndMakeVisible (dotDrawable);
    background.setInterceptsMouseClicks (false, false);
    waveDrawable.setInterceptsMouseClicks (false, false);
    dotDrawable.setInterceptsMouseClicks (false, false);

    dotDrawable.setFill (dotColour);
    frameColour = colorTheme->displayBgColor;
    backgroundColour = colorTheme->unitBodyColor;
    unitColour = colorTheme->lfoColor;
    // The wave's interior takes the frame colour; updatePath sets the stroke that gives the
    // visible line its colour.
    waveDrawable.setFill (frameColour);

    // tanh (1.5 x) scaled so that +-1 maps to +-1.
    saturation.initialise ([] (float x) { return std::tanh (1.5f * x) * 1.1047914f; }, -1.0f, 1.0f, 128);

    // Only the watchdog starts here; the dot poll waits for its first tick or for a
    // handleDispTimer call.
    startTimer (watchdogTimer, watchdogMs);
}

LfoWaveDispPanel::~LfoWaveDispPanel()
{
    stopTimer (dotTimer);
    stopTimer (watchdogTimer);
    stopTimer (redrawTimer);
    // A composite deletes its children, and these are members.
    background.removeAllChildren();
}

bool LfoWaveDispPanel::recordIsBipolar() const
{
    return modData.lfoData[(size_t) unitIndex].bipolar;
}

void LfoWaveDispPanel::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // Two pixels come off the right when there are two to spare; w = 1 gives wn = 0.
    const float wn = w - juce::jmin (w, 2.0f);

    const juce::Rectangle<float> frame (1.0f, 1.0f, juce::jmax (wn - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));
    framePath.clear();
    framePath.addRoundedRectangle (frame, 2.0f);

    // Margins are 2% of the width and 12% of the height, each at least 1 px: wn = 200 and h = 50
    // give lm 4, tm 6 and a 192 × 38 plot.
    const float lm = juce::jmax (0.02f * wn, 1.0f), tm = juce::jmax (0.12f * h, 1.0f);
    plotArea = { lm, tm, juce::jmax (wn - 2.0f * lm, 0.0f), juce::jmax (h - 2.0f * tm, 0.0f) };
    // Plots under 10 px high get a 1 px dot; otherwise the radius is a tenth of the height, capped
    // at 20, so a height of 38 gives 3.8.
    dotRadius = plotArea.getHeight() >= 10.0f ? juce::jmin (0.1f * plotArea.getHeight(), 20.0f) : 1.0f;
    waveDrawable.setStrokeThickness (1.5f);

    centreLinePath.clear();
    // A 1 px bar across the frame's vertical middle.
    centreLinePath.addRectangle (frame.getX(), frame.getY() - 0.5f + 0.5f * frame.getHeight(), frame.getWidth(), 1.0f);

    updateBgPath();
    updatePath();
}

void LfoWaveDispPanel::updateBgPath()
{
    // The composite is emptied and refilled on each call; both drawables are re-added even when
    // the frame path is empty.
    background.removeAllChildren();
    if (! framePath.isEmpty())
    {
        frameDrawable.setFill (frameColour);
        frameDrawable.setPath (framePath);
        // The centre line follows the data handler's bipolar flag, not the owner's controls; an
        // empty path hides it.
        if (recordIsBipolar())
        {
            centreLineDrawable.setFill (centreLineColour);
            centreLineDrawable.setPath (centreLinePath);
        }
        else
        {
            centreLineDrawable.setPath (juce::Path());
        }
    }
    background.addAndMakeVisible (frameDrawable);
    background.addAndMakeVisible (centreLineDrawable);
}

void LfoWaveDispPanel::updatePath()
{
    wavePath.clear();
    // While disabled or without plot width, the path is still cleared and pushed, but waveValues
    // keep their last contents.
    if (plotArea.getWidth() > 0.0f && isEnabled())
    {
        const auto p = owner.getPramStatesForDrawPath();
        const auto& table = waveTables->getWave (juce::jlimit (0, 7, p.waveform));
        // The offset shifts the wave: offset 0.5 gives s = 0, 1 gives +1 and 0 gives -1.
        const float s = (p.offset - 0.5f) * 2.0f;
        // A bipolar wave scaled by level is recentred: level 0.5 adds 0.25.
        const float c = p.bipolar ? (1.0f - p.level) * 0.5f : 0.0f;

        juce::Path line;
        float x = 0.0f;
        for (int j = 0; j < numPoints; ++j)
        {
            // The last point lands at 127 × xStep, just under 1; the cap guards the end.
            x = juce::jmin (x, 1.0f);
            // The phase shifts where the cycle starts; x + phase, at most 2, wraps back into 0..1.
            const float ph = std::fmod (x + p.phase, 1.0f);
            float m = table.processSample (ph);
            // The switches apply in order: with m = 0.25 and both invert and exp on, m becomes
            // 0.75 and then 0.5625.
            if (p.invert)
                m = 1.0f - m;
            if (p.exp)
                m = m * m;
            if (p.sat)
                m = saturation.processSample (m);
            // Clamped to the plot: m = 0.8 with offset 0.75 (s = 0.5) and level 1 gives 1.3, drawn
            // as 1.
            const float y = juce::jlimit (0.0f, 1.0f, (m + s) * p.level + c);
            // Kept so that updateDot can place the dot on the curve without recomputing it.
            waveValues[(size_t) j] = y;

            const juce::Point<float> point (plotArea.getX() + x * plotArea.getWidth(),
                                            plotArea.getY() + (1.0f - y) * plotArea.getHeight());
            if (j == 0)
                line.startNewSubPath (point);
            else
                line.lineTo (point);
            x += xStep;
        }
        juce::PathStrokeType (1.0f).createStrokedPath (wavePath, line, {}, 1.0f);
    }
    waveDrawable.setStrokeFill (unitColour.brighter (0.1f));
    waveDrawable.setPath (wavePath);
}

void LfoWaveDispPanel::updateDot()
{
    const auto& record = modData.lfoData[(size_t) unitIndex];
    const float d = record.dispPhase;
    // A NaN compares unequal to nothing here, so it never counts as new.
    if (! (d < lastDispPhase || d > lastDispPhase))
        return;
    lastDispPhase = d;

    // The bipolar flag is checked only when the phase moves, so the background follows a record
    // change at the next dot update that moves.
    if (const bool bipolar = record.bipolar; bipolar != lastBipolar)
    {
        lastBipolar = bipolar;
        updateBgPath();
    }

    juce::Path dot;
    // A negative phase leaves an empty path, which hides the dot.
    if (d >= 0.0f)
    {
        const float a = juce::jmin (d, 1.0f);
        // Picks the stored height under the dot: a = 0.5 gives n = 64, and a = 1 gives 128, which
        // is held to 127.
        const int n = juce::jmin ((int) (numPoints * a), numPoints - 1);
        const juce::Point<float> centre (plotArea.getX() + a * plotArea.getWidth(),
                                         plotArea.getY() + (1.0f - waveValues[(size_t) n]) * plotArea.getHeight());
        dot.addCentredArc (centre.x, centre.y, dotRadius, dotRadius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi,
                           true);
        dot.closeSubPath();
    }
    dotDrawable.setPath (dot);
}

void LfoWaveDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case dotTimer:
            updateDot();
            break;
        case watchdogTimer:
            // The watchdog catches showing or enablement changes that reach none of the three
            // callbacks.
            if (isShowing() && isEnabled())
            {
                if (! isTimerRunning (dotTimer))
                    startTimer (dotTimer, pollMs);
            }
            else
            {
                stopTimer (dotTimer);
            }
            break;
        case redrawTimer:
            // One-shot: requests that come before it fires restart it, so they give one redraw.
            stopTimer (redrawTimer);
            updatePath();
            break;
        default:
            break;
    }
}

void LfoWaveDispPanel::handleDispTimer()
{
    const bool visible = isShowing() && isEnabled();
    // The wave and dot hide with the display, leaving only the background drawn.
    waveDrawable.setVisible (visible);
    dotDrawable.setVisible (visible);
    if (visible)
    {
        if (! isTimerRunning (dotTimer))
            startTimer (dotTimer, pollMs);
        // Rebuilt so the wave matches the owner's current controls when the display becomes
        // visible or enabled.
        updatePath();
    }
    else
    {
        stopTimer (dotTimer);
    }
}

void LfoWaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}
