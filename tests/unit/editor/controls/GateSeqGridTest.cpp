/*
 * Tests GateSeqGridPanel, a 4 by 4 grid of toggle cells bound to boolean properties of a value
 * tree, and the GateSeqDirSelPanel chooser shown in a call-out box. Cells 0 to 9 are stored as
 * "M_I2_l<n>" and cells 10 to 15 as "M_I2_m<n-10>", and on() reads them back the same way.
 * Presses, drags and releases are sent straight to the grid's mouse handlers. The step ring is
 * driven by setting the handler's dispStep and calling updateRing.
 */
#include "EditorHostFixture.h"
#include "MouseEvents.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/GateSeqDirSelPanel.h"
#include "widgets/controls/GateSeqGridPanel.h"

#include <gtest/gtest.h>

namespace
{
// 100 x 100: cells of 25, no margin; cell i at (25 (i % 4), 25 (i / 4)).
struct GateGrid : ::testing::Test
{
    GateGrid()
    {
        // Set before prepareParams, so the bound cells write through the undo manager that the
        // last drag test checks.
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (grid);
        grid.setBounds (0, 0, 100, 100);
        grid.prepareParams (tree, attacher, "M_I2_");
    }

    // Centre of a 25-pixel cell: cell 6 lies at (12 + 50, 12 + 25) = (62, 37).
    static juce::Point<float> centreOf (int cell) { return { 12.0f + 25.0f * (float) (cell % 4), 12.0f + 25.0f * (float) (cell / 4) }; }
    void press (int cell) { grid.mouseDown (mouseAt (grid, centreOf (cell), leftButton, centreOf (cell))); }
    void dragTo (int cell) { grid.mouseDrag (mouseAt (grid, centreOf (cell), leftButton, {}, true)); }
    void release() { grid.mouseUp (mouseAt (grid, {}, {}, {}, true)); }
    bool on (int cell) const
    {
        // Cell 3 reads "M_I2_l3" and cell 12 reads "M_I2_m2".
        return (bool) tree[juce::Identifier (cell < 10 ? "M_I2_l" + juce::String (cell) : "M_I2_m" + juce::String (cell - 10))];
    }
    std::vector<int> onCells() const
    {
        std::vector<int> cells;
        for (int i = 0; i < 16; ++i)
            if (on (i))
                cells.push_back (i);
        return cells;
    }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    ModDataHandler handler { undo };
    juce::ValueTree tree { "M_I2_" };
    FakeEditorHost host;
    GateSeqGridPanel grid { 2, handler };
};
} // namespace

TEST_F (GateGrid, cellLayoutAndHitTest)
{
    const struct
    {
        int width;
        juce::Rectangle<int> cell0, cell15;
    } layouts[] = { { 100, { 0, 0, 25, 25 }, { 75, 75, 25, 25 } }, { 102, { 1, 1, 25, 25 }, { 76, 76, 25, 25 } } };
    for (const auto& l : layouts)
    {
        grid.setBounds (0, 0, l.width, 40); // the height plays no part
        EXPECT_EQ (grid.cellButtons[0].getBounds(), l.cell0) << l.width;
        EXPECT_EQ (grid.cellButtons[15].getBounds(), l.cell15) << l.width;
    }

    grid.setBounds (0, 0, 100, 100);
    // (100, 50) lies just past the right edge and hits no cell.
    const std::pair<juce::Point<int>, int> hits[] = { { { 0, 0 }, 0 },   { { 24, 24 }, 0 }, { { 25, 0 }, 1 },
                                                      { { 0, 25 }, 4 },  { { 99, 99 }, 15 }, { { 100, 50 }, -1 } };
    for (auto [p, expected] : hits)
    {
        auto* cell = grid.getCellAt (p);
        // The index is the cell's offset in cellButtons, or -1 when no cell was hit.
        const int index = cell == nullptr ? -1 : (int) (cell - grid.cellButtons.data());
        EXPECT_EQ (index, expected) << p.toString();
    }
}

