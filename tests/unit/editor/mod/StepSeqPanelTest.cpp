/*
 * Exercises the step-sequencer panel inside a full mod rack, reading and writing the unit's
 * parameters in its value tree by suffix. The tests cover defaults and value texts, initialize as
 * one undo step, the show button's widening and the step-area width rule, the open and power
 * buttons, and clamping of stored shapes and links before they reach the bars. They also cover the
 * dice button, unit-preset loading, an undo through the editor, and a saved snapshot. Many changes
 * reach the components only through the message loop, so the tests wait with pumpUntil before
 * checking them.
 */
#include "unit/editor/mod/ModRackRig.h"
#include "panels/mod/Mod_CenterContent.h"
#include "panels/mod/Mod_StepSeqPanel.h"

#include <gtest/gtest.h>

namespace
{
struct StepSeqInRack : ::testing::Test
{
    // The rack owns the panel, and the reference is bound from the rack in the initializer list.
    // This works only because rack is declared before panel and so is constructed first.
    StepSeqInRack() : panel (rack.add<Mod_StepSeqPanel> (ModIds::firstStepSeq + 1)) {}

    // Reads this unit's own property: paramId turns a short suffix such as "e0" into the unit's
    // full property name.
    juce::var get (const juce::String& suffix) const { return panel.getUnitTree()[panel.paramId (suffix)]; }
    // Writes with a null undo manager, so set-up writes never land in an undo transaction that a
    // test later undoes.
    void set (const juce::String& suffix, const juce::var& v) { panel.getUnitTree().setProperty (panel.paramId (suffix), v, nullptr); }
    // Shows a knob's current value through the knob's own text conversion.
    juce::String text (QoModulatableKnob& knob) { return knob.knob.getTextFromValue (knob.knob.getValue()); }

    ModRackRig rack;
    Mod_StepSeqPanel& panel;
};
} // namespace

TEST_F (StepSeqInRack, aFreshUnitHasTheDefaultsAndShowsThem)
{
    // The head and names both carry the unit's index, 1 in the head and 2 in the title and source
    // name.
    EXPECT_EQ (panel.getHead(), "M_E1_");
    EXPECT_EQ (panel.dragHandle.sourceName, "STPSQ2");
    EXPECT_EQ (panel.titleLabel.getText(), "STPSQ2");

    // Samples every suffix group, including the bare one-character suffix "0", which paramId takes
    // like any other.
    const std::pair<const char*, double> defaults[] = {
        { "a0", 1 }, { "c0", 0 },  { "d0", 0 },   { "e0", 15 }, { "f0", 1 }, { "g0", 1 }, { "h0", 1 }, { "i0", 0 },
        { "j0", 11 }, { "k0", 0.5 }, { "n0", 0 }, { "o0", 0 },  { "p0", 0 }, { "w0", 0 }, { "z0", 0 }, { "z1", 0 },
        { "0", 0 },  { "l0", 0 },  { "m5", 0 },   { "s3", 0 },  { "t5", 0 }, { "q0", 0 }, { "r4", 0 }, { "f4", 0 },
    };
    // The streamed suffix names the entry that failed.
    for (auto [suffix, value] : defaults)
        EXPECT_EQ ((double) get (suffix), value) << suffix;

    auto& gate = *panel.numboxPanel.knobs[Mod_StepSeqNumboxPanel::gate];
    auto& shuffle = *panel.expansionPanel.knobs[Mod_StepSeqExpansionPanel::shuffle];
    EXPECT_EQ (text (gate), "100");
    EXPECT_EQ (text (shuffle), "0%");
    // The shuffle knob is bipolar: 0 reads "0%" and -0.5 reads "-50%".
    shuffle.knob.setValue (-0.5);
    EXPECT_EQ (text (shuffle), "-50%");
    EXPECT_EQ (panel.numboxPanel.labels[1]->getText(), "Output");
    EXPECT_EQ (panel.expansionPanel.labels[2]->getText(), "Smooth");
}

