/*
 * Builds and lays out a random unit's panel from four children: output trace, switch row, rate
 * control and the smoothing and level number boxes. prepareParams binds the children to the unit's
 * tree after the base panel's own binding, onoffButtonStateChange enables them by power state, and
 * resized stacks the trace, the switches and a bottom row split between rate and number boxes.
 */
#include "panels/mod/Mod_RndPanel.h"


namespace
{


// Upper limit handed to attachRateCtrl for this unit's rate control.
constexpr float rateCeilingHz = 20.005f;
} // namespace

Mod_RndPanel::Mod_RndPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data),
      display (data, unit - ModIds::firstRnd),
      rateCtrl (juce::SharedResourcePointer<QoVantor_ColorTheme>()->rndColor)
{
    addAndMakeVisible (display);
    addAndMakeVisible (switches);
    addAndMakeVisible (rateCtrl);
    addAndMakeVisible (numboxes);
}

void Mod_RndPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    ctrlSeqTarget.setVisible (false);
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    // The children bind to the base panel's unitTree and head, which are read only after the base
    // call.
    switches.prepareParams (unitTree, paramAttacher, head);
    attachRateCtrl (rateCtrl, rateCeilingHz);
    numboxes.prepareParams (unitTree, paramAttacher, head);
}

void Mod_RndPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    for (juce::Component* c : std::initializer_list<juce::Component*> { &switches, &numboxes, &rateCtrl,
                                                                        &dragHandle, &ctrlSeqTarget })
        c->setEnabled (on);
    // A minimised panel's display stays stopped whatever the power.
    display.setEnabled (on && ! isMinimised());
}

void Mod_RndPanel::resized()
{
    if (! resizedGlobalItemsWithDisplay (display))
        return;

    const auto inner = getBodyInsideMargin (0.03f);
    const int left = inner.getX(), top = inner.getY(), iw = inner.getWidth();
    int a = inner.getHeight();

    // Example with an inner height of 200: the display takes 68 and the switch row 39 (pad 7,
    // switches 25 high), g2 is 3, and 90 is left for the bottom row.
    const int dispH = juce::jmin ((int) (0.34f * (float) a), a);
    a -= dispH;
    const int rowH = juce::jmin ((int) (0.3f * (float) a), a);
    a -= rowH;

    const int g1 = juce::jlimit (1, 6, (int) (0.035f * (float) dispH));
    display.setBounds (left, top, juce::jmax (iw - g1, 0), dispH);

    const int iw2 = juce::jmax (iw - 2, 0);
    const int pad = (int) (0.18f * (float) rowH);
    const int bh = juce::jmax (rowH - 2 * pad, 0);
    const int inset = (int) (0.08f * (float) iw2);
    switches.setBounds (left + 1 + inset, top + dispH + pad, juce::jmax (iw2 - 2 * inset, 0), bh);

    const int g2 = juce::jmin (juce::jlimit (1, 10, (int) (0.15f * (float) bh)), a);
    a -= g2;
    const int y3 = top + dispH + rowH + g2;

    // The rate control takes half the width; with iw 300, rest is 150, g3 is 8, and the number
    // boxes start at left + 158 with width 142.
    const int rateW = juce::jmin ((int) (0.5f * (float) iw), iw);
    rateCtrl.setBounds (left + 1, y3 + 1, juce::jmax (rateW - 2, 0), juce::jmax (a - 2, 0));

    const int rest = iw - rateW;
    const int g3 = juce::jmin (juce::jlimit (1, 8, (int) (0.06f * (float) rest)), rest);
    numboxes.setBounds (left + rateW + g3, y3, rest - g3, a);
}