TEST_F (GateGrid, aDragPaintsThePressedStateIntoEveryCellItEnters)
{
    // Pressing an off cell makes the drag turn cells on, and each cell entered is painted on in
    // turn.
    press (0);
    for (int cell : { 1, 2, 3, 7, 6 })
        dragTo (cell);
    release();
    EXPECT_EQ (onCells(), (std::vector<int> { 0, 1, 2, 3, 6, 7 }));

    press (2); // an on cell: the drag clears
    dragTo (6);
    dragTo (10);
    release();
    // Cells 2 and 6 are cleared, and 10 was already off.
    EXPECT_EQ (onCells(), (std::vector<int> { 0, 1, 3, 7 }));

    // Re-entering the pressed cell sets it to the drag's state.
    press (12);
    dragTo (13);
    // Cell 12 is switched off behind the grid's back while the drag that turned it on is still
    // running.
    tree.setProperty ("M_I2_m2", false, nullptr);
    // The cell takes the change by a message; until then it still counts itself on.
    ASSERT_TRUE (awaitPostedMessages());
    // Entering cell 12 again writes the drag's on state over the outside change.
    dragTo (12);
    release();
    EXPECT_TRUE (on (12));
    EXPECT_TRUE (undo.canUndo()) << "cell edits are undoable";
}

TEST_F (GateGrid, aDisabledGridTakesNoEditsAndHidesItsRing)
{
    grid.setEnabled (false);
    press (5);
    dragTo (6);
    release();
    EXPECT_TRUE (onCells().empty());
    EXPECT_FALSE (grid.stepRing.isVisible());
    grid.setEnabled (true);
    EXPECT_TRUE (grid.stepRing.isVisible());
}

TEST_F (GateGrid, theRingFollowsThePlayedCellKeptToTheGrid)
{
    // dispStep is the played cell the ring follows.
    auto& played = handler.gateSeqData[2].dispStep;
    // Out-of-range steps are held to the grid: 20 goes to cell 15 and -5 to cell 0. The ring is 23
    // pixels square, inset one pixel inside its 25-pixel cell.
    const std::pair<int, juce::Rectangle<float>> cases[] = {
        { 5, { 26, 26, 23, 23 } }, { 20, { 76, 76, 23, 23 } }, { -5, { 1, 1, 23, 23 } }
    };
    for (auto [cell, ring] : cases)
    {
        played = cell;
        grid.updateRing();
        EXPECT_EQ (grid.stepRing.getPath().getBounds(), ring) << cell;
    }

    // The same value again draws nothing new, even after the cells moved.
    grid.setBounds (0, 0, 200, 200);
    // The step did not change, so the ring keeps its old path at the old cell size.
    grid.updateRing();
    EXPECT_EQ (grid.stepRing.getPath().getBounds(), (juce::Rectangle<float> (1, 1, 23, 23)));
}

TEST (GateSeqDirChooser, aClickWritesTheDirectionAndClosesTheBox)
{
    juce::Slider direction;
    direction.setRange (0.0, 9.0, 1.0);
    // The call-out box takes ownership through the unique_ptr, so only this raw pointer stays with
    // the test.
    auto* chooser = new GateSeqDirSelPanel (direction);
    chooser->setSize (60, 200);
    juce::Component anchor;
    anchor.setBounds (0, 0, 10, 10);
    FakeEditorHost host;
    host.addAndMakeVisible (anchor);
    auto& box = juce::CallOutBox::launchAsynchronously (std::unique_ptr<juce::Component> (chooser), anchor.getBounds(), &host);
    // Becomes null once the box has deleted itself.
    juce::Component::SafePointer<juce::CallOutBox> alive (&box);

    // Ten buttons, one per slider value 0 to 9, laid out in rows: button 1 sits beside button 0
    // and button 2 sits below.
    ASSERT_EQ (chooser->shapeButtons.size(), 10);
    EXPECT_EQ (chooser->shapeButtons[0]->getX(), 1);
    EXPECT_GT (chooser->shapeButtons[1]->getX(), chooser->shapeButtons[0]->getX());
    EXPECT_EQ (chooser->shapeButtons[1]->getY(), chooser->shapeButtons[0]->getY());
    EXPECT_GT (chooser->shapeButtons[2]->getY(), chooser->shapeButtons[0]->getY());

    // Clicked at once: the box closes by itself while another window holds the X focus.
    chooser->shapeButtons[7]->onClick();
    // onClick writes the button's index into the slider at once.
    EXPECT_EQ (direction.getValue(), 7.0);
    EXPECT_TRUE (pumpUntil ([&] { return alive == nullptr; })) << "the choice closes the box";
}
