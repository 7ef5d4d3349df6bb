/*
 * Tests a MacroUnitPanel on its own, which prepare binds to the M_H6_ keys of a tree named M_H4_
 * with source name MACRO7 and index 6. The fixture points the attacher at a local undo manager
 * before any binding, so edits through bound controls become undo steps, and it hosts the panel
 * visible at 100 by 190. Tests write the tree or press controls, pump until changes that travel by
 * message land, then check the tree, the undo history and the widgets.
 */
#include "panels/mod/MacroUnitPanel.h"
#include "plugin/QoParamAttacher.h"
#include "support/FileSystemNames.h"
#include "support/XmlCounts.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/mod/ModPanelTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct MacroControl : ::testing::Test
{
    MacroControl()
    {
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (macro);
        macro.setBounds (0, 0, 100, 190);
    }

    // Tests call prepare themselves, so one can seed properties first and see binding keep them.
    void prepare() { macro.prepareParams (unit, attacher, "M_H6_", "MACRO7", 6); }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree unit { "M_H4_" };
    ShowingHost host;
    MacroUnitPanel macro;
};
} // namespace

TEST_F (MacroControl, bindsTheMacrosPropertiesWithTheirDefaults)
{
    prepare();
    // prepare creates each missing property with these defaults in the tree the test holds.
    const std::pair<const char*, juce::var> defaults[] {
        { "M_H6_c0", 1 }, { "M_H6_d0", 0 }, { "M_H6_g0", "Macro" }, { "M_H6_h0", 0.0 }, { "M_H6_i0", 1 },
        { "M_H6_e1", 0.0 }, { "M_H6_e4", 0.0 }, { "M_H6_f1", 0.0 }, { "M_H6_f4", 0.0 },
    };
    for (const auto& [id, value] : defaults)
        EXPECT_EQ (unit[id], value) << id;

    EXPECT_EQ (macro.dragHandle.sourceName, "MACRO7");
    // Knob and button both show 7, the number in MACRO7, while the index passed is 6.
    EXPECT_EQ (macro.knob.knob.getName(), "7");
    EXPECT_EQ (macro.macroButton.getButtonText(), "7");
    EXPECT_TRUE (macro.macroButton.momentary);
    EXPECT_TRUE (macro.knob.isVisible());
    EXPECT_FALSE (macro.macroButton.isVisible());
}

TEST_F (MacroControl, knobAndButtonPlayTheStoredValuesTheEngineReads)
{
    // Seeded before prepare, these stored values must survive binding and show in the controls.
    unit.setProperty ("M_H6_e0", 0.7, nullptr);
    unit.setProperty ("M_H6_f0", 1, nullptr);
    prepare();
    EXPECT_DOUBLE_EQ (macro.knob.knob.getValue(), 0.7) << "reopening the editor shows the stored value";
    EXPECT_TRUE (macro.macroButton.getToggleState());

    macro.knob.knob.setValue (0.25);
    EXPECT_DOUBLE_EQ ((double) unit["M_H6_e0"], 0.25);
    EXPECT_TRUE (undo.canUndo());

    // Clearing first means canUndo below can only reflect the button press.
    undo.clearUndoHistory();
    macro.macroButton.setToggleState (false, juce::sendNotification);
    EXPECT_FALSE ((bool) unit["M_H6_f0"]);
    EXPECT_FALSE (undo.canUndo()) << "presses of the macro button are played, not undone";
}

TEST_F (MacroControl, bipolarSwitchCentresTheKnobAndSnapsSmallValuesToZero)
{
    prepare();
    auto& slider = macro.knob.knob;
    // Unipolar, the knob keeps 0.005 unsnapped.
    EXPECT_DOUBLE_EQ (slider.snapValue (0.005, juce::Slider::absoluteDrag), 0.005);

    // The iscenter property reaches the slider by message; once set, 0.005 snaps to 0 while 0.01
    // stays, so the snap zone ends between the two.
    macro.bipolarButton.setToggleState (true, juce::sendNotification);
    // The knob follows the switch once its change reaches the panel.
    ASSERT_TRUE (pumpUntil ([&] { return (int) slider.getProperties()["iscenter"] == 1; }));
    EXPECT_EQ ((int) unit["M_H6_d0"], 1);
    EXPECT_EQ ((int) slider.getProperties()["iscenter"], 1);
    EXPECT_DOUBLE_EQ (slider.snapValue (0.005, juce::Slider::absoluteDrag), 0.0);
    EXPECT_DOUBLE_EQ (slider.snapValue (0.01, juce::Slider::absoluteDrag), 0.01);

    macro.bipolarButton.setToggleState (false, juce::sendNotification);
    ASSERT_TRUE (pumpUntil ([&] { return (int) slider.getProperties()["iscenter"] == 0; }));
    EXPECT_DOUBLE_EQ (slider.snapValue (0.005, juce::Slider::absoluteDrag), 0.005);
}

