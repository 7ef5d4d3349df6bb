/*
 * Builds a row of step bars that take no mouse events, lays them out from the join flags and
 * forwards each pointer event from the row to the bar under it. resized() fills stepBounds with
 * one rectangle per visible step and stepIndexList with the step that owns each rectangle, so
 * getSliderAt can map a point back to a slider by rectangle index. The mouse handlers keep
 * activeSlider, so a sweep that crosses into another bar ends the old bar's gesture before
 * starting the new one. Two timers share the component: the display-switch timer runs once a
 * second and starts or stops the playhead timer, which recolours the bar the engine reports.
 */
#include "widgets/controls/Mslider.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/StepGrid.h"
#include "widgets/controls/StepPropertyId.h"

namespace
{
constexpr int playheadMs = 55;
constexpr int displaySwitchMs = 1000;
const juce::Colour playheadColour { 0xffb5b5b5 };
} // namespace

// The unit is clamped so that later reads of stepSeqData[unitIndex] stay in range. accentColour is
// built from stepColour, which works only because stepColour is declared before it in the class.
Mslider::Mslider (ModDataHandler& handler, int unit)
    : unitIndex (juce::jlimit (0, modUnitKind (ModKind::stepSeq).numUnits - 1, unit)),
      stepColour (colorTheme->stepSeqColor),
      accentColour (stepColour.brighter (0.2f)),
      bgColour (colorTheme->displayBgColor),
      modDataHandler (handler)
{
    for (int k = 0; k < numSteps; ++k)
    {
        auto& s = sliders[(size_t) k];
        addAndMakeVisible (s);
        s.setLookAndFeel (&look.get());
        s.setName (juce::String (k + 1));
        s.setSliderStyle (juce::Slider::LinearBarVertical);
        s.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // The bars ignore clicks, so every event reaches the row, which calls the bar's handlers
        // directly.
        s.setInterceptsMouseClicks (false, false);
        // Holding Ctrl or Alt during a drag switches the bar to velocity mode.
        s.setVelocityModeParameters (
            1.0, 1, 0.05, true,
            (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier));
        s.setTooltip ({});
        s.setColour (juce::Slider::thumbColourId, restingThumbColour (k));
        QoLookProps::writeColour (s, QoPropKey::bgColor, bgColour);
        // Gate 1 and shape 0 are the drawing defaults until setGateFactor or setStepShape writes
        // other values.
        s.getProperties().set (QoPropKey::gate, 1.0);
        s.getProperties().set (QoPropKey::shape, 0);
    }
    // Only the display-switch timer starts here; the playhead timer waits until handleDispTimer
    // finds the row showing and enabled.
    startTimer (displaySwitchTimer, displaySwitchMs);
}

Mslider::~Mslider()
{
    // The look is a member declared after sliders, so it is destroyed before them. Each slider is
    // therefore detached from it here, in the destructor body, before any member is destroyed.
    stopTimer (playheadTimer);
    stopTimer (displaySwitchTimer);
    for (auto& s : sliders)
        s.setLookAndFeel (nullptr);
}

juce::Colour Mslider::restingThumbColour (int step) const
{
    // Steps 0, 4, 8 and 12 get the brighter accent; every other step gets a slightly darkened step
    // colour.
    return step % 4 == 0 ? accentColour : stepColour.darker (0.1f);
}

void Mslider::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (int k = 0; k < numSteps; ++k)
    {
        juce::Identifier id (stepPropertyId (head, 'l', k));
        // The range is 0 to 1, continuous (interval 0), with skew 1.
        attacher.attachToSlider (unitTree, id, 0.0f, { 0.0, 1.0, 0.0, 1.0 }, sliders[(size_t) k]);
    }
}

void Mslider::setGateFactor (float gate)
{
    for (auto& s : sliders)
    {
        s.getProperties().set (QoPropKey::gate, gate);
        s.repaint();
    }
}

void Mslider::setOutputFactor (float output)
{
    for (auto& s : sliders)
    {
        s.getProperties().set (QoPropKey::output, output);
        s.repaint();
    }
}

void Mslider::setBiFlag (bool bipolar)
{
    for (auto& s : sliders)
    {
        s.getProperties().set (QoPropKey::biFlag, bipolar ? 1 : 0);
        s.repaint();
    }
}

