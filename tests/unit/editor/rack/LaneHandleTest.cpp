#include "panels/mod/Mod_MathPanel.h"
#include "unit/editor/controls/MouseEvents.h"
#include "unit/editor/mod/ModRackRig.h"
#include "widgets/controls/DdItem2.h"

#include <gtest/gtest.h>

namespace
{
// The real editor with a math unit, whose lane box is showing, and the handle of the
// third lane inside the editor.
struct LaneHandle : ::testing::Test
{
    LaneHandle()
    {
        rack.rig.editor->addAndMakeVisible (handle);
        handle.setBounds (10, 10, 12, 12);
        // The lane box links itself to the editor's indicated lane a second after it is built.
        EXPECT_TRUE (pumpUntil ([this] { return math.ctrlSeqTarget.isLinkedTo (rack.rig.editor->indicatedTrack); })) << "the lane box links itself";
    }

    void enter (DdItem2& h) { h.mouseEnter (mouseAt (h, {})); }
    void exit (DdItem2& h) { h.mouseExit (mouseAt (h, {})); }
    juce::var indicatedTrack() { return rack.rig.editor->indicatedTrack.getValue(); }

    ModRackRig rack;
    Mod_MathPanel& math = rack.add<Mod_MathPanel> (52);
    juce::ValueTree unit = rack.unitTree ("M_J0_");
    DdItem2 handle { "tsq3", 2 };
};
} // namespace

TEST_F (LaneHandle, itsDropAssignsTheLaneOnlyWhileTheBoxIsEnabled)
{
    EXPECT_EQ (handle.getTooltip(), "Drag and drop this to a blue lined box left bottom of a unit panel for assignment");
    auto& box = math.ctrlSeqTarget;
    const auto drag = dragFrom (&handle, handle.getDescription());
    ASSERT_TRUE (box.isInterestedInDragSource (drag));
    box.itemDropped (drag);
    pump (50);
    EXPECT_EQ ((int) unit["M_J0_0"], 3);
    EXPECT_EQ (box.getLaneText(), "3");

    unit.setProperty ("M_J0_0", 0, nullptr);
    math.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! box.isEnabled(); })) << "the click arrives";
    ASSERT_FALSE (box.isEnabled()) << "a switched-off unit";
    EXPECT_FALSE (box.isInterestedInDragSource (drag));
    saveSnapshot (handle, "lane-handle.png", 4.0f);
}

TEST_F (LaneHandle, thePointerOnItIndicatesItsLaneAndTheBoxOnThatLaneBlinks)
{
    unit.setProperty ("M_J0_0", 3, nullptr);
    pump (50);
    auto& box = math.ctrlSeqTarget;

    enter (handle);
    EXPECT_EQ ((int) indicatedTrack(), 2) << "zero-based";
    EXPECT_TRUE (pumpUntil ([&] { return box.isBlinking(); }));
    exit (handle);
    EXPECT_EQ (indicatedTrack().toString(), "-1");
    EXPECT_TRUE (pumpUntil ([&] { return ! box.isBlinking(); }));

    // Descriptions that name no lane indicate none.
    for (const char* description : { "tsq17", "tsq0", "LFO1", "" })
    {
        DdItem2 other { description, 0 };
        rack.rig.editor->addAndMakeVisible (other);
        enter (other);
        EXPECT_EQ (indicatedTrack().toString(), "-1") << description;
    }

    // Outside an editor there is nothing to write to.
    DdItem2 loose { "tsq5", 4 };
    enter (loose);
    EXPECT_EQ (indicatedTrack().toString(), "-1");
}
