/*
 * Shows a gate sequencer unit's sixteen step cells as toggle buttons bound to stored parameters,
 * and takes all mouse input on the panel itself because the cells ignore clicks. A press toggles
 * the cell under the pointer and keeps its new state in paintState, which mouseDrag then writes
 * into each other cell entered. Two timers share the panel: the display-switch timer checks once a
 * second whether the ring timer should run, and the ring timer polls the engine's displayed step
 * and moves the ring outline onto that cell.
 */
#include "widgets/controls/GateSeqGridPanel.h"

#include "plugin/QoParamAttacher.h"
#include "widgets/controls/StepPropertyId.h"

namespace
{
constexpr int ringMs = 55;
constexpr int displaySwitchMs = 1000;
const juce::Colour ringColour { 0xffefa1d2 };
} // namespace

GateSeqGridPanel::GateSeqGridPanel (int unit, ModDataHandler& handler)
    : unitIndex (juce::jlimit (0, modUnitKind (ModKind::gateSeq).numUnits - 1, unit)), modDataHandler (handler)
{
    for (auto& cell : cellButtons)
    {
        addAndMakeVisible (cell);
        cell.setLookAndFeel (&gridButtonLook.get());
        // Cells take no clicks, so every press and drag reaches this panel, which decides toggling
        // and painting.
        cell.setInterceptsMouseClicks (false, false);
        cell.setClickingTogglesState (true);
        cell.setTooltip ({});
        cell.setColour (juce::TextButton::buttonColourId, colorTheme->displayBgColor);
        cell.setColour (juce::TextButton::buttonOnColourId, colorTheme->displayBgColor);
        cell.setColour (juce::TextButton::textColourOnId, colorTheme->gateSeqColor.brighter (0.1f));
        cell.setColour (juce::TextButton::textColourOffId, colorTheme->gateSeqColor.darker (1.9f));
    }
    addAndMakeVisible (stepRing);
    stepRing.setFill (ringColour);
    stepRing.setInterceptsMouseClicks (false, true);
    // This timer runs for the panel's life, re-deciding each second whether the ring should
    // animate.
    startTimer (displaySwitchTimer, displaySwitchMs);
}

GateSeqGridPanel::~GateSeqGridPanel()
{
    // Both timers stop first, then the cells drop the shared look so it is not referenced after
    // the panel goes.
    stopTimer (ringTimer);
    stopTimer (displaySwitchTimer);
    for (auto& cell : cellButtons)
        cell.setLookAndFeel (nullptr);
}

void GateSeqGridPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (int i = 0; i < numCells; ++i)
    {
        juce::Identifier id (stepPropertyId (head, 'l', i));
        attacher.attachToButton (unitTree, id, false, cellButtons[(size_t) i], true);
    }
}

juce::TextButton* GateSeqGridPanel::getCellAt (juce::Point<int> p)
{
    // Only the first activeCellCount cells are searched, in index order, and the first hit wins.
    for (int i = 0; i < activeCellCount; ++i)
    {
        auto& cell = cellButtons[(size_t) i];
        if (cell.getBounds().contains (p) && cell.isEnabled() && cell.isVisible())
            return &cell;
    }
    return nullptr;
}

void GateSeqGridPanel::setHovered (juce::TextButton* cell)
{
    // Clearing the old highlight before moving it keeps at most one cell in buttonOver.
    if (hoveredCell != nullptr)
        hoveredCell->setState (juce::Button::buttonNormal);
    hoveredCell = cell;
    if (hoveredCell != nullptr)
        hoveredCell->setState (juce::Button::buttonOver);
}

void GateSeqGridPanel::mouseEnter (const juce::MouseEvent& e)
{
    hoveredCell = getCellAt (e.getPosition());
    if (hoveredCell != nullptr)
        hoveredCell->setState (juce::Button::buttonOver);
}

void GateSeqGridPanel::mouseMove (const juce::MouseEvent& e)
{
    auto* cell = getCellAt (e.getPosition());
    // Over a gap the last hovered cell stays lit; only entering a different cell moves the
    // highlight.
    if (cell != nullptr && cell != hoveredCell)
        setHovered (cell);
}

void GateSeqGridPanel::mouseDown (const juce::MouseEvent& e)
{
    hoveredCell = getCellAt (e.getPosition());
    if (hoveredCell == nullptr)
        return;
    // The flip is sent with notification so the attached parameter records it. paintState then
    // holds what the drag will write, e.g. pressing an off cell makes the drag switch cells on.
    hoveredCell->setToggleState (! hoveredCell->getToggleState(), juce::sendNotification);
    paintState = hoveredCell->getToggleState();
}

void GateSeqGridPanel::mouseDrag (const juce::MouseEvent& e)
{
    auto* cell = getCellAt (e.getPosition());
    // Each entered cell gets paintState once, because hoveredCell then remembers it and later drag
    // events over it return early.
    if (hoveredCell != nullptr)
        hoveredCell->setState (juce::Button::buttonNormal);
    if (cell == nullptr || cell == hoveredCell)
        return;
    cell->setToggleState (paintState, juce::sendNotification);
    hoveredCell = cell;
}

void GateSeqGridPanel::mouseUp (const juce::MouseEvent&)
{
    hoveredCell = nullptr;
}

void GateSeqGridPanel::mouseExit (const juce::MouseEvent&)
{
    setHovered (nullptr);
}

void GateSeqGridPanel::enablementChanged()
{
    stepRing.setVisible (isEnabled());
    handleDispTimer();
}

void GateSeqGridPanel::handleDispTimer()
{
    // The ring animates only while the panel is on screen and enabled; otherwise polling stops.
    if (isShowing() && isEnabled())
    {
        if (! isTimerRunning (ringTimer))
            startTimer (ringTimer, ringMs);
    }
    else if (isTimerRunning (ringTimer))
    {
        stopTimer (ringTimer);
    }
}

void GateSeqGridPanel::updateRing()
{
    const int cell = modDataHandler.gateSeqData[(size_t) unitIndex].dispStep.load();
    // Redrawing is skipped while the engine stays on the same step.
    if (cell == lastDrawnCell)
        return;
    // The step is clamped to 0 .. 15 before indexing. The ring is inset one pixel inside the cell,
    // with sizes floored at zero.
    const auto b = cellButtons[(size_t) juce::jlimit (0, numCells - 1, cell)].getBounds().toFloat();
    juce::Path ring;
    ring.addEllipse (b.getX() + 1.0f, b.getY() + 1.0f, juce::jmax (b.getWidth() - 2.0f, 0.0f),
                     juce::jmax (b.getHeight() - 2.0f, 0.0f));
    stepRing.setPath (ring);
    lastDrawnCell = cell;
}

void GateSeqGridPanel::timerCallback (int timerId)
{
    if (timerId == ringTimer)
        updateRing();
    else if (timerId == displaySwitchTimer)
        handleDispTimer();
}

void GateSeqGridPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->displayBgColor);
}

void GateSeqGridPanel::resized()
{
    const auto b = getLocalBounds();
    // Cells are squares of a quarter of the width, and c centres the grid with the same offset on
    // both axes, e.g. width 102 gives s = 25 and c = 1.
    const int s = (int) ((float) b.getWidth() * 0.25f);
    const int c = (int) ((float) (b.getWidth() - 4 * s) * 0.5f);
    for (int i = 0; i < numCells; ++i)
        cellButtons[(size_t) i].setBounds (b.getX() + c + (i % 4) * s, b.getY() + c + (i / 4) * s, s, s);
}
