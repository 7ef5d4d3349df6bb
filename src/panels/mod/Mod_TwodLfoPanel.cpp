/*
 * Builds the rack panel of a two-dimensional LFO unit: a figure display, a panel of X and Y drag
 * handles, a rate control, a number-box strip and a button that pops up the figure chooser. The
 * hidden shapeSlider carries the figure parameter "s0". Changes to it, or to the number boxes,
 * make the display rebuild its base shape path. prepareParams must run after construction, so that
 * the base has joined the rack tree before the rate control, number boxes and slider bind to it.
 */
#include "panels/mod/Mod_TwodLfoPanel.h"

#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/Mod_MainPanel.h"
#include "panels/mod/TwodShapeSelPanel2.h"

Mod_TwodLfoPanel::Mod_TwodLfoPanel (ModId unit, ModDataHandler& data)
    : Mod_UnitPanelBase (unit, data), unitIndex (unit - firstUnit), twodLfoDispPanel (data, unit - firstUnit), rateCtrlPanel (colorTheme->twodLfoColor)
{
    for (auto* c : std::initializer_list<juce::Component*> { &twodLfoDispPanel, &twodLfoDdPanel, &rateCtrlPanel, &twodLfoNumboxPanel, &shapeSelButton })
        addAndMakeVisible (c);
    // The rack's own drag handle is hidden because the X and Y handles of twodLfoDdPanel carry the
    // unit's two sources.
    dragHandle.setVisible (false);

    const auto accent = colorTheme->twodLfoColor;
    initPowerButton (shapeSelButton, "Show", colorTheme->displayBgColor, colorTheme->displayBgColor, accent.brighter (0.1f), accent.darker (0.4f));
    shapeSelButton.setLookAndFeel (&circleArrowLook.get());
    shapeSelButton.setTooltip ("Selects the shape");
    shapeSelButton.setClickingTogglesState (false);
    shapeSelButton.getProperties().set (QoPropKey::svgName, "cate");
    shapeSelButton.onClick = [this] { openShapeSelPanel(); };

    twodLfoNumboxPanel.onValuesChanged = [this] { twodLfoDispPanel.updateBaseShapePath(); };
}

Mod_TwodLfoPanel::~Mod_TwodLfoPanel()
{
    // circleArrowLook is declared after the button and so is destroyed first, which is why the
    // look is cleared here; the listener added in prepareParams is removed too.
    shapeSelButton.setLookAndFeel (nullptr);
    shapeSlider.getValueObject().removeListener (this);
}

void Mod_TwodLfoPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    ctrlSeqTarget.setVisible (false);
    attachRateCtrl (rateCtrlPanel, 20.005f);
    // Each unit offers two sources numbered from its index: unit 32 (index 0) gives "TDLFO1" and
    // "TDLFO2", unit 33 gives "TDLFO3" and "TDLFO4".
    twodLfoDdPanel.xHandle.sourceName = "TDLFO" + juce::String (2 * unitIndex + 1);
    twodLfoDdPanel.yHandle.sourceName = "TDLFO" + juce::String (2 * unitIndex + 2);
    twodLfoNumboxPanel.prepareParams (unitTree, paramAttacher, head);
    attachSlider (shapeSlider, "s0");
    shapeSlider.getValueObject().addListener (this);
    twodLfoDispPanel.updateBaseShapePath();
}

