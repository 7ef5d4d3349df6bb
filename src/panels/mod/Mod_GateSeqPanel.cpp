/*
 * The panel of one gate-sequencer unit. Its upper part holds a square cell grid on a rounded
 * background, with a column beside it of the dice, step-size, direction and reverse controls.
 * Below them sit the rate control and the shuffle number box. prepareParams attaches the sliders
 * and toggles to the keys "c0", "d0", "e0" and "n0", and the grid to the unit tree under head. The
 * direction slider is never shown in the panel; the call-out chooser opened by the direction
 * button edits it. Resetting clears every cell property, with undo only when the unit is being
 * deleted.
 */
#include "panels/mod/Mod_GateSeqPanel.h"

#include "foundation/QoLayoutMath.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "panels/mod/ModPanelWidgets.h"
#include "panels/mod/Mod_MainPanel.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/GateSeqDirSelPanel.h"
#include "widgets/controls/StepPropertyId.h"

namespace
{
// A randomised cell is on with probability 0.45.
constexpr float offBelow = 0.55f;
} // namespace

Mod_GateSeqPanel::Mod_GateSeqPanel (ModId id, ModDataHandler& handler)
    : Mod_UnitPanelBase (id, handler),
      gridPanel (id - ModIds::firstGateSeq, handler),
      rateCtrlPanel (colorTheme->gateSeqColor)
{
    const auto& theme = *colorTheme;
    const auto accent = theme.gateSeqColor;
    addAndMakeVisible (gridBgPath);
    gridBgPath.setFill (theme.displayBgColor);
    addAndMakeVisible (gridPanel);
    addAndMakeVisible (rateCtrlPanel);

    titleLabel.getProperties().set (QoPropKey::fontSize, 0.67);

    addAndMakeVisible (shuffleLabel);
    shuffleLabel.setLookAndFeel (&labelLook.get());
    shuffleLabel.setText (control ("n0").caption, juce::dontSendNotification);
    shuffleLabel.setJustificationType (juce::Justification::centredLeft);
    shuffleLabel.setEditable (false, false, false);
    shuffleLabel.setColour (juce::Label::backgroundColourId, theme.unitBodyColor);
    shuffleLabel.setColour (juce::Label::textColourId, theme.labelTextColor);
    QoLookProps::writeColour (shuffleLabel, QoPropKey::bgColor, theme.unitBodyColor);
    shuffleLabel.getProperties().set (QoPropKey::fontSize, 0.62);
    shuffleLabel.getProperties().set (QoPropKey::fontFace, "Medium");

    initPowerButton (dirSelButton, "Show", theme.displayBgColor, theme.displayBgColor, accent.brighter (0.1f),
                     accent.darker (0.4f));
    dirSelButton.setLookAndFeel (&circleArrowLook.get());
    dirSelButton.setTooltip ("Selects running the direction");
    // The button does not toggle; a click only opens the direction chooser.
    dirSelButton.setClickingTogglesState (false);
    dirSelButton.getProperties().set (QoPropKey::svgName, "cate");
    QoLookProps::writeColour (dirSelButton, QoPropKey::bgColor, theme.displayBgColor);
    dirSelButton.onClick = [this] { openDirSelPanel(); };

    addAndMakeVisible (diceButton);
    diceButton.setButtonText ("Dice");
    diceButton.setLookAndFeel (&diceLook.get());
    diceButton.getProperties().set (QoPropKey::fontSize, 0.7);
    diceButton.getProperties().set (QoPropKey::svg, 1);
    QoLookProps::writeColour (diceButton, QoPropKey::outlineColor, juce::Colours::transparentBlack);
    diceButton.setColour (juce::TextButton::buttonColourId, theme.unitBodyColor);
    diceButton.setColour (juce::TextButton::buttonOnColourId, theme.unitBodyColor);
    diceButton.setColour (juce::TextButton::textColourOffId, accent.darker (0.2f));
    diceButton.setColour (juce::TextButton::textColourOnId, accent.brighter (0.8f));
    diceButton.setTooltip ("Left click: randomize, Right click: initialize");
    diceButton.onClick = [this] { rollDice(); };

    addAndMakeVisible (revButton);
    revButton.setLookAndFeel (&backButtonLook.get());
    revButton.setClickingTogglesState (true);
    revButton.getProperties().set (QoPropKey::fontSize, 1.0);
    QoLookProps::writeColour (revButton, QoPropKey::outlineColor, theme.selectorOnColor.darker (0.5f));
    revButton.setColour (juce::TextButton::buttonOnColourId, theme.selectorOnColor);
    revButton.setColour (juce::TextButton::buttonColourId, theme.unitBodyColor);
    revButton.setColour (juce::TextButton::textColourOffId, theme.selectorTextOffColor.brighter (0.9f));
    revButton.setColour (juce::TextButton::textColourOnId, theme.selectorTextOnColor);
    revButton.setButtonText (control ("e0").caption);
    revButton.setTooltip (control ("e0").tooltip);

    addAndMakeVisible (stepSizeSlider);
    stepSizeSlider.setName ("StepSize");
    stepSizeSlider.setTooltip (control ("c0").tooltip);
    stepSizeSlider.setLookAndFeel (&numboxLook.get());
    stepSizeSlider.getProperties().set (QoPropKey::fontSize, 0.8);
    stepSizeSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    stepSizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The knob sweeps from 1.25 pi to 2.75 pi, a 1.5 pi arc, and stops at both ends.
    stepSizeSlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.25f, juce::MathConstants<float>::pi * 2.75f,
                                        true);
    // OR-ing the two flags yields an int, so it is cast back to Flags. With these keys held,
    // Ctrl+Alt switch the drag mode of both the step-size and shuffle knobs.
    const auto velocityKeys =
        (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    stepSizeSlider.setVelocityModeParameters (1.0, 1, theme.knobVelocityOffset, true, velocityKeys);
    stepSizeSlider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    stepSizeSlider.setColour (juce::Slider::textBoxBackgroundColourId, theme.displayBgColor);
    stepSizeSlider.setColour (juce::Slider::thumbColourId, accent.brighter (0.5f).withAlpha (0.1f));
    stepSizeSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));

    addAndMakeVisible (shuffleKnob);
    auto& shuffle = shuffleKnob.knob;
    shuffle.setName ("Shuffle");
    shuffleKnob.setBgColor (theme.unitBodyColor);
    shuffleKnob.setTextColor (theme.labelTextColor);
    shuffle.setColour (juce::Slider::thumbColourId, accent.brighter (0.5f).withAlpha (0.1f));
    for (auto& slot : shuffleKnob.modKnobs)
        slot.setOutlineColor (theme.modSlotOutlineColor);
    shuffleKnob.modKnobRatio = 0.25f;
    shuffleKnob.modKnobPlacement = 0;
    shuffleKnob.bigSlotLayout = true;
    shuffleKnob.makeNumbox();
    shuffle.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    shuffle.setColour (juce::Slider::textBoxBackgroundColourId, theme.knobTextBoxBgColor);
    shuffle.getProperties().set (QoPropKey::fontFace, "Medium");
    shuffle.getProperties().set (QoPropKey::fontSize, 0.7);
    shuffle.setVelocityModeParameters (1.0, 1, theme.knobVelocityOffset, true, velocityKeys);
    shuffle.setTooltip (control ("n0").tooltip);
}

