/*
 * Tests the shaper's curve display and its position bar inside the editor rig. DisplayRig builds a
 * ShapeDispPanel and a ShaperPosPanel for one unit and puts the editor on the desktop. It also
 * empties the unit's pending points, so a test sees only what it hands over itself. Tests bind the
 * display to a value tree with prepareParams, then check the tree, the points handed to the engine
 * through the unit's ShaperData, and the drawn paths.
 */
#include "panels/mod/shaper/ShapeDispPanel.h"
#include "panels/mod/shaper/ShaperPosPanel.h"
#include "unit/editor/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
// A shaper's curve display shown inside the real editor, bound to unit `index`.
struct DisplayRig
{
    // The rig is declared first, so the processor exists before display and bar take its mod data.
    // The head for index 1 is "M_F1_".
    explicit DisplayRig (int index = 1)
        : unitIndex (index), head ("M_F" + juce::String (index) + "_"), display (index, rig.processor.getModData()), bar (rig.processor.getModData(), index)
    {
        // Puts the editor on screen, which the polling test needs when it hides or removes the
        // bar.
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
        rig.editor->addAndMakeVisible (display);
        rig.editor->addAndMakeVisible (bar);
        display.setBounds (10, 10, 300, 120);
        bar.setBounds (10, 140, 302, 8);
        record().tryTakePendingPoints(); // start with nothing pending
    }

    ShaperData& record() { return rig.processor.getModData().shaperData[(size_t) unitIndex]; }

    // Points handed to the engine since the last call, or none.
    std::optional<ShaperPointList> takeHandedOver()
    {
        if (! record().tryTakePendingPoints())
            return std::nullopt;
        return record().activePoints;
    }

    EditorRig rig;
    const int unitIndex;
    const juce::String head;
    juce::ValueTree editorTree { ShaperCurveTree::type };
    ShapeDispPanel display;
    ShaperPosPanel bar;
};

// Writes count properties in x, y, c order per point, numbered from 1, with values cycling 0,
// 0.25, 0.5 and 0.75. For example, 5 gives s_x1 0, s_y1 0.25, s_c1 0.5, s_x2 0.75 and s_y2 0.
juce::ValueTree withProperties (const juce::String& head, int count)
{
    juce::ValueTree tree (ShaperCurveTree::type);
    const char* stems[] = { "s_x", "s_y", "s_c" };
    for (int i = 0; i < count; ++i)
        tree.setProperty (head + stems[i % 3] + juce::String (i / 3 + 1), 0.25 * (i % 4), nullptr);
    return tree;
}
} // namespace

TEST (ShapeDispPanel, shortTreesBecomeTheDefaultTriangleInTreeAndEngine)
{
    // Both the empty tree and the five-property tree are replaced with two points, which is six
    // properties, with the second point at (0.5, 1.0). The default list also reaches the engine.
    for (int count : { 0, 5 })
    {
        DisplayRig r;
        r.editorTree = withProperties (r.head, count);
        r.display.prepareParams (r.editorTree, r.rig.processor.getParamAttacher(), r.head);

        EXPECT_EQ (r.editorTree.getNumProperties(), 6) << count;
        EXPECT_EQ ((double) r.editorTree[juce::Identifier (r.head + "s_x2")], 0.5) << count;
        EXPECT_EQ ((double) r.editorTree[juce::Identifier (r.head + "s_y2")], 1.0) << count;
        EXPECT_EQ (r.takeHandedOver(), ShaperData::defaultPoints()) << count;
        EXPECT_FALSE (r.display.getCurvePath().getPath().isEmpty());
    }
}

TEST (ShapeDispPanel, handsOverNothingBeforeItHasATree)
{
    DisplayRig r;
    // Before prepareParams none of these calls hands points over or draws.
    r.display.loadStateFromTree();
    r.display.randomize();
    r.display.trigRndRst (1);
    EXPECT_EQ (r.takeHandedOver(), std::nullopt);
    EXPECT_TRUE (r.display.getCurvePath().getPath().isEmpty());
}

TEST (ShapeDispPanel, diceWritesTheTreeAndTheEngineTheSameCurve)
{
    DisplayRig r;
    r.display.prepareParams (r.editorTree, r.rig.processor.getParamAttacher(), r.head);
    // Drops the hand-over that binding made, so only the dice modes count below.
    r.takeHandedOver();

    r.display.trigRndRst (2); // no such mode
    EXPECT_EQ (r.takeHandedOver(), std::nullopt);

    // Mode 0 randomises: the tree, the engine and the display must all hold the same points.
    r.display.trigRndRst (0);
    const auto handed = r.takeHandedOver();
    ASSERT_TRUE (handed.has_value());
    EXPECT_GE (handed->size(), 4u);
    EXPECT_EQ (*handed, ShaperCurveTree (r.head).read (r.editorTree));
    EXPECT_EQ (*handed, r.display.getPoints());

    r.display.trigRndRst (1);
    EXPECT_EQ (r.takeHandedOver(), ShaperData::defaultPoints());
    EXPECT_EQ (r.editorTree.getNumProperties(), 6);
}

