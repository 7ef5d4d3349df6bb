/*
 * The panel of one envelope-follower unit: an "Ext" toggle beside the envelope display, with the
 * number-box grid below. prepareParams hides the control-sequence target, runs the base binding,
 * then attaches the toggle to "c0" and the number boxes to the unit tree under head. Power changes
 * enable or disable the controls, and the display runs only when the unit is on and not minimised.
 */
#include "panels/mod/Mod_EnvfPanel.h"

#include "panels/mod/ModPanelWidgets.h"
#include "plugin/QoParamAttacher.h"

Mod_EnvfPanel::Mod_EnvfPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data), display (data, unit - ModIds::firstEnvf)
{
    addAndMakeVisible (display);
    addAndMakeVisible (numboxes);
    addAndMakeVisible (extButton);
    ModPanelWidgets::setUpOptionToggle (extButton, control ("c0"), *colorTheme, extLook.get());
}

Mod_EnvfPanel::~Mod_EnvfPanel()
{
    // Clears the shared look set on the toggle in the constructor, before extLook is released.
    extButton.setLookAndFeel (nullptr);
}

void Mod_EnvfPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    // The control-sequence target is hidden for this kind before the base setup runs.
    ctrlSeqTarget.setVisible (false);
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    attachToggle (extButton, "c0");
    numboxes.prepareParams (unitTree, paramAttacher, head);
}

void Mod_EnvfPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    for (juce::Component* c : std::initializer_list<juce::Component*> { &extButton, &numboxes, &dragHandle,
                                                                        &ctrlSeqTarget })
        c->setEnabled (on);
    // A minimised panel's display stays stopped whatever the power.
    display.setEnabled (on && ! isMinimised());
}

void Mod_EnvfPanel::resized()
{
    // The rest of the layout runs only when the base layout of the header and display returns
    // true.
    if (! resizedGlobalItemsWithDisplay (display))
        return;

    const auto inner = getBodyInsideMargin (0.03f);
    const int left = inner.getX(), top = inner.getY(), iw = inner.getWidth();
    int a = inner.getHeight();

    // The top row is 20% of the inner height. For example, a height of 200 gives rowH = 40, an Ext
    // button 24 wide and 30 high (5 px inset top and bottom), a 4 px gap and a 1 px right gap. The
    // number boxes take the remaining 160.
    const int rowH = juce::jmin ((int) (0.2f * (float) a), a);
    a -= rowH;

    const int extW = juce::jmin ((int) (0.6f * (float) rowH), iw);
    const int ep = (int) (0.13f * (float) rowH);
    extButton.setBounds (left, top + ep, extW, juce::jmax (rowH - 2 * ep, 0));

    // The gap is capped at the width left after the button, so the display's width never goes
    // negative.
    const int g = juce::jmin (juce::jlimit (1, 8, (int) (0.1f * (float) rowH)), iw - extW);
    const int g2 = juce::jlimit (1, 6, (int) (0.035f * (float) rowH));
    display.setBounds (left + extW + g, top, juce::jmax (iw - extW - g - g2, 0), rowH);

    numboxes.setBounds (left, top + rowH, iw, a);
}
