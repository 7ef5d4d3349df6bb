/*
 * Shows a Connect toggle over each step after the first and keeps the step editor told of their
 * states. Each toggle is bound to its own unit property in prepareParams. The panel listens to
 * every toggle's state value, so a click, an undo or a preset load all take the same path. The
 * whole array of states is read again and handed to the enclosing StepSeq_AdvancedPanel.
 */
#include "widgets/controls/StepConnectButtonPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/StepGrid.h"
#include "widgets/controls/StepPropertyId.h"
#include "widgets/controls/StepSeq_AdvancedPanel.h"

StepConnectButtonPanel::StepConnectButtonPanel()
{
    for (auto& t : toggles)
    {
        addAndMakeVisible (t);
        t.setButtonText ("Connect");
        t.setLookAndFeel (&look.get());
        t.setTooltip ("Connects this slider to the previous one");
        t.setClickingTogglesState (true);
        QoLookProps::writeColour (t, QoPropKey::outlineColor, colorTheme->displayBgColor.brighter (0.2f));
        t.setColour (juce::TextButton::buttonOnColourId, colorTheme->selectorOnColor);
        t.setColour (juce::TextButton::buttonColourId, colorTheme->displayBgColor);
        t.setColour (juce::TextButton::textColourOffId, colorTheme->selectorTextOffColor);
        t.setColour (juce::TextButton::textColourOnId, colorTheme->selectorTextOnColor);
        // Listening to the state value rather than to clicks also catches changes written through
        // the bound property.
        t.getToggleStateValue().addListener (this);
    }
}

StepConnectButtonPanel::~StepConnectButtonPanel()
{
    for (auto& t : toggles)
    {
        // The shared look is a later member and is therefore destroyed before the toggles, so each
        // toggle drops its reference to it here first.
        t.getToggleStateValue().removeListener (this);
        t.setLookAndFeel (nullptr);
    }
}

void StepConnectButtonPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    for (int k = 0; k < numToggles; ++k)
    {
        // Toggle 0 is bound to head + "q0" and toggle 12 to head + "r2".
        juce::Identifier id (stepPropertyId (head, 'q', k));
        attacher.attachToButton (unitTree, id, false, toggles[(size_t) k], true);
    }
}

std::array<bool, StepConnectButtonPanel::numToggles> StepConnectButtonPanel::getStates() const
{
    std::array<bool, numToggles> states {};
    for (size_t k = 0; k < states.size(); ++k)
        states[k] = toggles[k].getToggleState();
    return states;
}

void StepConnectButtonPanel::valueChanged (juce::Value&)
{
    // Without an enclosing step editor the change goes unreported; any single change sends all 15
    // states.
    if (auto* editor = findParentComponentOfClass<StepSeq_AdvancedPanel>())
        editor->stepConnectStateChanged (getStates());
}

void StepConnectButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->displayBgColor);
}

void StepConnectButtonPanel::resized()
{
    const StepGrid grid (getLocalBounds());
    for (int k = 0; k < numToggles; ++k)
        toggles[(size_t) k].setBounds (grid.left + (k + 1) * grid.column, grid.top, grid.column, grid.height);
}
