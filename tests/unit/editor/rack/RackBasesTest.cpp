/*
 * Unit tests for the rack widgets: the header layout of a rack unit panel, the panel's popup menu,
 * the viewport's wheel scrolling and the lane drop target. Each test builds its widget directly
 * and drives it through public methods rather than through real mouse input. The lane target's
 * blink test is the only one that needs the message loop pumped, because the linked value reaches
 * the box a message after it changes.
 */
#include "support/IgnoreXErrors.h"
#include "support/MessageLoop.h"
#include "widgets/rack/CtrlSeqTarget.h"
#include "widgets/rack/MyViewport.h"
#include "widgets/rack/QoRackPanelBase.h"
#include "widgets/rack/QoRackUnitHeaderLayout.h"

#include <gtest/gtest.h>

namespace
{
// Flattens the top level of a popup menu into (id, text) pairs in menu order, counting separators
// through the out parameter instead of listing them; the count is reset first so a caller's
// variable may be reused.
std::vector<std::pair<int, juce::String>> itemsOf (const juce::PopupMenu& menu, int& separators)
{
    std::vector<std::pair<int, juce::String>> items;
    separators = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        if (it.getItem().isSeparator)
            ++separators;
        else
            items.emplace_back (it.getItem().itemID, it.getItem().text);
    }
    return items;
}
} // namespace

// Each case gives the panel bounds and every rectangle the layout must produce; the body always
// starts at the header's width and takes the rest, e.g. 300 - 25 = 275 and 100 - 9 = 91.
TEST (RackUnitHeader, layoutFollowsThePanelHeight)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        juce::Rectangle<int> power, minimise, handle, title, body;
        float headerWidth, highlight;
    };
    const Case cases[] = {
        // 300 wide, 200 tall: header int(25.7) = 25, inset 1, column 23.
        { { 0, 0, 300, 200 }, { 1, 4, 23, 23 }, { 1, 34, 23, 23 }, { 1, 173, 23, 23 }, { 1, 61, 23, 108 }, { 25, 0, 275, 200 }, 25.0f, 2.75f },
        // A header of 9 pixels gets no inset and a thin highlight.
        { { 0, 0, 100, 75 }, { 0, 1, 9, 9 }, { 0, 12, 9, 9 }, { 0, 65, 9, 9 }, { 0, 22, 9, 42 }, { 9, 0, 91, 75 }, 9.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        // The previous body is passed empty here; the minimised check below shows it is what the
        // body keeps when the panel is minimised.
        const auto layout = QoRackUnitHeaderLayout::compute (c.bounds, false, {});
        // Tags every failure with the bounds of its case, since one loop checks both.
        const auto where = c.bounds.toString();
        EXPECT_EQ (layout.header.getWidth(), c.headerWidth) << where;
        EXPECT_EQ (layout.power, c.power) << where;
        EXPECT_EQ (layout.minimise, c.minimise) << where;
        EXPECT_EQ (layout.dragHandle, c.handle) << where;
        EXPECT_EQ (layout.title, c.title) << where;
        EXPECT_EQ (layout.body, c.body) << where;
        EXPECT_FLOAT_EQ (layout.highlightThickness, c.highlight) << where;
    }

    // Minimised, the header is the whole panel and the body keeps its last area.
    const juce::Rectangle<int> previousBody { 25, 0, 275, 200 };
    // A 26-pixel-wide minimised panel: the header covers all of it and the highlight drops to 1.
    const auto minimised = QoRackUnitHeaderLayout::compute ({ 0, 0, 26, 200 }, true, previousBody);
    EXPECT_EQ (minimised.header, juce::Rectangle<float> (0, 0, 26, 200));
    EXPECT_EQ (minimised.body, previousBody);
    EXPECT_FLOAT_EQ (minimised.highlightThickness, 1.0f);
}

// With a 25-wide header and the handle at { 1, 173, 23, 23 }, (24.9, 174.9) lies at the handle's
// height but right of its square, so it still grips; (5, 175) is inside the square and x = 25 is
// already the body.
TEST (RackUnitHeader, reorderGripLeavesOutTheHandleSquare)
{
    const auto layout = QoRackUnitHeaderLayout::compute ({ 0, 0, 300, 200 }, false, {});
    EXPECT_TRUE (layout.isReorderGrip ({ 5.0f, 5.0f }));
    EXPECT_TRUE (layout.isReorderGrip ({ 24.9f, 174.9f }));
    EXPECT_FALSE (layout.isReorderGrip ({ 5.0f, 175.0f })) << "the handle's square";
    EXPECT_FALSE (layout.isReorderGrip ({ 25.0f, 5.0f })) << "the body";
}

// With argument true the menu lists ids 1000 to 1005 in order, with three separators between them.
TEST (RackPanelBase, panelMenuListsTheUnitEntries)
{
    QoRackPanelBase panel;
    int separators = 0;
    const auto menu = panel.getMyPanelMenu (true);
    const auto items = itemsOf (menu, separators);
    const std::vector<std::pair<int, juce::String>> expected {
        { 1000, "Save" },
        { 1001, "Save as" },
        { 1002, "Open Preset Folder" },
        { 1003, "Set Preset Folder" },
        { 1004, "Initialize" },
        { 1005, "Delete This Module" },
    };
    EXPECT_EQ (items, expected);
    EXPECT_EQ (separators, 3) << "a menu never starts with a separator";
}