TEST (ShapeDispPanel, bipolarAddsOnlyTheMiddleLine)
{
    DisplayRig r;
    r.display.prepareParams (r.editorTree, r.rig.processor.getParamAttacher(), r.head);
    const auto curve = r.display.getCurvePath().getPath().getBounds();
    const auto area = r.display.getDrawingArea();
    // Probes a point a quarter pixel above the drawing area's centre in the background path.
    const auto middleIsDrawn = [&] { return r.display.getBgPath().getPath().contains (area.getCentreX(), area.getCentreY() - 0.25f); };

    EXPECT_FALSE (middleIsDrawn());
    r.record().bipolar = true;
    r.display.updateBgPath();
    EXPECT_TRUE (middleIsDrawn());
    // Bipolar changes only the background, and the curve's bounds stay the same.
    EXPECT_EQ (r.display.getCurvePath().getPath().getBounds(), curve);
    r.record().bipolar = false;
}

TEST (ShapeDispPanel, curveStaysInsideItsAreaAndATinyDisplayKeepsIt)
{
    DisplayRig r;
    r.editorTree = withProperties (r.head, 0);
    // Extreme bends at both ends push the sampled curve as far as it goes.
    ShaperCurveTree (r.head).write (r.editorTree, { { 0.0f, 0.0f, 1.0f }, { 0.3f, 1.0f, -1.0f }, { 1.0f, 0.5f, 0.7f } }, nullptr);
    r.display.prepareParams (r.editorTree, r.rig.processor.getParamAttacher(), r.head);

    const auto area = r.display.getDrawingArea();
    const auto bounds = r.display.getCurvePath().getPath().getBounds();
    // Half the stroke is taken as 2% of the area height, plus one pixel of slack.
    const float halfStroke = 0.02f * area.getHeight();
    EXPECT_TRUE (area.expanded (halfStroke + 1.0f).contains (bounds)) << bounds.toString() << " in " << area.toString();

    // At width 11 the drawing area is zero wide, and the earlier path is kept rather than rebuilt.
    r.display.setSize (11, 120); // area 0 px wide
    EXPECT_EQ (r.display.getCurvePath().getPath().getBounds(), bounds);
}

TEST (ShapeDispPanel, curveHidesWhileDisabled)
{
    DisplayRig r;
    r.display.prepareParams (r.editorTree, r.rig.processor.getParamAttacher(), r.head);
    r.display.setEnabled (false);
    EXPECT_FALSE (r.display.getCurvePath().isVisible());
    r.display.setEnabled (true);
    EXPECT_TRUE (r.display.getCurvePath().isVisible());
}

TEST (ShaperPosPanel, barFollowsThePublishedPosition)
{
    DisplayRig r;
    const auto area = r.bar.getBarArea();
    // The bar area is the 302 by 8 bounds inset by one pixel on each side.
    ASSERT_EQ (area, juce::Rectangle<float> (1, 1, 300, 6));

    const struct
    {
        float pos, width;
    } cases[] { { 0.5f, 150.0f }, { 0.0f, 0.0f }, { 0.999f, 299.7f }, { 1.7f, 300.0f } };
    for (const auto& c : cases)
    {
        r.record().dispValue = c.pos;
        r.bar.updateBar();
        EXPECT_NEAR (r.bar.getBarPath().getPath().getBounds().getWidth(), c.width, 0.01f) << c.pos;
    }

    // A 2 by 2 bar leaves no inner area, so the bar path is empty.
    r.bar.setSize (2, 2); // no room: an empty bar
    r.record().dispValue = 0.4f;
    r.bar.updateBar();
    EXPECT_TRUE (r.bar.getBarPath().getPath().getBounds().isEmpty());
}

TEST (ShaperPosPanel, pollsOnlyWhileShowingAndEnabled)
{
    DisplayRig r;
    EXPECT_TRUE (r.bar.isPolling());

    r.bar.setEnabled (false);
    EXPECT_FALSE (r.bar.isPolling());
    r.bar.setEnabled (true);
    EXPECT_TRUE (r.bar.isPolling());

    r.bar.setVisible (false);
    EXPECT_FALSE (r.bar.isPolling());
    r.bar.setVisible (true);

    r.rig.editor->removeChildComponent (&r.bar);
    EXPECT_FALSE (r.bar.isPolling());
    r.rig.editor->addAndMakeVisible (r.bar);
    EXPECT_TRUE (r.bar.isPolling());

    // The bar itself follows at its next check.
    r.bar.setEnabled (false);
    // Polling stops at once, but the path hides only when the message loop next runs, which
    // pumpUntil waits for.
    EXPECT_TRUE (pumpUntil ([&r] { return ! r.bar.getBarPath().isVisible(); }));
}
