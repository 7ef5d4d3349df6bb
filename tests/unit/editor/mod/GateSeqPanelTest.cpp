/*
 * Tests a gate-sequencer unit panel placed in a mod rack rig. The fixture reads and writes the
 * unit's tree through paramId (suffix), and the tests cover its defaults, reset, power, random
 * fill, direction chooser, preset loads and a snapshot. Clicks routed through the UI land only
 * after the message loop runs, so results are polled with pumpUntil or awaitPostedMessages. A full
 * state load rebuilds the unit panels, so once one has happened, the tests reach the unit through
 * SafePointers and findPanel rather than the fixture's reference.
 */
#include "panels/mod/Mod_CenterContent.h"
#include "panels/mod/Mod_GateSeqPanel.h"
#include "unit/editor/mod/ModRackRig.h"
#include "widgets/controls/GateSeqDirSelPanel.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct GateSeqInRack : ::testing::Test
{
    // The rack owns the panel and this reference only points at it. After a state load destroys
    // the panel, the reference must not be used.
    GateSeqInRack() : panel (rack.add<Mod_GateSeqPanel> (ModIds::firstGateSeq + 3)) {}

    juce::var get (const juce::String& suffix) const { return panel.getUnitTree()[panel.paramId (suffix)]; }
    // Passing a null UndoManager keeps these writes out of the undo history, so a later undo steps
    // over them.
    void set (const juce::String& suffix, const juce::var& v) { panel.getUnitTree().setProperty (panel.paramId (suffix), v, nullptr); }
    int cellsOn() const
    {
        int n = 0;
        // Sixteen cells under two suffix series: cells 0–9 use "l0"–"l9" and cells 10–15 use
        // "m0"–"m5", so cell 12 reads "m2". Each value is 0 or 1, which lets the sum count the lit
        // cells.
        for (int i = 0; i < 16; ++i)
            n += (int) get ((i < 10 ? "l" : "m") + juce::String (i % 10));
        return n;
    }

    // The open direction chooser's box over the rack, or null.
    juce::CallOutBox* findDirectionBox()
    {
        // Looks only at the rack panel's direct children and returns the first call-out box it
        // finds.
        for (auto* child : rack.rig.mainPanel().modRackPanel.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;
        return nullptr;
    }

    // Declared before panel, because members are built in declaration order and panel's
    // initialiser calls rack.add.
    ModRackRig rack;
    Mod_GateSeqPanel& panel;
};
} // namespace

TEST_F (GateSeqInRack, aFreshUnitHasTheDefaultsAndShowsThem)
{
    EXPECT_EQ (panel.getHead(), "M_I3_");
    EXPECT_EQ (panel.dragHandle.sourceName, "GATESEQ4");
    EXPECT_EQ (panel.titleLabel.getText(), "GATESQ4");
    EXPECT_FLOAT_EQ (panel.getWidthFactor(), 0.82f);

    // Default value for each parameter suffix of a fresh unit. None of the sixteen cells is lit.
    const std::pair<const char*, double> defaults[] = { { "a0", 1 }, { "c0", 16 }, { "d0", 0 }, { "e0", 0 },
                                                        { "n0", 0 }, { "h0", 1 },  { "j0", 11 }, { "k0", 0.5 },
                                                        { "z0", 0 }, { "0", 0 },   { "n4", 0 } };
    for (auto [suffix, value] : defaults)
        EXPECT_EQ ((double) get (suffix), value) << suffix;
    EXPECT_EQ (cellsOn(), 0);

    auto& shuffle = panel.shuffleKnob.knob;
    // Negative values round downwards: −0.004 is −0.4 %, printed "-1%", while +0.004 prints "0%".
    const std::pair<double, const char*> texts[] = { { 1.0, "100%" }, { -1.0, "-100%" }, { 0.004, "0%" }, { -0.004, "-1%" } };
    for (auto [v, t] : texts)
        EXPECT_EQ (shuffle.getTextFromValue (v), t) << v;
}

TEST_F (GateSeqInRack, initializeResetsTheCellsOutsideTheUndoHistory)
{
    // Written with no undo record, so 5 is what an undo returns c0 to.
    set ("c0", 5);
    set ("l3", 1);
    set ("m2", 1);
    rack.undo().beginNewTransaction();
    // The transaction opened just before captures what initialize records, so the single undo that
    // follows reverses only this reset.
    panel.initialize();
    EXPECT_EQ ((int) get ("c0"), 16);
    EXPECT_EQ (cellsOn(), 0);
    rack.undo().undo();
    EXPECT_EQ ((int) get ("c0"), 5) << "the other properties are recorded";
    EXPECT_EQ (cellsOn(), 0) << "the cells are not";
}