Mod_GateSeqPanel::~Mod_GateSeqPanel()
{
    // Dismisses a chooser that is still open; the chooser was built on seqDirSlider, a member of
    // this panel.
    if (dirSelBox != nullptr)
        dirSelBox->dismiss();
    // The cast gives the initializer list one element type, since diceButton is not declared as a
    // plain TextButton.
    for (auto* b : { &dirSelButton, &revButton, static_cast<juce::TextButton*> (&diceButton) })
        b->setLookAndFeel (nullptr);
    stepSizeSlider.setLookAndFeel (nullptr);
    shuffleLabel.setLookAndFeel (nullptr);
}

void Mod_GateSeqPanel::prepareParams (juce::ValueTree rackTree, QoParamAttacher& paramAttacher)
{
    Mod_UnitPanelBase::prepareParams (rackTree, paramAttacher);
    attachRateCtrl (rateCtrlPanel, 4.005f);
    attachSlider (stepSizeSlider, "c0");
    // seqDirSlider is bound here even though it is not a visible child; the direction chooser
    // reads and writes it.
    attachSlider (seqDirSlider, "d0");
    attachToggle (revButton, "e0");
    gridPanel.prepareParams (unitTree, paramAttacher, head);

    ModPanelWidgets::bindNumbox (shuffleKnob, control ("n0"), unitTree, paramAttacher, head);
}

