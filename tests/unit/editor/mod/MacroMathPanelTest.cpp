/*
 * Tests two rack panels in a ModRackRig: a Mod_MacroPanel at index 41, whose tree M_H4_ holds the
 * keys of macro heads H4 to H7 and whose title reads MCR5-8, and a Mod_MathPanel at index 52
 * beside an LFO at index 0 that supplies a drag source. The macro tests cover add and delete,
 * which change a stored count, the panel width and which macros show, plus undo, initialize and
 * minimising. The math tests cover defaults, source drops, panel-reorder drops and power.
 */
#include "panels/mod/Mod_LfoPanel.h"
#include "panels/mod/Mod_MacroPanel.h"
#include "panels/mod/Mod_MathPanel.h"
#include "unit/editor/mod/ModRackRig.h"

#include <gtest/gtest.h>

namespace
{
struct MacroPanel : ::testing::Test
{
    // Pumping after each click lets the rack lay out again before the next click or check.
    void click (bool add)
    {
        macro.addDelButtonClicked (add);
        pump (60);
    }

    ModRackRig rack;
    Mod_MacroPanel& macro = rack.add<Mod_MacroPanel> (41);
    juce::ValueTree unit = rack.unitTree ("M_H4_");
};

struct MathPanel : ::testing::Test
{
    ModRackRig rack;
    Mod_LfoPanel& lfo = rack.add<Mod_LfoPanel> (0);
    Mod_MathPanel& math = rack.add<Mod_MathPanel> (52);
    juce::ValueTree unit = rack.unitTree ("M_J0_");
};
} // namespace

TEST_F (MacroPanel, secondUnitNamesItsMacrosFiveToEight)
{
    ASSERT_TRUE (unit.isValid());
    EXPECT_EQ (macro.titleLabel.getText(), "MCR5-8");
    for (int j = 0; j < Mod_MacroPanel::numMacros; ++j)
        EXPECT_EQ (macro.macros[(size_t) j].dragHandle.sourceName, "MACRO" + juce::String (5 + j));
    EXPECT_EQ (unit["M_H7_g0"].toString(), "Macro");
    EXPECT_FALSE (macro.powerButton.isVisible());
    EXPECT_FALSE (macro.dragHandle.isVisible());

    // y0 holds the count, 0 meaning one macro shown; at count 0 the width factor is 142/199.
    EXPECT_EQ ((int) unit["M_H4_y0"], 0);
    EXPECT_FLOAT_EQ (macro.getWidthFactor(), 142.0f / 199.0f);
    EXPECT_TRUE (macro.addButton.isVisible());
    EXPECT_FALSE (macro.deleteButton.isVisible());
    EXPECT_TRUE (macro.macros[0].isVisible());
    EXPECT_FALSE (macro.macros[1].isVisible());
}

TEST_F (MacroPanel, addAndDeleteChangeTheCountTheWidthAndUndoBringsItBack)
{
    const int oneWide = macro.getWidth();
    click (true);
    EXPECT_EQ ((int) unit["M_H4_y0"], 1);
    // From count 0 to 1 the width should grow by 243/142, about 1.71, within 0.03.
    EXPECT_NEAR ((double) macro.getWidth() / oneWide, 243.0 / 142.0, 0.03);
    EXPECT_TRUE (macro.macros[1].isVisible());
    EXPECT_TRUE (macro.deleteButton.isVisible());

    click (true);
    click (true);
    EXPECT_EQ (macro.getCount(), 3);
    EXPECT_FALSE (macro.addButton.isVisible());
    // Count 3 shows all four macros and hides add, so a further add leaves the count at 3.
    click (true);
    EXPECT_EQ (macro.getCount(), 3) << "four is the most";
    saveSnapshot (macro, "mod-macro-panel.png");

    // Undo takes the count from 3 to 2, hiding macros[3] and setting the factor to 343/199.
    rack.undo().undo();
    // The panel lays itself out again once the count's change reaches it.
    ASSERT_TRUE (pumpUntil ([&] { return ! macro.macros[3].isVisible(); })) << "the undone macro is hidden";
    EXPECT_EQ (macro.getCount(), 2);
    EXPECT_FALSE (macro.macros[3].isVisible());
    EXPECT_FLOAT_EQ (macro.getWidthFactor(), 343.0f / 199.0f);

    // Three deletes from 2 reach 0 and the third changes nothing, since 0, one macro, is the
    // floor.
    for (int i = 0; i < 3; ++i)
        click (false);
    EXPECT_EQ (macro.getCount(), 0) << "one is the fewest";
}