TEST (RackViewport, wheelScrollsOnlyWhenEnabled)
{
    // Called before any component is created.
    ignoreXErrors();
    MyViewport viewport;
    juce::Component content;
    // The content is wider than the viewport and shorter than it, so only horizontal scrolling is
    // possible; the test expects the vertical wheel delta to move the view sideways.
    content.setSize (2000, 50);
    // False keeps ownership with the test, since the content lives on the stack.
    viewport.setViewedComponent (&content, false);
    viewport.setBounds (0, 0, 300, 100);

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = -1.0f;
    // An event at (10, 10) with the viewport as both event and originating component; only the
    // wheel details vary below.
    const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, {}, 0, 0, 0, 0, 0, &viewport, &viewport, {}, {}, {}, 1,
                                  false);
    viewport.wheelScrollEnabled = false;
    viewport.mouseWheelMove (event, wheel);
    EXPECT_EQ (viewport.getViewPositionX(), 0);

    viewport.wheelScrollEnabled = true;
    viewport.mouseWheelMove (event, wheel);
    EXPECT_GT (viewport.getViewPositionX(), 0);
    // Detaches the content first: it is declared after the viewport and so is destroyed before it.
    viewport.setViewedComponent (nullptr, false);
}

// A 40 x 20 box has an inner area inset 2.6 on each side: 40 - 2 * 2.6 = 34.8 and 20 - 2 * 2.6 =
// 14.8; with no lane chosen the text is "--".
TEST (CtrlSeqTarget, drawsAndTakesLanes)
{
    CtrlSeqTarget box;
    box.setSize (40, 20);
    const auto inner = box.getInnerArea();
    EXPECT_FLOAT_EQ (inner.getX(), 2.6f);
    EXPECT_FLOAT_EQ (inner.getWidth(), 34.8f);
    EXPECT_FLOAT_EQ (inner.getHeight(), 14.8f);
    EXPECT_EQ (box.getLaneText(), "--");

    juce::Component source;
    const auto drop = [&] (const juce::String& description) { return juce::DragAndDropTarget::SourceDetails (description, &source, {}); };

    struct Case
    {
        const char* description;
        bool accepted;
    };
    // Only "tsq" followed by 1 to 16 is taken: 0 and 17 are out of range and other prefixes are
    // refused.
    for (const auto& c : { Case { "tsq3", true }, Case { "tsq16", true }, Case { "tsq17", false }, Case { "LFO1", false }, Case { "tsq0", false } })
        EXPECT_EQ (box.isInterestedInDragSource (drop (c.description)), c.accepted) << c.description;

    box.itemDropped (drop ("tsq3"));
    EXPECT_EQ (box.getLane(), 3);
    EXPECT_EQ (box.getLaneText(), "3");
    // Menu id 1016 selects lane 16, a result of 0 leaves the lane alone, and clearId sets it back
    // to 0.
    box.laneMenuResult (1016);
    EXPECT_EQ (box.getLane(), 16);
    box.laneMenuResult (0);
    EXPECT_EQ (box.getLane(), 16) << "a dismissed menu changes nothing";
    box.laneMenuResult (CtrlSeqTarget::clearId);
    EXPECT_EQ (box.getLane(), 0);

    // A disabled box refuses even a description it would otherwise take.
    box.setEnabled (false);
    EXPECT_FALSE (box.isInterestedInDragSource (drop ("tsq3")));
}

// For a box on lane 3, an indicated value of 2 starts the blink and its overlay, while 4 or -1
// stops both.
TEST (CtrlSeqTarget, blinksWhileItsLaneIsIndicated)
{
    CtrlSeqTarget box;
    box.setSize (40, 20);
    // A drop with no source component still sets the lane.
    box.itemDropped ({ "tsq3", nullptr, {} });
    // Starts at -1 so the box begins without blinking.
    juce::Value indicated (juce::var (-1));
    box.linkIndicatedLane (indicated);

    // The box hears the indicated lane a message later.
    indicated = 2;
    // The result of pumpUntil is asserted so that a wait which times out ends the test.
    ASSERT_TRUE (pumpUntil ([&] { return box.isBlinking(); }));
    EXPECT_TRUE (box.isBlinking());
    EXPECT_TRUE (box.isOverlayVisible());
    indicated = 4;
    ASSERT_TRUE (pumpUntil ([&] { return ! box.isBlinking(); }));
    EXPECT_FALSE (box.isBlinking());
    EXPECT_FALSE (box.isOverlayVisible());
    indicated = 2;
    ASSERT_TRUE (pumpUntil ([&] { return box.isBlinking(); })) << "blinking again";
    indicated = -1;
    ASSERT_TRUE (pumpUntil ([&] { return ! box.isBlinking(); }));
    EXPECT_FALSE (box.isBlinking());
    EXPECT_FALSE (box.isOverlayVisible());
}
