/*
 * Tests a single ModMathSourcePanel bound as slot 1 of unit M_J0_, and a MathOpButton bound to
 * M_J0_g0, each hosted visible with its own undo manager behind the attacher. Slot tests drop
 * drags named after sources from a plain component in the same host and read the stored code back
 * from d0. Operator tests click buttons and check g0 and its undo.
 */
#include "panels/mod/MathOpButton.h"
#include "panels/mod/ModMathSourcePanel.h"
#include "plugin/QoParamAttacher.h"
#include "unit/editor/mod/ModPanelTestSupport.h"

#include <gtest/gtest.h>

namespace
{
struct MathSlot : ::testing::Test
{
    MathSlot()
    {
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (slot);
        host.addAndMakeVisible (handle);
        slot.setBounds (0, 0, 120, 50);
        slot.prepareParams (unit, attacher, "M_J0_", 1);
        // Clearing after prepare keeps its default writes out of the history, so undo steps
        // counted later are the test's own.
        undo.clearUndoHistory();
        undo.beginNewTransaction();
    }

    bool drop (const juce::String& description)
    {
        const auto details = dragFrom (&handle, description);
        // A refused drag returns false before itemDropped, so it never reaches the tree or the
        // undo manager.
        if (! slot.isInterestedInDragSource (details))
            return false;
        slot.itemDropped (details);
        pumpMessages();
        return true;
    }

    int stored() const { return (int) unit["M_J0_d0"]; }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree unit { "M_J0_" };
    ShowingHost host;
    juce::Component handle;
    ModMathSourcePanel slot;
};
} // namespace

TEST_F (MathSlot, bindsItsSlotsPropertiesWithTheirDefaults)
{
    EXPECT_EQ (stored(), 0);
    EXPECT_DOUBLE_EQ ((double) unit["M_J0_j0"], 1.0);
    EXPECT_FALSE (unit.hasProperty ("M_J0_c0")) << "slot 2 binds d0 and j0 only";
    EXPECT_EQ (slot.getShownText(), "--");
    EXPECT_EQ (slot.getShownColour(), juce::Colour (0xff6e6e6e));
}

TEST_F (MathSlot, dropsStoreTheSourceAndShowItsLabelInItsKindsColour)
{
    struct Case
    {
        const char* name;
        int stored;
        const char* label;
        juce::uint32 colour;
    };
    // Each row gives a drag name, the code stored in d0, the label shown and its colour; the label
    // need not echo the name's number, as XY2 shows Y1.
    const Case cases[] {
        { "LFO3", 3, "3", 0xff17b06e },     { "RND3", 11, "3", 0xfff8c617 },   { "XY2", 18, "Y1", 0xffe39d98 },
        { "ENV1", 13, "1", 0xffcd3f64 },    { "TDLFO8", 40, "Y4", 0xffa7c75d }, { "MACRO5", 45, "5", 0xfffa8c3b },
        { "GATESEQ4", 52, "4", 0xff3fbab4 }, { "STPSQ1", 25, "1", 0xff9b6bab }, { "SHAPER2", 30, "2", 0xff89d2f5 },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (drop (c.name)) << c.name;
        EXPECT_EQ (stored(), c.stored) << c.name;
        EXPECT_EQ (slot.getShownText(), c.label) << c.name;
        EXPECT_EQ (slot.getShownColour(), juce::Colour (c.colour)) << c.name;
    }
}

TEST_F (MathSlot, refusesWhatItWouldNotStore)
{
    ASSERT_TRUE (drop ("LFO1"));
    undo.beginNewTransaction();
    // Counting actions before the refused drops lets the test prove none of them added an undo
    // action.
    const int transactions = undo.getNumActionsInCurrentTransaction();

    for (const char* name : { "MATH2", "MATH1", "2_panel", "LFO9", "lfo1", "", "tsq1" })
        EXPECT_FALSE (drop (name)) << name;
    EXPECT_EQ (stored(), 1);
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), transactions);

    juce::Component elsewhere;
    FakeEditorHost otherEditor;
    otherEditor.addAndMakeVisible (elsewhere);
    // A valid name from a component in a different editor host is still refused.
    EXPECT_FALSE (slot.isInterestedInDragSource (dragFrom (&elsewhere, "LFO2"))) << "a drag from another editor";

    // Disabled, the slot refuses drops and hides its label; enabling shows the label again.
    slot.setEnabled (false);
    EXPECT_FALSE (drop ("LFO2"));
    EXPECT_FALSE (slot.showsLabel());
    slot.setEnabled (true);
    EXPECT_TRUE (slot.showsLabel());
}

