/*
 * Checks a row of sixteen step sliders bound to tree ids under "M_E1_", driven by hand-built mouse
 * events. It covers sweeps across steps and joins that merge a step into the one before it. It
 * also covers the playhead colour taken from the handler's displayed step, when the playhead
 * polls, and the clamping of stored shapes.
 */
#include "EditorHostFixture.h"
#include "MouseEvents.h"
#include "plugin/QoParamAttacher.h"
#include "support/IgnoreXErrors.h"
#include "widgets/controls/Mslider.h"

#include <gtest/gtest.h>
#include <numeric>

namespace
{
// 162 x 50: inner 160 x 48, columns of 10 starting at x = 1.
struct MsliderRow : ::testing::Test
{
    MsliderRow()
    {
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (row);
        row.setBounds (0, 0, 162, 50);
        row.prepareParams (tree, attacher, "M_E1_");
    }

    // Indices 0-9 are stored as l0-l9 and 10-15 as m0-m5, so step (12) reads M_E1_m2.
    double step (int k) const { return (double) tree[juce::Identifier (k < 10 ? "M_E1_l" + juce::String (k) : "M_E1_m" + juce::String (k - 10))]; }

    // Flag k joins index k + 1 onto index k; each call replaces the whole join state.
    void join (std::initializer_list<int> flags)
    {
        std::array<bool, Mslider::numJoins> f {};
        for (auto k : flags)
            f[(size_t) k] = true;
        row.setStepConnectStates (f);
    }

    // Presses always use the left button; releases carry none.
    void press (float x, float y) { row.mouseDown (mouseAt (row, { x, y }, leftButton, { x, y })); }
    void drag (float x, float y, juce::ModifierKeys mods = leftButton)
    {
        row.mouseDrag (mouseAt (row, { x, y }, mods, {}, true));
    }
    void release (float x, float y) { row.mouseUp (mouseAt (row, { x, y }, {}, {}, true)); }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    ModDataHandler handler { undo };
    juce::ValueTree tree { "M_E1_" };
    FakeEditorHost host;
    Mslider row { handler, 1 };
};
} // namespace

TEST_F (MsliderRow, joinedStepsHideAndTheFirstSpansTheRun)
{
    struct Case
    {
        std::vector<int> flags;
        std::vector<int> visible;
        std::vector<juce::Rectangle<int>> bounds; // of the visible steps, in order
        std::vector<double> numConnect;           // steps 0-15
    };
    // numconnect is the length of the join run that starts at an index: flag 2 alone gives index 2
    // a 1, and all fifteen flags give index k the value 15 - k, hidden ones included.
    const std::vector<double> none (16, 0.0);
    std::vector<double> allJoined;
    for (int k = 0; k < 16; ++k)
        allJoined.push_back (k < 15 ? 15.0 - k : 0.0);
    std::vector<double> joinedAt2 = none;
    joinedAt2[2] = 1.0;

    std::vector<int> allSteps (16);
    std::iota (allSteps.begin(), allSteps.end(), 0);
    std::vector<int> without3 = allSteps;
    without3.erase (without3.begin() + 3);
    std::vector<juce::Rectangle<int>> plain, joined;
    // With flag 2 set, index 3 hides and index 2 widens to 20 to cover both columns.
    for (int k = 0; k < 16; ++k)
    {
        plain.push_back ({ 1 + 10 * k, 1, 10, 48 });
        if (k != 3)
            joined.push_back ({ 1 + 10 * k, 1, k == 2 ? 20 : 10, 48 });
    }

    std::vector<int> all (15);
    std::iota (all.begin(), all.end(), 0);
    const Case cases[] = {
        { {}, allSteps, plain, none },
        { { 2 }, without3, joined, joinedAt2 },
        { all, { 0 }, { { 1, 1, 160, 48 } }, allJoined },
    };
    for (const auto& c : cases)
    {
        std::array<bool, Mslider::numJoins> f {};
        for (auto k : c.flags)
            f[(size_t) k] = true;
        row.setStepConnectStates (f);
        std::vector<int> visible;
        std::vector<juce::Rectangle<int>> bounds;
        for (int k = 0; k < 16; ++k)
        {
            const auto& s = row.sliders[(size_t) k];
            EXPECT_DOUBLE_EQ ((double) s.getProperties()["numconnect"], c.numConnect[(size_t) k])
                << c.flags.size() << " flags, step " << k;
            if (s.isVisible())
            {
                visible.push_back (k);
                bounds.push_back (s.getBounds());
            }
        }
        EXPECT_EQ (visible, c.visible) << c.flags.size() << " flags";
        EXPECT_EQ (bounds, c.bounds) << c.flags.size() << " flags";
    }
}

