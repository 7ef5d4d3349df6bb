/*
 * Sets up and binds the random unit's two option toggles and centres them side by side. The
 * constructor styles each toggle from its control row with the shared button look. prepareParams
 * later binds each toggle to the unit's tree under the given head. Both steps take the row from
 * the same lookups, so a toggle's style and its binding always come from one row.
 */
#include "panels/mod/SahCtrlButtonPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/ModUnitControls.h"

namespace
{
const UnitControl& bipolarRow() { return ModUnitControls::row (ModKind::rnd, "c0"); }
const UnitControl& linearRow() { return ModUnitControls::row (ModKind::rnd, "d0"); }
} // namespace

SahCtrlButtonPanel::SahCtrlButtonPanel()
{
    addAndMakeVisible (bipolarButton);
    // Each toggle is added as a child first and then styled from the same row that prepareParams
    // binds it with.
    ModPanelWidgets::setUpOptionToggle (bipolarButton, bipolarRow(), *colorTheme, look.get());
    addAndMakeVisible (linearButton);
    ModPanelWidgets::setUpOptionToggle (linearButton, linearRow(), *colorTheme, look.get());
}

SahCtrlButtonPanel::~SahCtrlButtonPanel()
{
    // `look` is declared after the buttons, so it is released before them; clearing the look here
    // keeps the buttons from holding it after it is gone.
    bipolarButton.setLookAndFeel (nullptr);
    linearButton.setLookAndFeel (nullptr);
}

void SahCtrlButtonPanel::prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head)
{
    ModPanelWidgets::bindToggle (bipolarButton, bipolarRow(), unitTree, attacher, head);
    ModPanelWidgets::bindToggle (linearButton, linearRow(), unitTree, attacher, head);
}

void SahCtrlButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll (colorTheme->unitBodyColor);
}

void SahCtrlButtonPanel::resized()
{
    // For a width of 102, w = 100, bw = 33, gap = 20 and x0 = 1 + (100 - 66 - 20) / 2 = 8. The
    // buttons then span 8..41 and 61..94, which leaves 8 pixels on each side.
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int bw = (int) (0.33f * (float) w), gap = (int) (0.2f * (float) w);
    const int x0 = 1 + (int) ((float) (w - 2 * bw - gap) * 0.5f);
    bipolarButton.setBounds (x0, 1, bw, h);
    linearButton.setBounds (x0 + bw + gap, 1, bw, h);
}
