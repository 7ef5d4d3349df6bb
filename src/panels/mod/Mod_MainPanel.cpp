/*
 * Puts the modulation rack together from a side strip bound to "M_Z0_a0" of the rack tree and the
 * rack content shown in the scrolling row. Most host calls are passed on to the content. A new
 * unit is scrolled into view using its panel's horizontal bounds.
 */
#include "panels/mod/Mod_MainPanel.h"

#include "plugin/QoParamAttacher.h"
#include "plugin/QoUndoSteps.h"

Mod_MainPanel::Mod_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree modMainTree, ModDataHandler& modData, QoParamAttacher& attacher)
    : QoScrollingRackPanel (modMainTree), paramAttacher (attacher), rackContent (*this, parameters, modMainTree, modData, attacher)
{
    addAndMakeVisible (sidePanel);
    sidePanel.prepareParams (rackTree, paramAttacher, "M_Z0_a0", true);
    showRow (rackContent);
}

Mod_MainPanel::~Mod_MainPanel() { releaseRow(); }

void Mod_MainPanel::resized()
{
    layOut (0.03f, sidePanel, [this] (juce::Rectangle<int> area) { return rackContent.calcChildBounds (area); });
}

void Mod_MainPanel::updateViewPosForNewUnit (ModId unit)
{
    if (auto* panel = rackContent.findPanel (unit))
        scrollIntoView (panel->getX(), panel->getRight(), 2 * rackContent.getAddSlotWidth());
}

void Mod_MainPanel::presetChanged()
{
    rackContent.recallModuleState();
    rackContent.checkRackPwrState();
}

void Mod_MainPanel::deleteAllUnits() { rackContent.deleteAll(); }

void Mod_MainPanel::deleteAllUnitsAsOneStep()
{
    // The step spans the whole deletion, so removing every unit undoes as one step.
    const QoUndoSteps::ScopedStep step (paramAttacher.undoSteps);
    deleteAllUnits();
}