void Mod_TwodLfoPanel::onoffButtonStateChange()
{
    const bool on = isUnitOn();
    for (auto* c : std::initializer_list<juce::Component*> { &twodLfoDispPanel, &rateCtrlPanel, &shapeSelButton, &twodLfoDdPanel, &twodLfoNumboxPanel,
                                                             &dragHandle, &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_TwodLfoPanel::valueChanged (juce::Value& v)
{
    // A shape change redraws the figure; any other Value this listener is registered on asks the
    // enclosing rack to lay out again.
    if (v.refersToSameSourceAs (shapeSlider.getValueObject()))
        twodLfoDispPanel.updateBaseShapePath();
    else if (auto* rack = findParentComponentOfClass<Mod_MainPanel>())
        rack->resized();
}

void Mod_TwodLfoPanel::openShapeSelPanel()
{
    auto* rack = findParentComponentOfClass<Mod_MainPanel>();
    if (rack == nullptr)
        return;
    juce::PopupMenu menu;
    menu.setLookAndFeel (&shapeMenuLook.get());
    menu.addCustomItem (
        1, std::make_unique<TwodShapeSelPanel2> ((int) (0.08f * (float) rack->getWidth()), (int) (0.6f * (float) rack->getHeight()), shapeSlider), nullptr, {});
    const auto screen = shapeSelButton.getScreenPosition();
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withParentComponent (rack)
                            .withTargetComponent (&shapeSelButton)
                            .withTargetScreenArea ({ screen.x, juce::jmax (screen.y - 1, 0), 1, 1 }));
}

void Mod_TwodLfoPanel::resized()
{
    resizedGlobalItems();
    if (isMinimised())
    {
        twodLfoDispPanel.setEnabled (false);
        return;
    }
    twodLfoDispPanel.setEnabled (isUnitOn());

    const auto inner = getBodyInsideMargin (0.03f);
    const int iw = inner.getWidth(), left = inner.getX(), right = inner.getRight();
    const int top = inner.getY(), bottom = inner.getBottom(), avail = inner.getHeight();

    // Example with inner width 300 and height 200: g = 4, rest = 296, the right column cw = 115
    // and the display dw = 181, so dh = 181 and the display is square when the height allows.
    const int g = juce::jmin (juce::jlimit (1, 10, (int) (0.016f * (float) iw)), iw);
    const int rest = iw - g;
    const int cw = juce::jmin ((int) (0.39f * (float) rest), rest);
    const int dw = rest - cw;
    const int dh = juce::jmin (dw, avail);
    twodLfoDispPanel.setBounds (left + g, top, dw, dh);
    const int dbottom = top + dh;

    const int gap2 = juce::jmin (juce::jlimit (1, 8, (int) (0.07f * (float) cw)), cw);
    const int band = juce::jmin ((int) (0.25f * (float) dh), dh);
    // The handle panel fills the right column above a band of a quarter of dh plus a fifth of that
    // band: with dh = 181, gap2 = 8 and band = 45, its height is 181 - 45 - 9 = 127.
    twodLfoDdPanel.setBounds (right - cw + gap2, top, cw - gap2, dh - band - juce::jmin ((int) (0.2f * (float) band), dh - band));

    const int s = juce::jmax (band - 2 * (int) (0.08f * (float) band), 0);
    const int s2 = juce::jmax (s - 2 * (int) (0.06f * (float) s), 0);
    const int b0 = (int) (0.45f * (float) juce::jmax (cw - gap2 - 2, 0));
    const int b1 = juce::jmax (b0 - 2 * (int) (0.06f * (float) s), 0);
    const int b2 = (int) (1.5f * (float) b1);
    // The chooser button sits just right of the display, its bottom on the display's bottom edge,
    // sized from the band and the column width.
    shapeSelButton.setBounds (left + g + dw + (int) (0.15f * (float) b2) + 1, dbottom - s2, juce::jmax (b2 - 2, 0), juce::jmax (s2 - 2, 0));

    const int below = avail - dh;
    const int rateGap = juce::jmin (juce::jlimit (1, 10, (int) (0.05f * (float) dh)), below);
    const int rateX = juce::jmin (left + g, right);
    const int rw = juce::jmin ((int) (0.54f * (float) rest), rest);
    // The rate control takes 54% of rest under the display, after a gap of 5% of dh that is
    // limited to 1 to 10 px and to the height left below.
    rateCtrlPanel.setBounds (rateX, dbottom + rateGap, rw, below - rateGap);

    const int r2 = rest - rw;
    const int gap3 = juce::jmin ((int) (0.1f * (float) r2), r2);
    const int stripY = juce::jmin (dbottom + 1, bottom);
    // The number boxes take the width right of the rate control, from one pixel below the display
    // down to the body bottom.
    twodLfoNumboxPanel.setBounds (rateX + rw + gap3, stripY, r2 - gap3, bottom - stripY);
}
