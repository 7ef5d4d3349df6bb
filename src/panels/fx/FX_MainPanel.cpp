/*
 * Builds the effect rack's top panel: a side strip bound to the rack power parameter, and the row
 * of unit panels that the scrolling base lays out and can scroll to a given unit.
 */
#include "panels/fx/FX_MainPanel.h"

#include "plugin/QoParamAttacher.h"

FX_MainPanel::FX_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree fxMainTree, FxDataHandler& data, QoParamAttacher& attacher)
    : QoScrollingRackPanel (fxMainTree), content (*this, parameters, fxMainTree, data, attacher)
{
    addAndMakeVisible (sidePanel);
    sidePanel.prepareParams (rackTree, attacher, "F_Z0_a0", true);
    sidePanel.label.setText ("FX", juce::dontSendNotification);
    sidePanel.powerButton.setTooltip ("FX rack on/off");
    showRow (content);
}

// The destructor body runs before the members are destroyed, so `content` is still alive when the
// row shown in the constructor is released.
FX_MainPanel::~FX_MainPanel() { releaseRow(); }

void FX_MainPanel::resized()
{
    layOut (0.025f, sidePanel, [this] (juce::Rectangle<int> area) { return content.calcChildBounds (area); });
}

void FX_MainPanel::updateViewPosForNewUnit (FxId id)
{
    // `findPanel` gives null for an id with no panel in the row, and then nothing scrolls. The
    // margin passed is two slot widths.
    if (auto* panel = content.findPanel (id))
        scrollIntoView (panel->getX(), panel->getRight(), 2 * content.getSlotWidth());
}