TEST_F (GateSeqInRack, powerOffDisablesTheControlsAndStopsTheRing)
{
    panel.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.gridPanel.isEnabled(); })) << "the click arrives";
    // Each listed control must be disabled, the grid's step ring included.
    for (auto* c : std::initializer_list<juce::Component*> { &panel.gridPanel, &panel.rateCtrlPanel,
                                                            &panel.dirSelButton, &panel.revButton, &panel.shuffleKnob,
                                                            &panel.stepSizeSlider, &panel.diceButton,
                                                            &panel.shuffleLabel, &panel.dragHandle })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_FALSE (panel.gridPanel.stepRing.isVisible());
    EXPECT_FALSE (panel.gridPanel.isRingRunning());

    panel.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.gridPanel.isEnabled(); })) << "the click arrives";
    EXPECT_TRUE (panel.gridPanel.isEnabled());
    EXPECT_TRUE (panel.diceButton.isEnabled());
    EXPECT_TRUE (panel.gridPanel.isRingRunning());
}

TEST_F (GateSeqInRack, diceClearsOnARightClickAndSetsAboutFourInNineOnALeftClick)
{
    int on = 0;
    constexpr int rolls = 40;
    // 40 rolls of 16 cells give 640 samples, and the lit fraction must fall within 0.45 ± 0.08.
    for (int i = 0; i < rolls; ++i)
    {
        panel.diceButton.triggerClick();
        ASSERT_TRUE (awaitPostedMessages()) << "the roll arrives";
        on += cellsOn();
    }
    EXPECT_NEAR ((double) on / (16.0 * rolls), 0.45, 0.08);

    // Sets the flag and calls onClick directly, which stands in for a right click on the dice.
    panel.diceButton.rightClicked = 1;
    panel.diceButton.onClick();
    pump (1);
    EXPECT_EQ (cellsOn(), 0);
}

// The box closes by itself while another window holds the X focus, so the chooser is read
// and clicked without running the message loop in between.
TEST_F (GateSeqInRack, theDirectionChooserOpensOverTheRackAndWritesTheChoice)
{
    panel.openDirSelPanel();
    auto& rackPanel = rack.rig.mainPanel().modRackPanel;
    auto* box = findDirectionBox();
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<GateSeqDirSelPanel*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    // The chooser is sized as a share of the rack panel, truncated: a rack 1000 pixels wide gives
    // a chooser 60 wide.
    EXPECT_EQ (chooser->getWidth(), (int) ((float) rackPanel.getWidth() * 0.06f));
    EXPECT_EQ (chooser->getHeight(), (int) ((float) rackPanel.getHeight() * 0.79f));

    // The SafePointer goes null once the box is deleted, which lets the test poll for the box
    // closing.
    juce::Component::SafePointer<juce::CallOutBox> alive (box);
    // Calling onClick directly makes the write synchronous, so the next line can read d0 without
    // pumping.
    chooser->shapeButtons[7]->onClick();
    EXPECT_EQ ((int) get ("d0"), 7);
    EXPECT_TRUE (pumpUntil ([&] { return alive == nullptr; }));
}

TEST_F (GateSeqInRack, aStateLoadWhileTheDirectionChooserIsOpenClosesIt)
{
    // Taken before the load because the load destroys this panel, and the later lookups need these
    // ids.
    const auto unit = panel.getModId();
    const auto directionId = panel.paramId ("d0");
    // The state saved here has d0 at its default of 0, which the final check relies on.
    juce::MemoryBlock state;
    rack.rig.processor.getStateInformation (state);

    panel.openDirSelPanel();
    juce::Component::SafePointer<juce::CallOutBox> box (findDirectionBox());
    ASSERT_NE (box, nullptr);
    juce::Component::SafePointer<Mod_UnitPanelBase> before (&panel);
    rack.rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (pumpUntil ([&] { return before == nullptr; })) << "the load rebuilds the unit panels";
    ASSERT_TRUE (pumpUntil ([&] { return box == nullptr; })) << "the chooser goes with the panel it writes into";

    // A click that reaches a chooser before its box has gone writes nowhere.
    auto& rebuilt = dynamic_cast<Mod_GateSeqPanel&> (*rack.content().findPanel (unit));
    rebuilt.openDirSelPanel();
    box = findDirectionBox();
    ASSERT_NE (box, nullptr);
    auto* chooser = dynamic_cast<GateSeqDirSelPanel*> (box->getChildComponent (0));
    ASSERT_NE (chooser, nullptr);
    // A second load followed by presetChanged removes the panel this chooser writes into, while
    // its box has not yet been deleted.
    rack.rig.processor.setStateInformation (state.getData(), (int) state.getSize());
    rack.rig.mainPanel().presetChanged();
    chooser->shapeButtons[7]->onClick();
    pump (50);
    // Reads through findPanel, since the panel that opened the chooser has been replaced.
    EXPECT_EQ ((int) rack.content().findPanel (unit)->getUnitTree()[directionId], 0);
    EXPECT_TRUE (pumpUntil ([&] { return box == nullptr; })) << "the load closes the chooser";
}