void Mslider::setStepShape (int step, int shape)
{
    // A step outside 0 to 15 is ignored. The shape value is clamped by the look before it is
    // stored.
    if (! juce::isPositiveAndBelow (step, numSteps))
        return;
    auto& s = sliders[(size_t) step];
    s.getProperties().set (QoPropKey::shape, QoCLAF_MSlider::clampShape (shape));
    s.repaint();
}

void Mslider::setStepShapeList (std::array<int, numSteps>& shapes)
{
    for (int k = 0; k < numSteps; ++k)
        setStepShape (k, shapes[(size_t) k]);
}

// Counts the set flags starting at flag k. Example: if flags 2 and 3 are set and flag 4 is clear,
// joinedLength(flags, 2) is 2, so step 2 spans steps 2 to 4. At k = 15 the loop ends at once and
// returns 0.
int Mslider::joinedLength (const std::array<bool, numJoins>& flags, int k)
{
    int n = 0;
    while (k + n < numJoins && flags[(size_t) (k + n)])
        ++n;
    return n;
}

void Mslider::setStepConnectStates (std::array<bool, numJoins> joins)
{
    joinFlags = joins;
    for (int k = 0; k < numSteps; ++k)
        sliders[(size_t) k].getProperties().set (QoPropKey::numConnect, (double) joinedLength (joinFlags, k));
    resized();
}

void Mslider::initialize()
{
    // sendNotification lets the attached parameters take the 0.5 reset.
    for (auto& s : sliders)
        s.setValue (0.5, juce::sendNotification);
}

void Mslider::paint (juce::Graphics& g)
{
    g.fillAll (bgColour);
}

void Mslider::resized()
{
    const StepGrid grid (getLocalBounds());
    const int c = grid.column, x0 = grid.left, y1 = grid.top, H = grid.height;

    stepBounds.clear();
    stepIndexList.clear();
    for (int k = 0; k < numSteps; ++k)
    {
        // A step is hidden when the flag before it is set; the start of its run draws over it.
        const bool joined = k >= 1 && joinFlags[(size_t) (k - 1)];
        sliders[(size_t) k].setVisible (! joined);
        if (joined)
            continue;
        // The width covers the run plus the step itself. Example: step 2 with joinedLength 2
        // starts at x0 + 2c and is 3c wide.
        const juce::Rectangle<int> r (x0 + k * c, y1, (joinedLength (joinFlags, k) + 1) * c, H);
        if (! r.isEmpty())
            stepBounds.addWithoutMerging (r);
    }

    // The second pass gives the n-th visible step the n-th rectangle and records that step in
    // stepIndexList. Steps left without a rectangle get empty bounds.
    int next = 0;
    for (int k = 0; k < numSteps; ++k)
    {
        if (k >= 1 && joinFlags[(size_t) (k - 1)])
            continue;
        sliders[(size_t) k].setBounds (next < stepBounds.getNumRectangles() ? stepBounds.getRectangle (next)
                                                                             : juce::Rectangle<int>());
        ++next;
        stepIndexList.push_back (k);
    }

    // Drags are hit-tested on the row's middle line, so the pointer's height never matters.
    dragRowY = y1 + H / 2;
    if (stepBounds.isEmpty())
    {
        // With no rectangles, minHitX is set above maxHitX. mouseDrag then clamps x to 1, and
        // getSliderAt finds nothing.
        minHitX = 1;
        maxHitX = -1;
        return;
    }
    // The one-pixel insets keep a clamped x inside the first and last rectangles, since a
    // rectangle does not contain its right edge.
    minHitX = stepBounds.getRectangle (0).getX() + 1;
    maxHitX = stepBounds.getRectangle (stepBounds.getNumRectangles() - 1).getRight() - 1;
}

juce::Slider* Mslider::getSliderAt (juce::Point<int> p)
{
    for (int i = 0; i < stepBounds.getNumRectangles(); ++i)
    {
        if (! stepBounds.getRectangle (i).contains (p))
            continue;
        // setBaseBoundsList can replace stepBounds without touching stepIndexList, so a rectangle
        // with no recorded step yields null.
        if (i >= (int) stepIndexList.size())
            return nullptr;
        auto& s = sliders[(size_t) stepIndexList[(size_t) i]];
        return s.isVisible() ? &s : nullptr;
    }
    return nullptr;
}

void Mslider::sendUpTo (juce::Slider* s, const juce::MouseEvent& e)
{
    if (s != nullptr)
        s->mouseUp (e.getEventRelativeTo (s));
}