TEST_F (StepSeqInRack, initializeRestoresEveryDefaultAsOneUndoableChange)
{
    for (auto [suffix, value] : std::initializer_list<std::pair<const char*, double>> {
             { "c0", 1 }, { "e0", 7 }, { "f0", 0.2 }, { "l3", 0.9 }, { "s4", 5 }, { "q2", 1 }, { "n0", -0.3 }, { "f1", 3 } })
        set (suffix, value);
    // Opens a fresh transaction, so the single undo below reverts exactly what initialize
    // recorded.
    rack.undo().beginNewTransaction();
    panel.initialize();
    EXPECT_EQ ((double) get ("c0"), 0.0);
    EXPECT_EQ ((double) get ("e0"), 15.0);
    EXPECT_EQ ((double) get ("f0"), 1.0);
    EXPECT_EQ ((double) get ("l3"), 0.0);
    EXPECT_EQ ((double) get ("s4"), 0.0);
    EXPECT_EQ ((double) get ("q2"), 0.0);
    EXPECT_EQ ((double) get ("f1"), 0.0) << "initialize also clears the modulation";
    // One undo restores both a step value and a link, so initialize put all of its resets into one
    // transaction.
    rack.undo().undo();
    EXPECT_EQ ((double) get ("l3"), 0.9);
    EXPECT_EQ ((double) get ("q2"), 1.0);
}

TEST_F (StepSeqInRack, showWidensThePanelAndTheStepAreaKeepsWholeColumns)
{
    // The collapsed width factor. Showing the expansion raises it to 1.82412, and hiding it again
    // must give exactly 1.38.
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 1.38f);
    const int narrow = panel.getWidth();
    EXPECT_FALSE (panel.expansionPanel.isVisible());

    panel.showButton.triggerClick();
    // The rack lays out again asynchronously, so the test waits until the expansion shows and the
    // panel has grown.
    ASSERT_TRUE (pumpUntil ([&] { return panel.expansionPanel.isShowing() && panel.getWidth() > narrow; })) << "the rack lays out again";
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 1.82412f);
    EXPECT_GT (panel.getWidth(), narrow) << "the rack lays out again";
    EXPECT_TRUE (panel.expansionPanel.isShowing());
    EXPECT_GE (panel.expansionPanel.getX(), panel.showButton.getRight());

    // Tries the expanded width, the collapsed width and two narrow widths. At 60 the step area can
    // fall below 20, where the column rule is not checked.
    for (int width : { panel.getWidth(), narrow, 120, 60 })
    {
        panel.setSize (width, panel.getHeight());
        const int u = panel.rangeSlider.getWidth();
        if (u >= 20)
        {
            // The step area minus 4 pixels splits into 16 whole columns. For example, 100 leaves
            // 96, which is 16 columns of 6.
            EXPECT_EQ ((u - 4) % 16, 0) << "panel width " << width << ", step area " << u;
        }
        // The bars are 2 pixels narrower than the step area and are clamped at 0, so a step area 1
        // pixel wide gives bars 0 wide.
        EXPECT_EQ (panel.mslider.getWidth(), juce::jmax (u - 2, 0));
    }

    panel.showButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return panel.getWidthFactor() == 1.38f; })) << panel.getWidthFactor();
}

TEST_F (StepSeqInRack, openHidesTheStepAreaAndEachChangeEndsAnUndoStep)
{
    panel.openButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.mslider.isVisible(); }));
    EXPECT_FALSE (panel.rangeSlider.isVisible());
    EXPECT_FALSE (panel.diceButton.isVisible());
    // Opening stores 1 in w0 and hides the step area together with the dice.
    EXPECT_EQ ((int) get ("w0"), 1);

    // Counts the actions already in the open transaction. If the second click ended its own step,
    // the new transaction holds no more than this.
    const auto before = rack.undo().getNumActionsInCurrentTransaction();
    panel.openButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.mslider.isVisible(); }));
    EXPECT_TRUE (panel.diceButton.isVisible());
    EXPECT_LE (rack.undo().getNumActionsInCurrentTransaction(), before);
    rack.undo().undo();
    EXPECT_TRUE (pumpUntil ([&] { return ! panel.mslider.isVisible(); })) << "undo reopens: the second click was a step of its own";
}

TEST_F (StepSeqInRack, powerOffLeavesOnlyTheHeaderAndDiceEnabled)
{
    panel.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.mslider.isEnabled(); })) << "the panel follows its power";
    // The power button stores 0 in a0.
    EXPECT_EQ ((int) get ("a0"), 0);
    // Every control below the header is disabled, including the drag handle and the
    // control-sequence target.
    for (auto* c : std::initializer_list<juce::Component*> { &panel.mslider, &panel.numboxPanel, &panel.openButton,
                                                            &panel.showButton, &panel.rateCtrlPanel, &panel.biButton,
                                                            &panel.expansionPanel, &panel.rangeSlider,
                                                            &panel.dragHandle, &panel.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    // The dice stays usable, as do the header's minimise and power buttons.
    EXPECT_TRUE (panel.diceButton.isEnabled());
    EXPECT_TRUE (panel.minimiseButton.isEnabled());
    EXPECT_TRUE (panel.powerButton.isEnabled());
    // The playhead stops while the unit is off and runs again once it is powered back on.
    EXPECT_FALSE (panel.mslider.isPlayheadRunning());

    panel.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.numboxPanel.isEnabled(); })) << "the panel follows its power";
    EXPECT_TRUE (panel.mslider.isEnabled());
    EXPECT_TRUE (panel.mslider.isPlayheadRunning());
}