TEST_F (GateSeqInRack, aUnitPresetKeepsSlotsPowerMinimiseAndLane)
{
    set ("n1", 4);
    set ("n2", 0.5);
    set ("0", 2);
    // The preset's c0, d0, e0, n0 and l4 are taken. The values the unit already had for n1, n2,
    // a0, z0 and "0" stay, and "_0" does not reach "0".
    panel.loadUnitStateFromVt (unitPresetOf ({ { "c0", 8 },
                                               { "d0", 3 },
                                               { "e0", 1 },
                                               { "n0", 0.25 },
                                               { "l4", 1 },
                                               { "n1", 9 },
                                               { "n2", -1 },
                                               { "a0", 0 },
                                               { "z0", 1 },
                                               { "_0", 7 } }));
    EXPECT_EQ ((int) get ("c0"), 8);
    EXPECT_EQ ((int) get ("d0"), 3);
    EXPECT_EQ ((int) get ("e0"), 1);
    EXPECT_EQ ((double) get ("n0"), 0.25);
    EXPECT_EQ ((int) get ("l4"), 1);
    EXPECT_EQ ((int) get ("n1"), 4);
    EXPECT_EQ ((double) get ("n2"), 0.5);
    EXPECT_EQ ((int) get ("a0"), 1);
    EXPECT_EQ ((int) get ("z0"), 0);
    EXPECT_EQ ((int) get ("0"), 2);
}

TEST_F (GateSeqInRack, aUnitPresetMatchesEachValueToItsControlAndWritesNothingBack)
{
    // Lets pending startup messages settle before the history is cleared, so that only the load's
    // own entry can remain.
    pump (150);
    rack.undo().clearUndoHistory();
    // Values supplied as strings: c0 "2.5" is stored as 3, d0 "3.4" as 3 and e0 "0.7" as 1, while
    // k0 keeps "0.25" as given.
    panel.loadUnitStateFromVt (unitPresetOf ({ { "c0", "2.5" }, { "d0", "3.4" }, { "e0", "0.7" }, { "k0", "0.25" } }));
    // The controls hear the load, where one could write its value back.
    ASSERT_TRUE (awaitPostedMessages());

    const struct
    {
        const char* suffix;
        double stored;
    } cases[] { { "c0", 3 }, { "d0", 3 }, { "e0", 1 }, { "k0", 0.25 } };
    for (const auto& c : cases)
        EXPECT_EQ ((double) get (c.suffix), c.stored) << c.suffix;
    EXPECT_EQ (get ("k0").toString(), "0.25") << "a continuous value is kept as the preset holds it";
    EXPECT_EQ (panel.stepSizeSlider.getValue(), 3.0);
    EXPECT_TRUE (panel.revButton.getToggleState()) << "the switch shows what the engine runs";
    // One description means only the load was recorded; no control wrote its value back as a
    // separate edit.
    EXPECT_EQ (rack.undo().getUndoDescriptions().size(), 1) << "the load alone: no control rewrote its value as an edit of its own";
}

TEST_F (GateSeqInRack, snapshot)
{
    const std::set<int> lit { 0, 3, 5, 6, 9, 10, 12, 15 };
    for (int i : lit)
        set ((i < 10 ? "l" : "m") + juce::String (i % 10), 1);
    // Puts the displayed step on cell 6, and updateRing then moves the ring there after the cell
    // writes have been pumped through.
    rack.rig.processor.getModData().gateSeqData[3].dispStep = 6;
    pump (200);
    panel.gridPanel.updateRing();
    const auto image = saveSnapshot (panel, "gate-seq-panel.png");

    // The picture shows the stored cells and the ring on the playing step.
    EXPECT_EQ (image.getBounds(), (panel.getLocalBounds() * 2));
    EXPECT_TRUE (snapshotFile ("gate-seq-panel.png").existsAsFile());
    auto& grid = panel.gridPanel;
    // Each cell's toggle must match the lit set: on for 0, 3, 5, 6, 9, 10, 12 and 15, off for
    // every other cell.
    for (int i = 0; i < GateSeqGridPanel::numCells; ++i)
        EXPECT_EQ (grid.cellButtons[(size_t) i].getToggleState(), lit.count (i) == 1) << "cell " << i;
    EXPECT_TRUE (grid.stepRing.getBounds().contains (grid.cellButtons[6].getBounds().getCentre())) << "ring on step 6";
    EXPECT_FALSE (grid.stepRing.getBounds().contains (grid.cellButtons[0].getBounds().getCentre()));
}