TEST_F (MsliderRow, aSweepSetsEveryStepItCrossesAndRunsOnPastTheEnds)
{
    // x 25 lies in the column 21-30, which is index 2; y 2 is near the top.
    press (25.0f, 2.0f); // step 3, near the top
    for (float x = 35.0f; x <= 155.0f; x += 10.0f)
        drag (x, 2.0f);
    // y 37 is 12 of the 48 inner pixels above the bottom edge at 49, so the last step gets about
    // 12 / 48 = 0.25.
    drag (300.0f, 37.0f); // past the right end: the last step takes the pointer's height
    release (300.0f, 37.0f);
    for (int k = 2; k < 15; ++k)
        EXPECT_GT (step (k), 0.9) << "step " << k;
    EXPECT_NEAR (step (15), 0.25, 0.05);
    EXPECT_EQ (step (1), 0.0);

    // The right button never drags values.
    press (155.0f, 47.0f); // step 16, near the bottom
    // The left press set index 15 low; the right-button drag back to x 135 must leave index 13
    // high.
    drag (135.0f, 47.0f, rightButton);
    release (135.0f, 47.0f);
    EXPECT_LT (step (15), 0.2);
    EXPECT_GT (step (13), 0.9) << "a right-button drag leaves the steps it crosses";
}

TEST_F (MsliderRow, aJoinedStepNeverReceivesTheMouseButStaysBound)
{
    join ({ 3 }); // step 5 joined to step 4
    // x 45 is in index 4's column, but the join gives that column to index 3, which spans x 31-50.
    press (45.0f, 2.0f); // step 5's column
    release (45.0f, 2.0f);
    EXPECT_GT (step (3), 0.9);
    EXPECT_EQ (step (4), 0.0);

    // Index 4 is hidden from the mouse yet still follows its tree property.
    tree.setProperty ("M_E1_l4", 0.7, nullptr);
    EXPECT_DOUBLE_EQ (row.sliders[4].getValue(), 0.7);
}

TEST_F (MsliderRow, aRowNarrowerThanSixteenColumnsHasNoStepToHit)
{
    // A 17-pixel row leaves an inner width under 16, less than one column per step. So no step
    // bounds exist and the gesture writes nothing.
    row.setBounds (0, 0, 17, 50);
    EXPECT_TRUE (row.stepBounds.isEmpty());
    press (5.0f, 2.0f);
    drag (10.0f, 2.0f);
    release (10.0f, 2.0f);
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (step (k), 0.0);
}

TEST_F (MsliderRow, thePlayheadColoursOnlyThePlayedStepAndClampsTheEngineIndex)
{
    const auto colour = [&] (int k) { return row.sliders[(size_t) k].findColour (juce::Slider::thumbColourId); };
    const juce::Colour played (0xffb5b5b5);
    auto& dispStep = handler.stepSeqData[1].dispStep;

    dispStep = 6;
    row.updatePlayhead();
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ (colour (k), k == 6 ? played : row.restingThumbColour (k)) << k;
    EXPECT_EQ (row.restingThumbColour (4), row.restingThumbColour (12));
    EXPECT_NE (row.restingThumbColour (4), row.restingThumbColour (5));

    // The engine index is clamped: -3 shows on index 0 and 40 on index 15. ASSERT stops a case at
    // its first wrong step.
    const std::pair<int, int> clamped[] = { { -3, 0 }, { 40, 15 }, { 8, 8 } };
    for (auto [index, shown] : clamped)
    {
        dispStep = index;
        row.updatePlayhead();
        for (int k = 0; k < 16; ++k)
            ASSERT_EQ (colour (k), k == shown ? played : row.restingThumbColour (k)) << index << " step " << k;
    }
}

TEST_F (MsliderRow, thePlayheadPollsOnlyWhileTheRowIsShowingAndEnabled)
{
    ignoreXErrors();
    // The host goes onto the desktop and is shown so the row can truly be showing; the first start
    // is awaited by pumping messages.
    host.addToDesktop (0);
    host.setVisible (true);
    // The row looks now and then whether it shows.
    EXPECT_TRUE (pumpUntil ([this] { return row.isPlayheadRunning(); }));
    // Enabling, disabling and hiding change the polling at once, with no messages pumped.
    row.setEnabled (false);
    EXPECT_FALSE (row.isPlayheadRunning());
    row.setEnabled (true);
    EXPECT_TRUE (row.isPlayheadRunning());
    row.setVisible (false);
    EXPECT_FALSE (row.isPlayheadRunning());
}

TEST_F (MsliderRow, storedShapesAreKeptToTheLooksOutlines)
{
    // 9 is pulled down to 6 and -2 up to 0, while 4 is kept.
    std::array<int, 16> shapes {};
    shapes[0] = 9;
    shapes[1] = -2;
    shapes[2] = 4;
    row.setStepShapeList (shapes);
    EXPECT_EQ ((int) row.sliders[0].getProperties()["shape"], 6);
    EXPECT_EQ ((int) row.sliders[1].getProperties()["shape"], 0);
    EXPECT_EQ ((int) row.sliders[2].getProperties()["shape"], 4);
    // Steps 16 and -1 are outside the row; these calls only need to return.
    row.setStepShape (16, 3); // no such step: nothing is touched
    row.setStepShape (-1, 3);
}
