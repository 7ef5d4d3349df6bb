/*
 * Draws 32 step LEDs as one dim path with one lit cell above them, both drawables that let clicks
 * through. A 500 ms timer checks the sequencer's atomic switch and whether the strip is showing,
 * and starts or stops a 50 ms timer that reads the atomic current step. Layout rebuilds the cell
 * rectangles and drops the lit cell, which the next step tick redraws from the new cells.
 */
#include "widgets/controls/TrigSeqStepLed.h"

namespace
{
constexpr int switchPollMs = 500;
constexpr int stepPollMs = 50;
} // namespace

TrigSeqStepLed::TrigSeqStepLed (GateCtrlSeqData& data) : seqData (data)
{
    bgLeds.setFill (theme->displayBgColor.brighter (0.06f));
    activeLed.setFill (juce::Colour (0xffefa1d2));
    addAndMakeVisible (bgLeds);
    addAndMakeVisible (activeLed);
    bgLeds.setInterceptsMouseClicks (false, false);
    activeLed.setInterceptsMouseClicks (false, false);
    // Only the slow timer starts here; the fast one waits until the switch is on and the strip
    // shows.
    startTimer (switchTimer, switchPollMs);
}

TrigSeqStepLed::~TrigSeqStepLed()
{
    stopTimer (stepTimer);
    stopTimer (switchTimer);
}

void TrigSeqStepLed::setLedBgColor (juce::Colour c) { bgLeds.setFill (c); }

void TrigSeqStepLed::paint (juce::Graphics& g) { g.fillAll (theme->displayBgColor); }

void TrigSeqStepLed::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    ledRects.clear();
    // A pixel is kept free on each side: a width of 130 leaves 128, so each cell is 4 wide.
    const float innerWidth = juce::jmax (bounds.getWidth() - 2.0f, 0.0f);
    const float cell = innerWidth / (float) numLeds;
    const float ledHeight = juce::jmax (bounds.getHeight() - 1.0f, 0.0f) * 0.8f;
    const float top = bounds.getY() + 0.5f;
    const float left = (innerWidth - (float) numLeds * cell) * 0.5f + bounds.getX() + 1.0f;

    juce::Path dim;
    if (cell > 0.0f && ledHeight > 0.0f)
        for (int k = 0; k < numLeds; ++k)
        {
            const juce::Rectangle<float> r (left + (float) k * cell, top, cell, ledHeight);
            ledRects.add (r);
            // Dim LEDs are inset by a tenth of a cell on each side; the lit LED fills the whole
            // cell.
            dim.addRoundedRectangle (r.getX() + 0.1f * cell, r.getY(), juce::jmax (r.getWidth() - 0.2f * cell, 0.0f), r.getHeight(), 1.0f);
        }
    bgLeds.setPath (dim);
    // The active LED is rebuilt for the new cells at the next tick.
    clearActive();
}

void TrigSeqStepLed::timerCallback (int timerId)
{
    if (timerId == switchTimer)
        followSwitch();
    else
        followStep();
}

void TrigSeqStepLed::followSwitch()
{
    if (seqData.ctrlSeqOn.load() && isShowing())
    {
        if (! isTimerRunning (stepTimer))
            startTimer (stepTimer, stepPollMs);
    }
    else if (isTimerRunning (stepTimer))
    {
        // With the switch off or the strip hidden, the fast timer stops and the lit LED goes out.
        stopTimer (stepTimer);
        clearActive();
    }
}

void TrigSeqStepLed::followStep()
{
    const int step = seqData.curStep.load();
    // A negative step lights nothing, and an unchanged step is not rebuilt.
    if (step < 0 || step == shownStep)
        return;
    // Before the first layout there are no cells: only the step is recorded, and the next layout
    // clears it so it is drawn again.
    if (ledRects.getNumRectangles() == numLeds)
    {
        juce::Path lit;
        // A step past the strip lights the last LED: step 40 lights LED 31.
        lit.addRoundedRectangle (ledRects.getRectangle (juce::jlimit (0, numLeds - 1, step)), 1.0f);
        activeLed.setPath (lit);
    }
    shownStep = step;
}

void TrigSeqStepLed::clearActive()
{
    // Forgetting the shown step makes the next tick draw even the same step again.
    shownStep = -1;
    activeLed.setPath (juce::Path());
}
