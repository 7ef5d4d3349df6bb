/*
 * Tests the snapshot buttons of a trig-sequence pattern row inside a full editor rig. Dropping one
 * snapshot onto another opens a call-out confirmation box, and OK copies the source's grid pattern
 * through the processor's trig-sequence tree. Cancel, a drop on itself, a button of no editor and
 * out-of-range indices copy nothing. Further tests cover the long-press drag start, pressed-state
 * handling during drags, and selecting a pattern with a click. The fixture puts a single child,
 * gridptrn1 with r0 = 0-4, into the tree, so only snapshot 0 has data.
 */
#include "EditorHostFixture.h"
#include "unit/editor/EditorRig.h"
#include "widgets/controls/SnapButtonBase.h"
#include "widgets/controls/TrigSeqPatternButton.h"

#include <gtest/gtest.h>

namespace
{
struct Snapshots : ::testing::Test
{
    Snapshots()
    {
        rig.showInFront();
        rig.editor->addAndMakeVisible (row);
        row.setBounds (100, 100, 200, 40);
        rig.processor.trigSeqTree.appendChild (juce::ValueTree ("gridptrn1").setProperty ("r0", "0-4", nullptr), nullptr);
    }

    // A dynamic_cast to a reference throws std::bad_cast if the row's button is not a
    // SnapButtonBase.
    SnapButtonBase& button (int i) { return dynamic_cast<SnapButtonBase&> (row.getButton (i)); }

    // Drops snapshot `from` (as its drag would announce it) onto snapshot `to`.
    void drop (juce::Component& source, int from, int to)
    {
        // The drag source carries its snapshot 1-based, so snapshot 0 is stored as 1.
        source.getProperties().set ("snapindex", from + 1);
        button (to).itemDropped (dragFrom (&source, "snapshot"));
        // Gives the call-out box time to appear before the test looks for it.
        pump (20);
    }

    // Searches only the editor's direct children, and returns nullptr while no box is open.
    juce::CallOutBox* openBox()
    {
        for (auto* c : rig.editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (c))
                return box;
        return nullptr;
    }

    // The confirmation window is expected as the box's first child; otherwise this returns
    // nullptr.
    SnapButtonBase::QoConfirmWndw* openWindow()
    {
        auto* box = openBox();
        return box != nullptr ? dynamic_cast<SnapButtonBase::QoConfirmWndw*> (box->getChildComponent (0)) : nullptr;
    }

    // Maps 0-based snapshot n to the child gridptrn(n+1); an absent child gives an invalid tree.
    juce::ValueTree grid (int snapshot) { return rig.processor.trigSeqTree.getChildWithName ("gridptrn" + juce::String (snapshot + 1)); }

    // Backdates the mouse-down time by heldMs, so the event looks like a press held that long at
    // (5, 5).
    juce::MouseEvent pressEvent (juce::Component& c, int heldMs, juce::ModifierKeys mods)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 { 5.0f, 5.0f },
                 mods,
                 1.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 0.0f,
                 &c,
                 &c,
                 now,
                 { 1.0f, 1.0f },
                 now - juce::RelativeTime::milliseconds (heldMs),
                 1,
                 true };
    }

    EditorRig rig;
    TrigSeqPatternButton row;
};
} // namespace

TEST_F (Snapshots, aDropAsksWithBothLettersAndOkCopiesThroughTheProcessor)
{
    struct Case
    {
        int from, to;
        const char* question;
    };
    // Snapshot indices become letters from A, so 0 and 2 read A and C, and 11 and 8 read L and I.
    for (const auto& c : { Case { 0, 2, "Copy Snapshot from A into C ?" }, Case { 11, 8, "Copy Snapshot from L into I ?" } })
        EXPECT_EQ (SnapButtonBase::questionFor (c.from, c.to), c.question);

    drop (button (0), 0, 2);
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWidth(), 162);
    EXPECT_EQ (window->getHeight(), 76);
    EXPECT_EQ (window->getButton (0).getButtonText(), "OK");
    EXPECT_EQ (window->getButton (1).getButtonText(), "Cancel");
    // Nothing has been copied before OK.
    EXPECT_FALSE (grid (2).isValid());

    // Calls the OK handler directly, without a click event.
    window->getButton (0).onClick();
    EXPECT_EQ (grid (2)["r0"].toString(), "0-4");
    // The box closes asynchronously, so the test waits for it to disappear.
    EXPECT_TRUE (pumpUntil ([&] { return openBox() == nullptr; }));
}