void Mslider::mouseDown (const juce::MouseEvent& e)
{
    // A bar still held from an earlier press is released before the new press is routed.
    sendUpTo (activeSlider, e);
    activeSlider = getSliderAt (e.getPosition());
    if (activeSlider != nullptr)
        activeSlider->mouseDown (e.getEventRelativeTo (activeSlider));
}

void Mslider::mouseDrag (const juce::MouseEvent& e)
{
    // Right-button drags are dropped; both the event's modifiers and the current global ones are
    // checked.
    if (e.mods.isRightButtonDown() || juce::ModifierKeys::currentModifiers.isRightButtonDown())
        return;

    // A sweep that leaves the row vertically or runs past either end still feeds a step.
    const juce::Point<int> hit (juce::jlimit (minHitX, juce::jmax (minHitX, maxHitX), e.x), dragRowY);
    auto* s = getSliderAt (hit);
    if (s == nullptr)
        return;
    // On the same bar the drag simply continues. Entering another bar ends the old gesture and
    // starts a fresh one on the new bar at the pointer.
    if (s == activeSlider)
    {
        s->mouseDrag (e.getEventRelativeTo (s));
        return;
    }
    sendUpTo (activeSlider, e);
    activeSlider = s;
    s->mouseDown (e.getEventRelativeTo (s));
}

void Mslider::mouseUp (const juce::MouseEvent& e)
{
    sendUpTo (activeSlider, e);
    activeSlider = nullptr;
}

void Mslider::mouseExit (const juce::MouseEvent& e)
{
    // Besides ending the active gesture, every bar gets a mouseUp and a mouseExit, even bars that
    // were never pressed.
    mouseUp (e);
    for (auto& s : sliders)
    {
        const auto local = e.getEventRelativeTo (&s);
        s.mouseUp (local);
        s.mouseExit (local);
    }
}

void Mslider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        return;
    activeSlider = getSliderAt (e.getPosition());
    if (activeSlider != nullptr)
        activeSlider->mouseDoubleClick (e.getEventRelativeTo (activeSlider));
}

// Unlike mouseDoubleClick, this also sends a mouseUp straight after the double click, and it does
// not check the right button. activeSlider is left pointing at the bar.
void Mslider::handleDoubleClick (const juce::MouseEvent& e)
{
    activeSlider = getSliderAt (e.getPosition());
    if (activeSlider == nullptr)
        return;
    activeSlider->mouseDoubleClick (e.getEventRelativeTo (activeSlider));
    activeSlider->mouseUp (e.getEventRelativeTo (activeSlider));
}

void Mslider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Wheel turns are ignored while the mouse has been dragged since it went down.
    if (e.mouseWasDraggedSinceMouseDown())
        return;
    handleMouseWheel (e, wheel);
}

void Mslider::handleMouseWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    activeSlider = getSliderAt (e.getPosition());
    if (activeSlider != nullptr)
        activeSlider->mouseWheelMove (e.getEventRelativeTo (activeSlider), wheel);
}

void Mslider::handleDispTimer()
{
    if (isShowing() && isEnabled())
    {
        // The running check avoids restarting the timer, which would reset its countdown every
        // second.
        if (! isTimerRunning (playheadTimer))
            startTimer (playheadTimer, playheadMs);
    }
    else if (isTimerRunning (playheadTimer))
    {
        stopTimer (playheadTimer);
    }
}

void Mslider::updatePlayhead()
{
    // This reads the engine's displayed step for this unit through an atomic load.
    const int step = modDataHandler.stepSeqData[(size_t) unitIndex].dispStep.load();
    if (step == lastHighlighted)
        return;
    // The previously highlighted bar goes back to its resting colour before the new one is lit.
    if (colouredStep >= 0)
        sliders[(size_t) colouredStep].setColour (juce::Slider::thumbColourId, restingThumbColour (colouredStep));
    // The engine's index is only trusted once it is kept to the row.
    colouredStep = juce::jlimit (0, numSteps - 1, step);
    sliders[(size_t) colouredStep].setColour (juce::Slider::thumbColourId, playheadColour);
    // lastHighlighted keeps the engine's raw value while colouredStep keeps the clamped bar.
    // Example: a reported 20 lights bar 15, and a repeated 20 is then skipped.
    lastHighlighted = step;
}

void Mslider::timerCallback (int timerId)
{
    if (timerId == playheadTimer)
        updatePlayhead();
    else if (timerId == displaySwitchTimer)
        handleDispTimer();
}