TEST_F (MacroPanel, initializeResetsEveryMacro)
{
    click (true);
    // Properties are changed on several heads, not just the first macro, to show initialize
    // reaches all four.
    unit.setProperty ("M_H5_g0", "Cutoff", nullptr);
    unit.setProperty ("M_H5_d0", 1, nullptr);
    unit.setProperty ("M_H6_h0", 1, nullptr);
    unit.setProperty ("M_H4_e3", 7, nullptr);
    macro.macros[1].knob.knob.setValue (0.9);

    macro.initialize();
    // The button takes its mode from the tree by a message.
    ASSERT_TRUE (pumpUntil ([&] { return ! macro.macros[1].macroButton.momentary; })) << "the button is a toggle again";
    EXPECT_EQ (macro.getCount(), 0);
    // Every head returns to name Macro, power 1, d0 and h0 0, toggle mode, e0 0.5 and e3 0.
    for (const auto* head : { "M_H4_", "M_H5_", "M_H6_", "M_H7_" })
    {
        const juce::String h (head);
        EXPECT_EQ (unit[h + "g0"].toString(), "Macro") << head;
        EXPECT_EQ ((int) unit[h + "c0"], 1) << head;
        EXPECT_EQ ((int) unit[h + "d0"], 0) << head;
        EXPECT_EQ ((int) unit[h + "h0"], 0) << head;
        EXPECT_EQ ((int) unit[h + "i0"], 0) << head << " toggle mode";
        EXPECT_DOUBLE_EQ ((double) unit[h + "e0"], 0.5) << head;
        EXPECT_DOUBLE_EQ ((double) unit[h + "e3"], 0.0) << head;
    }
    EXPECT_DOUBLE_EQ (macro.macros[1].knob.knob.getValue(), 0.5);
    EXPECT_FALSE (macro.macros[1].macroButton.getToggleState());
    EXPECT_FALSE (macro.macros[1].macroButton.momentary);
    EXPECT_TRUE (macro.macros[2].knob.isVisible());
}

TEST_F (MacroPanel, minimisedShowsNeitherButton)
{
    // The minimise click reaches the panel by message, hence the wait before checking the buttons.
    macro.minimiseButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return macro.isMinimised(); })) << "the click arrived";
    EXPECT_FALSE (macro.addButton.isVisible());
    EXPECT_FALSE (macro.deleteButton.isVisible());
}

TEST_F (MathPanel, aNewUnitShowsItsDefaults)
{
    for (const auto& [key, value] : ModRackRig::defaultsOf (ModKind::math))
        EXPECT_DOUBLE_EQ ((double) unit["M_J0_" + key], value) << key;
    EXPECT_EQ (math.titleLabel.getText(), "MATH1");
    EXPECT_EQ (math.dragHandle.sourceName, "MATH1");
    EXPECT_TRUE (math.ctrlSeqTarget.isVisible());
    EXPECT_FLOAT_EQ (math.getWidthFactor(), 0.6f);
    for (auto& slot : math.slots)
        EXPECT_EQ (slot.getShownText(), "--");
    for (auto& op : math.operators)
        EXPECT_TRUE (op.getButton (0).getToggleState());
    EXPECT_EQ (math.smoothBox.getTextFromValue (math.smoothBox.getValue()), "0%");
    EXPECT_EQ (math.levelBox.getTextFromValue (math.levelBox.getValue()), "100");
    saveSnapshot (math, "mod-math-panel.png");
}

TEST_F (MathPanel, takesSourcesFromTheRacksDragHandlesAndPanelsForReordering)
{
    // Slot 1 binds d0, so dropping LFO1's handle stores 1 there and shows 1.
    auto& slot = math.slots[1];
    const auto source = dragFrom (&lfo.dragHandle, lfo.dragHandle.sourceName);
    ASSERT_TRUE (slot.isInterestedInDragSource (source));
    slot.itemDropped (source);
    pump (20);
    EXPECT_EQ ((int) unit["M_J0_d0"], 1);
    EXPECT_EQ (slot.getShownText(), "1");

    // The math unit's own output is refused, and a drag named 0_panel is left for the whole math
    // panel to take as a reorder.
    const auto ownOutput = dragFrom (&math.dragHandle, "MATH1");
    EXPECT_FALSE (slot.isInterestedInDragSource (ownOutput));

    const auto lfoPanel = dragFrom (&lfo, "0_panel");
    EXPECT_FALSE (slot.isInterestedInDragSource (lfoPanel)) << "the slot leaves panels to the math panel";
    EXPECT_TRUE (math.isInterestedInDragSource (lfoPanel));
}

TEST_F (MathPanel, aDropNamingAUnitWithoutAPanelMovesNothing)
{
    // The router order is read first for comparison; a drop naming unit 8, which has no panel,
    // must change neither it nor the panel at index 0.
    const auto order = rack.rig.processor.modMainTree["M_Z0_b0"].toString();
    EXPECT_EQ (order, "MOD:10 530");
    math.unitPaelIsDropped (dragFrom (&lfo, "8_panel"));
    pump (50);
    EXPECT_EQ (rack.content().getUnitPanel (0), &lfo);
    EXPECT_EQ (rack.rig.processor.modMainTree["M_Z0_b0"].toString(), order);
}

TEST_F (MathPanel, powerOffDisablesTheSlotsOperatorsAndBoxes)
{
    // Power off disables the slots, operators, boxes and target, hides slot labels and makes slots
    // refuse drags; power on restores labels and operators.
    math.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! math.smoothBox.isEnabled(); })) << "the panel follows its power";
    for (juce::Component* c : std::initializer_list<juce::Component*> { &math.smoothBox, &math.levelBox, &math.slots[0],
                                                                        &math.slots[2], &math.operators[1],
                                                                        &math.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_FALSE (math.slots[0].showsLabel());
    EXPECT_FALSE (math.slots[0].isInterestedInDragSource (dragFrom (&lfo.dragHandle, "LFO1")));

    math.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return math.smoothBox.isEnabled(); })) << "the panel follows its power";
    EXPECT_TRUE (math.slots[0].showsLabel());
    EXPECT_TRUE (math.operators[1].isEnabled());
}