// A fresh unit clears its cells without recording undo steps.
void Mod_GateSeqPanel::initialize() { resetAll (nullptr); }

// On delete, the cell resets go through undoManager so that undoing the deletion also restores the
// cells.
void Mod_GateSeqPanel::initializeForDelete() { resetAll (undoManager); }

void Mod_GateSeqPanel::resetAll (juce::UndoManager* cellsUndo)
{
    Mod_UnitPanelBase::initialize();
    // Clears all numCells cell properties (step key 'l'), including cells beyond the active count.
    for (int i = 0; i < GateSeqGridPanel::numCells; ++i)
        unitTree.setProperty (stepPropertyId (head, 'l', i), 0, cellsUndo);
}

void Mod_GateSeqPanel::onoffButtonStateChange()
{
    const bool on = powerButton.getToggleState();
    for (auto* c : std::initializer_list<juce::Component*> { &gridPanel, &rateCtrlPanel, &dirSelButton, &revButton,
                                                            &shuffleKnob, &stepSizeSlider, &diceButton,
                                                            &shuffleLabel, &dragHandle, &ctrlSeqTarget })
        c->setEnabled (on);
}

void Mod_GateSeqPanel::rollDice()
{
    auto& random = gridPanel.random;
    random.setSeedRandomly();
    // A right click on the dice clears the cells; any other click randomises them.
    const bool clear = diceButton.rightClicked == 1;
    // Only the first activeCellCount cells change; cells beyond it keep their state.
    for (int i = 0; i < gridPanel.activeCellCount; ++i)
    {
        const bool on = ! clear && random.nextFloat() > offBelow;
        gridPanel.cellButtons[(size_t) i].setToggleState (on, juce::dontSendNotification);
    }
}

void Mod_GateSeqPanel::openDirSelPanel()
{
    auto* rack = findParentComponentOfClass<Mod_MainPanel>();
    // Without an enclosing Mod_MainPanel there is nothing to size or anchor the chooser to, so
    // nothing opens.
    if (rack == nullptr)
        return;
    auto chooser = std::make_unique<GateSeqDirSelPanel> (seqDirSlider);
    const auto rackBounds = rack->getLocalBounds();
    // The chooser is sized from the whole rack: 6% of its width and 79% of its height.
    chooser->setSize (truncMul (rackBounds.getWidth(), 0.06f), truncMul (rackBounds.getHeight(), 0.79f));
    // The box points at the direction button, converted to rack coordinates, and is parented to
    // the rack.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (chooser),
                                                        rack->getLocalArea (this, dirSelButton.getBounds()), rack);
    box.setColour (0x1000af0, colorTheme->displayBgColor);
    box.setColour (0x1000af1, colorTheme->gateSeqColor.darker (0.5f));
    // The box is remembered so that the destructor can dismiss it.
    dirSelBox = &box;
}

