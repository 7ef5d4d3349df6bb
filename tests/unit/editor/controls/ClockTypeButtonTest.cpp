/*
 * Checks ClockTypeButton bound to the tree property "M_A0_i0" through a QoParamAttacher that
 * records into the fixture's UndoManager. The tests cover which button the binding lights, the row
 * and column layouts, that a click is written once and can be undone, and that the buttons follow
 * writes made to the tree elsewhere.
 */
#include "EditorHostFixture.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/ClockTypeButton.h"

#include <gtest/gtest.h>

namespace
{
struct ClockType : ::testing::Test
{
    // The undo manager is set and the stored type written before prepareParams, so the binding
    // reads an existing 1 and its writes can be undone.
    ClockType()
    {
        attacher.paramUndoManager = &undo;
        tree.setProperty ("M_A0_i0", 1, nullptr);
        selector.setBounds (0, 0, 100, 20);
        selector.prepareParams (tree, attacher, "M_A0_i0");
    }

    // Returns the index of the lit button, or -1 if none is lit, and fails the test if a second
    // button is lit.
    int lit()
    {
        int found = -1;
        for (int i = 0; i < ClockTypeButton::numButtons; ++i)
            if (selector.getButton (i).getToggleState())
            {
                EXPECT_EQ (found, -1) << "one button lit at most";
                found = i;
            }
        return found;
    }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree tree { "unit" };
    // false gives the row layout; the first test builds a column with true.
    ClockTypeButton selector { false };
};
} // namespace

TEST_F (ClockType, bindingLightsTheStoredTypeAndTheRowIsCentred)
{
    EXPECT_EQ (lit(), 1);
    EXPECT_EQ (selector.getCurrentIndex(), 1);
    EXPECT_EQ (selector.getButton (1).getButtonText(), "T");
    EXPECT_EQ (selector.getButton (2).getTooltip(), "The clock becomes dotted notes");
    // With 100 px of width, three 31 px buttons start at x 3, 34 and 65, which leaves 3 px on the
    // left and 4 on the right.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (selector.getButton (i).getBounds(), juce::Rectangle<int> (3 + 31 * i, 1, 31, 18)) << i;
    const auto edges = [] (juce::Button& b)
    {
        return juce::String (b.isConnectedOnLeft() ? "L" : "") + (b.isConnectedOnRight() ? "R" : "") +
               (b.isConnectedOnTop() ? "T" : "") + (b.isConnectedOnBottom() ? "B" : "");
    };
    EXPECT_EQ (edges (selector.getButton (0)), "R");
    EXPECT_EQ (edges (selector.getButton (1)), "LR");
    EXPECT_EQ (edges (selector.getButton (2)), "L");

    ClockTypeButton column (true);
    column.setBounds (0, 0, 20, 100);
    // In a 20 by 100 column, each button is 18 wide, inset 1 px on each side, and 32 tall, so
    // button 2 starts at y 1 + 1 + 64 = 66.
    EXPECT_EQ (column.getButton (2).getBounds(), juce::Rectangle<int> (1, 1 + 1 + 2 * 32, 18, 32));
    EXPECT_EQ (edges (column.getButton (0)), "B");
    EXPECT_EQ (edges (column.getButton (2)), "T");
}

TEST_F (ClockType, aClickWritesTheStateUndoablyAndOnlyOnce)
{
    undo.beginNewTransaction();
    selector.setValue (2.9f); // truncated
    EXPECT_EQ ((int) tree["M_A0_i0"], 2);
    EXPECT_EQ (lit(), 2);
    undo.beginNewTransaction();
    selector.setValue (2.0f); // already lit: writes nothing
    // An empty transaction proves that the button wrote nothing.
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), 0);
    // The undo brings back the stored 1, so the earlier 2.9 write went into the attacher's
    // history.
    undo.undo();
    EXPECT_EQ ((int) tree["M_A0_i0"], 1);
}

TEST_F (ClockType, changesFromOutsideEndOnTheLastValue)
{
    // The loop runs between the writes; the last write has no pump after it, so the selector has
    // to catch up before the checks below.
    for (int value : { 0, 2, 0 })
    {
        tree.setProperty ("M_A0_i0", value, &undo);
        pumpMessages (30);
    }
    tree.setProperty ("M_A0_i0", 2, &undo);
    EXPECT_TRUE (pumpUntil ([this] { return lit() == 2 && selector.getCurrentIndex() == 2; }));
    EXPECT_EQ (lit(), 2);
    EXPECT_EQ (selector.getCurrentIndex(), 2);
    EXPECT_EQ ((int) tree["M_A0_i0"], 2) << "the mirror writes nothing back";
}