TEST_F (StepSeqInRack, storedLinksAndShapesAreKeptInRangeBeforeTheyReachTheBars)
{
    // Shapes out of range are forced in. 9 reads back as 6, -4 and "junk" read as 0, and the
    // string "3" stored for step 15 parses to 3.
    set ("s0", 9);
    set ("s1", -4);
    set ("t5", "3");
    set ("s2", "junk");
    // A link stored at step k hides bar k + 1. q0 hides bar 1, and r4 (step 14) hides bar 15 even
    // when stored as the string "1".
    set ("q0", 1);
    set ("q1", 2); // only a 1 links
    set ("r4", "1");
    // Pushes the stored shapes and links onto the bars in one pass.
    panel.updateMsliderSteps();
    const auto shape = [&] (int k) { return (int) panel.mslider.sliders[(size_t) k].getProperties()["shape"]; };
    EXPECT_EQ (shape (0), 6);
    EXPECT_EQ (shape (1), 0);
    EXPECT_EQ (shape (2), 0);
    EXPECT_EQ (shape (15), 3);
    EXPECT_FALSE (panel.mslider.sliders[1].isVisible());
    EXPECT_TRUE (panel.mslider.sliders[2].isVisible());
    EXPECT_FALSE (panel.mslider.sliders[15].isVisible());

    // Refreshing one step applies the same clamp as the full update.
    panel.stepShapeIsChanged (0);
    EXPECT_EQ (shape (0), 6);
    // The call must return without touching any bar. No expectation follows it, so the test passes
    // as long as it does not fail here.
    panel.stepShapeIsChanged (40); // no such step
}

TEST_F (StepSeqInRack, diceRandomisesOrClearsTheStepsAndTheBarsFollow)
{
    panel.diceButton.triggerClick(); // a left click
    // The values of steps 0 to 9 are l0 to l9, and steps 10 to 15 are m0 to m5.
    const auto rolled = [this]
    {
        for (int k = 0; k < 16; ++k)
            if ((double) get ((k < 10 ? "l" : "m") + juce::String (k % 10)) != 0.0)
                return true;
        return false;
    };
    // The click arrives through the message loop, so the test waits until some step is non-zero.
    ASSERT_TRUE (pumpUntil (rolled)) << "the click reached the dice";
    int changed = 0, linked = 0;
    for (int k = 0; k < 16; ++k)
    {
        const auto v = (double) get ((k < 10 ? "l" : "m") + juce::String (k % 10));
        // Rolled values stay within 0 to 1.
        EXPECT_TRUE (v >= 0.0 && v <= 1.0);
        changed += v != 0.0 ? 1 : 0;
        // There are only 15 links, one per gap between steps: q0 to q9 and r0 to r4.
        if (k < 15)
            linked += (int) get ((k < 10 ? "q" : "r") + juce::String (k % 10));
    }
    EXPECT_GT (changed, 8);
    int hidden = 0;
    for (int k = 1; k < 16; ++k)
        hidden += panel.mslider.sliders[(size_t) k].isVisible() ? 0 : 1;
    // Each link hides exactly one bar, so the number of hidden bars 1 to 15 equals the number of
    // stored links.
    EXPECT_EQ (hidden, linked) << "the bars show the new links";

    rack.undo().beginNewTransaction();
    // Setting rightClicked before calling onClick directly takes the clearing branch without a
    // real mouse event.
    panel.diceButton.rightClicked = 1;
    panel.diceButton.onClick();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ ((double) get ((k < 10 ? "l" : "m") + juce::String (k % 10)), 0.0);
    for (int k = 1; k < 16; ++k)
        EXPECT_TRUE (panel.mslider.sliders[(size_t) k].isVisible());
    rack.undo().undo();
    // One undo brings back the rolled steps, so the clear was recorded as one undoable step.
    EXPECT_GT ((double) get ("l0") + (double) get ("l1") + (double) get ("l2"), 0.0) << "the reset is undoable";
}