void Mod_GateSeqPanel::resized()
{
    resizedGlobalItems();
    // A minimised panel shows only what the global layout places.
    if (isMinimised())
        return;

    const auto c = getBodyArea();
    const int m = juce::jlimit (1, 12, truncMul (c.getHeight(), 0.035f));
    const int bottom = c.getBottom() - 1;
    const int top = juce::jmin (c.getY() + m, bottom);
    const int H = bottom - top;
    const int W = juce::jmax (c.getWidth() - 2 * m, 0);
    const int x0 = c.getX() + m;

    // The lower strip takes 48% of the body height and the upper part the rest, U = H - L. The top
    // q (10%) of the strip is left empty above the rate control and shuffle column.
    const int L = juce::jmin (truncMul (H, 0.48f), H);
    const int U = H - L;
    const int q = juce::jmin (truncMul (L, 0.1f), L);
    const int lowerTop = bottom - L + q;

    // The grid is the largest square that fits in the upper part. For example, with U = 104 and W
    // = 300 it is 104 square, leaving R = 196 for the button column.
    const int S = juce::jmin (U, W);
    juce::Path bg;
    bg.addRoundedRectangle ((float) x0, (float) top, (float) S, (float) U, 2.0f);
    gridBgPath.setPath (bg);
    // The grid sits inside its rounded background, inset by 5% of U clamped to 1..8 px.
    const int t = juce::jlimit (1, 8, truncMul (U, 0.05f));
    gridPanel.setBounds (x0 + t, top + t, juce::jmax (S - 2 * t, 0), juce::jmax (U - 2 * t, 0));

    // The shuffle column takes 41% of the width on the right of the lower strip; the rate control
    // fills the rest.
    const int B = juce::jmin (truncMul (W, 0.41f), W);
    rateCtrlPanel.setBounds (x0, lowerTop, W - B, L - q);
    const int column = x0 + W - B;
    const int f = juce::jmin (B, juce::jlimit (1, 10, truncMul (B, 0.1f)));
    // L2 drops a small bottom margin, 4% of the strip clamped to 1..6 px but never more than the
    // strip. The shuffle caption then takes 32% of L2, with the knob below it after a gap of 13%
    // of the caption.
    const int L2 = (L - q) - juce::jmin (L - q, juce::jlimit (1, 6, truncMul (L - q, 0.04f)));
    const int h1 = juce::jmin (truncMul (L2, 0.32f), L2);
    shuffleLabel.setBounds (column + f, lowerTop, B - f, h1);
    const int gap = juce::jmin (L2 - h1, truncMul (h1, 0.13f));
    shuffleKnob.setBounds (column + f, lowerTop + h1 + gap, B - f, L2 - h1 - gap);

    const int R = W - S;
    // The right column starts after a 15% gap, with an inner margin r of 10% of what remains,
    // clamped to 1..12.
    const int p = juce::jmin (R, truncMul (R, 0.15f));
    const int r = juce::jlimit (1, 12, truncMul (R - p, 0.1f));
    const int cx = x0 + S + p + r;
    const int cw = juce::jmax (R - p - 2 * r, 0);
    // K is the column height less a top margin. The controls then stack upward from its bottom:
    // reverse in the lowest 9%, a gap, the direction button at 18% of what is left, a gap of half
    // that button, then a square step-size knob.
    int K = juce::jmax (U - juce::jmin (U, juce::jlimit (1, 12, truncMul (U, 0.1f))), 0);
    const int n = juce::jmin (truncMul (K, 0.09f), K);
    // Clamped to one pixel above the bottom of the upper part, so the reverse button's height
    // never goes negative.
    const int revTop = juce::jmin (top + U - 1, top + K - n);
    revButton.setBounds (cx, revTop, cw, top + U - 1 - revTop);
    K -= n;
    K -= juce::jmin (K, juce::jlimit (1, 10, truncMul (K, 0.07f)));
    const int v = juce::jmin (truncMul (K, 0.18f), K);
    dirSelButton.setBounds (cx, top + K - v, cw, v);
    K -= v + juce::jmin (K - v, truncMul (v, 0.5f));
    // The step-size knob is square, its side capped by both the height left and the column width.
    const int x2 = juce::jmin (K, cw);
    stepSizeSlider.setBounds (cx, top + K - x2, cw, x2);
    // The dice fills the top of the column down to the step-size knob, and is no taller than the
    // column is wide.
    diceButton.setBounds (cx, top, cw, juce::jmin (K - x2, cw));
}