TEST_F (Snapshots, cancelSelfDropsAndForeignSourcesCopyNothing)
{
    drop (button (0), 0, 3);
    auto* window = openWindow();
    ASSERT_NE (window, nullptr);
    window->getButton (1).onClick();
    EXPECT_TRUE (pumpUntil ([&] { return openBox() == nullptr; }));
    EXPECT_FALSE (grid (3).isValid());

    drop (button (4), 4, 4);
    EXPECT_EQ (openBox(), nullptr) << "dropped on itself";

    // A snapshot button of another editor (here: of none) names another instance's memory.
    SnapButtonBase stray (0);
    drop (stray, 0, 3);
    EXPECT_EQ (openBox(), nullptr);

    // These indices lie outside the twelve snapshots A to L.
    for (int bad : { -1, 12, 40 })
    {
        drop (button (1), bad, 3);
        EXPECT_EQ (openBox(), nullptr) << bad;
    }
    // Only a drag described as "snapshot" interests a snapshot button.
    EXPECT_FALSE (button (0).isInterestedInDragSource (dragFrom (&button (1), "1_panel")));
    EXPECT_TRUE (button (0).isInterestedInDragSource (dragFrom (&button (1), "snapshot")));
}

TEST_F (Snapshots, onlyALongLeftPressStartsADragAndARightReleaseLeavesNothingPressed)
{
    auto& b = button (2);
    // A left press held 150 ms is too short to start a drag. A right press of 300 ms also starts
    // none. A left press of 300 ms marks button 2 with snapindex 3, its 1-based index.
    b.mouseDrag (pressEvent (b, 150, juce::ModifierKeys::leftButtonModifier));
    EXPECT_FALSE (b.getProperties().contains ("snapindex"));
    b.mouseDrag (pressEvent (b, 300, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (b.getProperties().contains ("snapindex"));
    b.mouseDrag (pressEvent (b, 300, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ ((int) b.getProperties()["snapindex"], 3);

    // Releasing the right button must reset the pressed state.
    b.setState (juce::Button::buttonDown);
    b.mouseUp (pressEvent (b, 10, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ (b.getState(), juce::Button::buttonNormal);

    // Button 0 has no snapindex yet, so entering with it leaves the target unhighlighted.
    b.itemDragEnter (dragFrom (&button (0), "snapshot"));
    EXPECT_EQ (b.getState(), juce::Button::buttonNormal) << "a source that never started a drag";
    button (0).getProperties().set ("snapindex", 1);
    b.itemDragEnter (dragFrom (&button (0), "snapshot"));
    EXPECT_EQ (b.getState(), juce::Button::buttonOver);
    b.itemDragExit (dragFrom (&button (0), "snapshot"));
    EXPECT_EQ (b.getState(), juce::Button::buttonNormal);
}

TEST_F (Snapshots, aClickChoosesThePattern)
{
    int told = 0;
    // The callback must fire exactly once per click.
    row.onIndexChanged = [&] { ++told; };
    row.getButton (7).triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return row.getCurrentIndex() == 7; })) << "the click arrived";
    EXPECT_EQ ((int) row.valueSlider.getValue(), 7);
    EXPECT_EQ (row.getCurrentIndex(), 7);
    EXPECT_EQ (told, 1);
}
