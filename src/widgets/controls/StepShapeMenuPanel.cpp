/*
 * Holds one shape selector per step, binds each to head + "s0" .. "s9", "t0" .. "t5", and lines
 * them up with the step columns. The step editor reads shapes from it and tells it which steps are
 * joined; a joined step's selector is hidden.
 */
#include "widgets/controls/StepShapeMenuPanel.h"

#include "widgets/controls/StepGrid.h"
#include "widgets/controls/StepPropertyId.h"

StepShapeMenuPanel::StepShapeMenuPanel()
{
    for (auto& s : selectors)
        addAndMakeVisible (s);
}

void StepShapeMenuPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (int k = 0; k < numSteps; ++k)
        selectors[(size_t) k].prepareParams (unitTree, attacher, juce::Identifier (stepPropertyId (head, 's', k)), k);
}

int StepShapeMenuPanel::getStepShapeVal (int step) const
{
    // Both the step and the result are clamped: step 20 reads the last step, and a stored 7 reads
    // as 6.
    return juce::jlimit (0, StepShapeButton::numButtons - 1,
                         selectors[(size_t) juce::jlimit (0, numSteps - 1, step)].getCurrentIndex());
}

void StepShapeMenuPanel::getStepShapeVals (std::array<int, numSteps>& shapes) const
{
    for (int k = 0; k < numSteps; ++k)
        shapes[(size_t) k] = getStepShapeVal (k);
}

void StepShapeMenuPanel::setStepConnectStates (std::array<bool, numSteps - 1> joins)
{
    // Join k hides selector k + 1; the first step's selector is always shown.
    for (int k = 0; k + 1 < numSteps; ++k)
        selectors[(size_t) (k + 1)].setVisible (! joins[(size_t) k]);
}

void StepShapeMenuPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->displayBgColor);
}

void StepShapeMenuPanel::resized()
{
    const StepGrid grid (getLocalBounds());
    for (int k = 0; k < numSteps; ++k)
        selectors[(size_t) k].setBounds (grid.left + 1 + k * grid.column, grid.top, juce::jmax (grid.column - 2, 0),
                                         grid.height);
}