TEST_F (StepSeqInRack, aUnitPresetKeepsSlotsPowerMinimiseShowOpenAndLane)
{
    // Slots that stand: a source in the rack (the unit's own output) with an amount.
    const auto ownOutput = panel.getModId() + 1;
    // Both slots point at the unit's own output, with an amount of 0.4 in k2.
    set ("f1", ownOutput);
    set ("k1", ownOutput);
    set ("k2", 0.4);
    set ("0", 3);
    set ("z1", 1);
    // What the slots' timers and the rack's notice bring later comes before the load.
    ASSERT_TRUE (rack.rig.slotsHearTheEditor (panel));
    // The preset carries step data, which loads, and slot, power, minimise, show, open and lane
    // fields, which the load ignores. "_0" is the preset key of the suffix "0".
    panel.loadUnitStateFromVt (unitPresetOf ({ { "l0", 0.7 },
                                               { "s1", 4 },
                                               { "q5", 1 },
                                               { "d0", 2 },
                                               { "e0", 9 },
                                               { "c0", 1 },
                                               { "n0", -0.4 },
                                               { "j0", 5 },
                                               { "f1", 9 },
                                               { "k1", 9 },
                                               { "k2", -1 },
                                               { "a0", 0 },
                                               { "z0", 1 },
                                               { "z1", 0 },
                                               { "w0", 1 },
                                               { "_0", 9 },
                                               { "presetname", "P" } }));
    EXPECT_EQ ((double) get ("l0"), 0.7);
    EXPECT_EQ ((int) get ("s1"), 4);
    EXPECT_EQ ((int) get ("q5"), 1);
    EXPECT_EQ ((int) get ("d0"), 2);
    EXPECT_EQ ((int) get ("e0"), 9);
    EXPECT_EQ ((int) get ("c0"), 1);
    EXPECT_EQ ((double) get ("n0"), -0.4);
    EXPECT_EQ ((int) get ("j0"), 5);

    EXPECT_EQ ((int) get ("f1"), ownOutput);
    EXPECT_EQ ((int) get ("k1"), ownOutput);
    EXPECT_EQ ((double) get ("k2"), 0.4);
    // Power stays on although the preset stores 0 in a0.
    EXPECT_EQ ((int) get ("a0"), 1);
    EXPECT_EQ ((int) get ("z0"), 0);
    EXPECT_EQ ((int) get ("z1"), 1);
    EXPECT_EQ ((int) get ("w0"), 0);
    EXPECT_EQ ((int) get ("0"), 3);

    // Pushes the loaded links to the bars. q5 hides bar 6.
    panel.localPresetIsChanged();
    EXPECT_TRUE (pumpUntil ([this] { return ! panel.mslider.sliders[6].isVisible(); })) << "the loaded links reach the bars";
}

TEST_F (StepSeqInRack, anUndoThroughTheEditorRestoresTheLinksShown)
{
    rack.undo().beginNewTransaction();
    // Unlike set, this write goes through the rack's undo manager, so it can be undone. q3 hides
    // bar 4.
    panel.getUnitTree().setProperty (panel.paramId ("q3"), 1, &rack.undo());
    panel.updateMsliderSteps();
    ASSERT_FALSE (panel.mslider.sliders[4].isVisible());
    // Closes the transaction so the link forms a step of its own for the editor to undo.
    rack.undo().beginNewTransaction();

    // Index 0 undoes and index 1 redoes. The bars follow each change asynchronously.
    rack.rig.editor->triggerUndoRedo (0);
    EXPECT_TRUE (pumpUntil ([this] { return panel.mslider.sliders[4].isVisible(); })) << "undo";
    rack.rig.editor->triggerUndoRedo (1);
    EXPECT_TRUE (pumpUntil ([this] { return ! panel.mslider.sliders[4].isVisible(); })) << "redo";
}

TEST_F (StepSeqInRack, snapshot)
{
    for (int k = 0; k < 16; ++k)
        set ((k < 10 ? "l" : "m") + juce::String (k % 10), (k % 4 + 1) / 4.0);
    // This link hides bar 7, and step 3 takes shape 2.
    set ("q6", 1);
    set ("s3", 2);
    panel.updateMsliderSteps();
    panel.showButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return panel.expansionPanel.isVisible(); })) << "the picture shows the expanded unit";
    // The saved image is twice the panel's size in each direction, so it is rendered at scale 2.
    const auto image = saveSnapshot (panel, "step-seq-panel.png");

    // The picture shows the expanded unit with the stored steps.
    EXPECT_EQ (image.getBounds(), (panel.getLocalBounds() * 2));
    EXPECT_TRUE (snapshotFile ("step-seq-panel.png").existsAsFile());
    EXPECT_TRUE (panel.expansionPanel.isVisible());
    for (int k = 0; k < 16; ++k)
        EXPECT_DOUBLE_EQ (panel.mslider.sliders[(size_t) k].getValue(), (k % 4 + 1) / 4.0) << "step " << k;
}