TEST_F (MathSlot, clearIsOneUndoStepAndTheLabelFollowsUndo)
{
    // RND2 stores 10; after clear and undo, the label and the RND colour follow the restored 10
    // only by message.
    ASSERT_TRUE (drop ("RND2"));
    undo.beginNewTransaction();
    slot.clearButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return stored() == 0; })) << "the click arrived";
    EXPECT_EQ (stored(), 0);
    EXPECT_EQ (slot.getShownText(), "--");

    undo.undo();
    // The label follows the restored source by a message.
    EXPECT_TRUE (pumpUntil ([this] { return slot.getShownText() == "2"; }));
    EXPECT_EQ (stored(), 10);
    EXPECT_EQ (slot.getShownText(), "2");
    EXPECT_EQ (slot.getShownColour(), juce::Colour (0xfff8c617));
}

TEST_F (MathSlot, aLoadedMathSourceShowsInGrey)
{
    // A loaded math source, stored as 54, shows label 2 in the same grey as an empty slot.
    unit.setProperty ("M_J0_d0", 54, nullptr);
    EXPECT_TRUE (pumpUntil ([this] { return slot.getShownText() == "2"; }));
    EXPECT_EQ (slot.getShownText(), "2");
    EXPECT_EQ (slot.getShownColour(), juce::Colour (0xff6e6e6e));
}

TEST_F (MathSlot, layoutAtTheBaseSize)
{
    // 120 x 50: the Clear column is a third of the width, the level bar a fifth of the height.
    EXPECT_EQ (slot.clearButton.getBounds(), juce::Rectangle<int> (89, 10, 31, 30));
    // 89 + 31 = 120 puts Clear flush right, and the bar fills the bottom 10 of the 50 height from
    // y 40 across 80 px.
    EXPECT_EQ (slot.levelBar.getBounds(), juce::Rectangle<int> (0, 40, 80, 10));
}

namespace
{
struct MathOp : ::testing::Test
{
    MathOp()
    {
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (op);
        op.setBounds (0, 0, 90, 20);
        // g0 is seeded to 2 before prepare, so the row starts on the * button.
        unit.setProperty ("M_J0_g0", 2, nullptr);
        op.prepareParams (unit, attacher, "M_J0_g0");
        undo.beginNewTransaction();
    }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree unit { "M_J0_" };
    ShowingHost host;
    MathOpButton op;
};
} // namespace

TEST_F (MathOp, showsTheStoredOperatorAndUndoBringsThePreviousBack)
{
    EXPECT_EQ (op.getButton (2).getButtonText(), "*");
    EXPECT_TRUE (op.getButton (2).getToggleState());

    // Clicking the button already selected must write nothing and leave no undo step.
    op.getButton (2).triggerClick();
    pumpMessages();
    EXPECT_FALSE (undo.canUndo()) << "clicking the selected operator adds nothing";

    op.getButton (1).triggerClick();
    EXPECT_TRUE (pumpUntil ([this] { return (int) unit["M_J0_g0"] == 1; })) << "the click arrived";
    EXPECT_EQ ((int) unit["M_J0_g0"], 1);

    // undo() restores g0 to 2 at once, while the buttons follow by message.
    undo.undo();
    EXPECT_EQ ((int) unit["M_J0_g0"], 2);
    EXPECT_TRUE (pumpUntil ([&] { return op.getButton (2).getToggleState(); }));
    EXPECT_EQ (op.getCurrentIndex(), 2);
}