TEST_F (MacroControl, powerOffDisablesAllButThePowerSwitchAndTheButtonSlots)
{
    prepare();
    macro.powerButton.setToggleState (false, juce::sendNotification);
    // The controls follow the switch once its change reaches the panel.
    ASSERT_TRUE (pumpUntil ([this] { return ! macro.knob.isEnabled(); }));
    EXPECT_EQ ((int) unit["M_H6_c0"], 0);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &macro.bipolarButton, &macro.dragHandle,
                                                                        &macro.knob, &macro.macroButton,
                                                                        &macro.nameLabel, &macro.selector })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_TRUE (macro.powerButton.isEnabled());
    EXPECT_TRUE (macro.buttonSlots[0].isEnabled());
    EXPECT_TRUE (macro.buttonSlots[1].isEnabled());

    macro.powerButton.setToggleState (true, juce::sendNotification);
    EXPECT_TRUE (pumpUntil ([this] { return macro.knob.isEnabled(); }));
}

TEST_F (MacroControl, selectorSwapsKnobAndButtonAndFollowsUndo)
{
    prepare();
    // A fresh transaction makes the selector click one undo step, so the undo() below swaps the
    // knob back in.
    undo.beginNewTransaction();
    macro.selector.getButton (1).triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return macro.macroButton.isVisible(); })) << "the click arrived";
    EXPECT_EQ ((int) unit["M_H6_h0"], 1);
    EXPECT_FALSE (macro.knob.isVisible());
    EXPECT_TRUE (macro.macroButton.isVisible());
    EXPECT_TRUE (macro.buttonSlots[0].isVisible());
    EXPECT_TRUE (macro.buttonSlots[1].isVisible());

    undo.undo();
    EXPECT_TRUE (pumpUntil ([&] { return macro.knob.isVisible(); })) << "the selector mirrors the undo";
    EXPECT_FALSE (macro.macroButton.isVisible());
    EXPECT_FALSE (macro.buttonSlots[0].isVisible());
}

TEST_F (MacroControl, buttonModeFollowsItsPropertyBothWays)
{
    prepare();
    // Menu result 2 sets i0 to 0, toggle mode; the reverse path, a plain tree write, reaches the
    // button only by message.
    macro.macroButton.applyModeMenuResult (2);
    EXPECT_EQ ((int) unit["M_H6_i0"], 0);
    EXPECT_FALSE (macro.macroButton.momentary);

    unit.setProperty ("M_H6_i0", 1, nullptr); // as undo or a load would
    EXPECT_TRUE (pumpUntil ([this] { return macro.macroButton.momentary; }));
}

TEST_F (MacroControl, renamingWritesTheNameAndKeepsTheSourceName)
{
    prepare();
    undo.beginNewTransaction();
    // sendNotification makes the label commit as if typed, writing g0 through the undo manager,
    // while the drag source name stays MACRO7.
    macro.nameLabel.setText ("Wobble", juce::sendNotification);
    EXPECT_EQ (unit["M_H6_g0"].toString(), "Wobble");
    EXPECT_TRUE (undo.canUndo());
    EXPECT_EQ (macro.dragHandle.sourceName, "MACRO7");
    saveSnapshot (macro, "mod-macro-control.png");
}

// What the user types into the name is cut at the longest name a saved state holds, so
// no state the editor writes grows past what a load admits.
TEST_F (MacroControl, aTypedNameStopsAtItsLongestLength)
{
    prepare();
    // hideEditor(false) keeps the typed text, so three times the limit is committed and must
    // arrive cut to exactly maxNameLength.
    macro.nameLabel.showEditor();
    auto* editor = macro.nameLabel.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->insertTextAtCaret (juce::String::repeatedString ("W", 3 * MacroUnitPanel::maxNameLength));
    macro.nameLabel.hideEditor (false);
    EXPECT_EQ (unit["M_H6_g0"].toString().length(), MacroUnitPanel::maxNameLength);
}

// A name pasted from another program is any bytes the clipboard held: one that is no
// UTF-8 reaches the unit as pasted, and the unit as JUCE writes it reads back with it.
TEST_F (MacroControl, aPastedNameOfBytesThatAreNoUtf8IsSavedAsPasted)
{
    prepare();
    for (const auto& name : FileSystemNames::noUtf8())
    {
        SCOPED_TRACE (name.what);
        macro.nameLabel.showEditor();
        auto* editor = macro.nameLabel.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // Select-all before paste makes each case replace, not append to, the name the previous
        // round left.
        editor->selectAll();
        juce::SystemClipboard::copyTextToClipboard (FileSystemNames::textOf (name.bytes));
        editor->paste();
        macro.nameLabel.hideEditor (false);
        EXPECT_EQ (FileSystemNames::bytesOf (unit["M_H6_g0"]), name.bytes);
        // XmlCounts::read parses the tree's XML text back, so the bytes are checked after a write
        // and read as well as in memory.
        const auto saved = XmlCounts::read (unit.createXml()->toString());
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (FileSystemNames::bytesOf (saved->getStringAttribute ("M_H6_g0")), name.bytes);
    }
}
