/*
 * Tests of the shaper curve editor window hosted in the real editor: its layout, the limits on
 * dragging points and handles, adding and deleting points in its two click modes, and undo of
 * initialise, dice and preset loads. CurveEditorRig writes a starting curve into an editor tree,
 * hangs it under a unit tree in the processor's mod tree, and only then prepares the window, so
 * the panel builds from the tree. The edit panel writes its curve back to the tree and to the
 * engine record after a delay, which settle() waits out. Mouse helpers build synthetic events and
 * call component handlers directly.
 */
#include "panels/mod/curveeditor/Shaper_AdvancedPanel.h"
#include "unit/editor/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
// The curve editor of shaper 1 ("M_F0_") shown inside the real editor.
struct CurveEditorRig
{
    // The starting curve defaults to the default points; an empty list also ends up showing them,
    // as the fresh-unit test checks.
    explicit CurveEditorRig (const ShaperPointList& curve = ShaperData::defaultPoints())
    {
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
        // The curve is written before the trees are joined and attached, so prepareParams finds it
        // already stored.
        ShaperCurveTree ("M_F0_").write (editorTree, curve, nullptr);
        unitTree.appendChild (editorTree, nullptr);
        rig.processor.modMainTree.appendChild (unitTree, nullptr);

        rig.editor->addAndMakeVisible (window);
        window.prepareParams (unitTree, rig.processor.getParamAttacher());
        window.setBounds (0, 0, 955, 576);
        // Takes any points the setup left pending, so each test starts with nothing pending in the
        // engine record.
        record().tryTakePendingPoints();
    }

    ShapeEditPanel& panel() { return window.editPanel; }
    ShaperData& record() { return rig.processor.getModData().shaperData[0]; }
    // Dereferences the attacher's undo manager, so it must exist once the rig is built.
    juce::UndoManager& undo() { return *rig.processor.getParamAttacher().paramUndoManager; }

    // Reads back the curve as stored in the editor tree, independent of what the panel shows.
    ShaperPointList stored() const { return ShaperCurveTree ("M_F0_").read (editorTree); }

    // Waits for the edit panel's write itself: timers run late on a loaded machine.
    void settle()
    {
        // Waits the panel's write delay plus 60 ms, then polls until no update is pending rather
        // than trusting the timer's timing.
        pump (ShapeEditPanel::writeDelayMs + 60);
        EXPECT_TRUE (pumpUntil ([this] { return ! panel().hasPendingUpdate(); })) << "the edit panel wrote its curve";
    }

    // Declared first so the processor exists when the window below is built from its mod data, and
    // the window is destroyed before it.
    EditorRig rig;
    juce::ValueTree unitTree { "M_F0_" };
    juce::ValueTree editorTree { ShaperCurveTree::type };
    Shaper_AdvancedPanel window { 28, rig.processor.getModData() };
};

// Builds a press or drag event at `at` for a mouse that went down at `down`, with the left or
// right button and a click count; it counts as dragged whenever the two positions differ. Both
// component fields are `c`.
juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<int> at, juce::Point<int> down, bool right = false, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             at.toFloat(),
             right ? juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier) : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &c,
             &c,
             now,
             down.toFloat(),
             now,
             clicks,
             at != down };
}

// Presses a point or handle at its centre and drags it by `delta` panel pixels.
void drag (ShaperPathPoint& p, juce::Point<int> delta)
{
    // The point's own coordinates differ from the panel's only by a translation, so the delta
    // means the same in both.
    const auto centre = p.getLocalBounds().getCentre();
    p.mouseDown (mouseEvent (p, centre, centre));
    const auto moved = mouseEvent (p, centre + delta, centre);
    p.mouseDrag (moved);
    p.mouseUp (moved);
}

void doubleClickPanel (ShapeEditPanel& panel, juce::Point<int> at)
{
    // The mouseUp finishes the press the way a real double-click would; adding happens on the
    // double-click itself.
    panel.mouseDoubleClick (mouseEvent (panel, at, at, false, 2));
    panel.mouseUp (mouseEvent (panel, at, at, false, 2));
}

// Bounds are in the parent's coordinates, so for points and handles this is a position on the
// panel.
juce::Point<int> centreOf (const juce::Component& c) { return c.getBounds().getCentre(); }
} // namespace

// Expected bounds for the 955 x 576 size set by the rig.
TEST (CurveEditorWindow, layoutAtTheEditorSize)
{
    CurveEditorRig r;
    auto& w = r.window;
    const struct
    {
        juce::Component* c;
        juce::Rectangle<int> bounds;
        const char* name;
    } cases[] {
        { &w.editPanel, { 18, 19, 800, 504 }, "edit panel" },
        { &w.posPanel, { 33, 524, 770, 7 }, "position bar" },
        { &w.ctrlPanel, { 827, 45, 110, 498 }, "preset bar (column 119 wide)" },
        { &w.closeButton, { 939, 560, 12, 12 }, "close" },
        { &w.addDelOption, { 18, 542, 160, 33 }, "add/delete switch" },
        { &w.infoLabel, { 191, 542, 627, 33 }, "help text" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.bounds) << c.name;

    // The bar spans exactly the edit panel's drawing area.
    const auto area = r.panel().getDrawingArea() + r.panel().getPosition().toFloat();
    EXPECT_EQ (area.getX(), (float) w.posPanel.getX());
    EXPECT_EQ (area.getRight(), (float) w.posPanel.getRight());

    const auto image = r.rig.editor->createComponentSnapshot (w.getBounds(), true, 1.0f);
    const auto file = juce::File (QO_SNAPSHOT_DIR).getChildFile ("curve-editor.png");
    file.getParentDirectory().createDirectory();
    // The old file is removed first because an output stream on an existing file appends to it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);

    // At zero and very small sizes no child may be given a negative width or height.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 2), juce::Point<int> (60, 20) })
    {
        w.setSize (size.x, size.y);
        for (const auto& c : cases)
            EXPECT_TRUE (c.c->getWidth() >= 0 && c.c->getHeight() >= 0) << c.name << " at " << size.toString();
    }
}

TEST (CurveEditorWindow, freshUnitShowsTheTriangleAndStoresItsOptions)
{
    // An empty starting list: the panel falls back to the default two points and both stored
    // options are 0, with the first switch button on.
    CurveEditorRig r (ShaperPointList {});
    EXPECT_EQ (r.panel().getNumPoints(), 2);
    EXPECT_EQ (r.panel().currentPoints(), ShaperData::defaultPoints());
    EXPECT_EQ ((int) r.unitTree["M_F0_v0"], 0);
    EXPECT_EQ ((int) r.unitTree["M_F0_w0"], 0);
    EXPECT_TRUE (r.window.addDelOption.buttons[0].getToggleState());
    EXPECT_FALSE (r.window.closeButton.getToggleState());

    // The second point sits at (0.5, 1) of the drawing area.
    const auto area = r.panel().getDrawingArea();
    // Height 1 is drawn at the top of the area, so the point's y is the area's top.
    EXPECT_EQ (centreOf (r.panel().getPoint (1)), juce::Point<int> ((int) (area.getX() + 0.5f * area.getWidth()), (int) area.getY()));

    // The fresh unit's triangle is written back first; on a loaded machine that write
    // could otherwise land after the click and be what the undo below takes back.
    r.settle();
    // Opens a fresh transaction so the click below is one undo step of its own.
    r.undo().beginNewTransaction();
    r.window.addDelOption.buttons[1].triggerClick();
    // Polls both the stored property and the panel's mode, since the click reaches them
    // asynchronously.
    EXPECT_TRUE (pumpUntil ([&] { return (int) r.unitTree["M_F0_v0"] == 1 && r.panel().addMode == 1; }))
        << "stored " << (int) r.unitTree["M_F0_v0"] << ", mode " << r.panel().addMode;

    // An undo and a redo of the stored mode reach the switch and the edit panel, the
    // redo long after any click.
    const auto shows = [&r] (int mode) { return r.window.addDelOption.buttons[(size_t) mode].getToggleState() && r.panel().addMode == mode; };
    r.undo().undo();
    EXPECT_TRUE (pumpUntil ([&] { return shows (0); })) << "undo";
    r.undo().redo();
    EXPECT_TRUE (pumpUntil ([&] { return shows (1); })) << "redo";
}

// Handle 0 lies between a point at height 0 and one at height 1, so its curvature runs from 1 at
// the start height to -1 at the end height.
TEST (CurveEditorWindow, handlesBendBetweenTheHeightsOfTheirPoints)
{
    CurveEditorRig r ({ { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f }, { 0.75f, 1.0f, 0.0f } });
    auto& handle = r.panel().getHandle (0);
    const int startY = centreOf (r.panel().getPoint (0)).y, endY = centreOf (r.panel().getPoint (1)).y;
    const int x = centreOf (handle).x;

    // The 37-pixel sideways part of this drag is ignored.
    drag (handle, { 37, startY - centreOf (handle).y });
    EXPECT_FLOAT_EQ (handle.curvature, 1.0f);
    EXPECT_EQ (centreOf (handle).x, x) << "a handle moves only vertically";

    // Dragging 200 pixels past the end point holds the handle at the end point's height, giving
    // -1.
    drag (handle, { 0, endY - centreOf (handle).y - 200 }); // beyond the end point: held there
    EXPECT_FLOAT_EQ (handle.curvature, -1.0f);
    EXPECT_EQ (centreOf (handle).y, endY);

    // Between two points of equal height the curvature is 0 wherever the handle goes.
    auto& flat = r.panel().getHandle (1);
    drag (flat, { 0, 40 });
    EXPECT_FLOAT_EQ (flat.curvature, 0.0f);
}

TEST (CurveEditorWindow, pointsStayBetweenTheirNeighbours)
{
    CurveEditorRig r ({ { 0.0f, 0.2f, 0.0f }, { 0.25f, 0.5f, 0.0f }, { 0.5f, 0.8f, 0.0f } });
    auto& first = r.panel().getPoint (0);
    auto& middle = r.panel().getPoint (1);
    const int firstX = centreOf (first).x;

    // The first point keeps x = 0 whatever the drag, while its height still follows.
    drag (first, { 120, -30 });
    EXPECT_EQ (centreOf (first).x, firstX) << "the first point moves only vertically";
    EXPECT_EQ (first.posFactor.x, 0.0f);

    // A middle point is held one pixel short of each neighbour: right of the next one it stops at
    // its x - 1, left of the previous at its x + 1.
    drag (middle, { 1000, 0 });
    EXPECT_EQ (centreOf (middle).x, centreOf (r.panel().getPoint (2)).x - 1);
    drag (middle, { -2000, 0 });
    EXPECT_EQ (centreOf (middle).x, centreOf (first).x + 1);

    drag (r.panel().getPoint (2), { 5000, -5000 }); // the last one up to the right edge, inside the area
    const auto area = r.panel().getDrawingArea();
    EXPECT_EQ (centreOf (r.panel().getPoint (2)).x, juce::roundToInt (area.getRight()) - 1);
    // Dragged far up, the height clamps to 1.
    EXPECT_FLOAT_EQ (r.panel().getPoint (2).posFactor.y, 1.0f);
}

TEST (CurveEditorWindow, addingAndDeletingPointsByDoubleClick)
{
    CurveEditorRig r;
    auto& panel = r.panel();
    const auto area = panel.getDrawingArea();

    // Nothing goes left of the first point; to the right a point with a straight segment.
    doubleClickPanel (panel, { centreOf (panel.getPoint (0)).x - 1, 100 });
    EXPECT_EQ (panel.getNumPoints(), 2);
    const juce::Point<int> at ((int) (area.getX() + 0.75f * area.getWidth()), (int) (area.getY() + 0.5f * area.getHeight()));
    doubleClickPanel (panel, at);
    ASSERT_EQ (panel.getNumPoints(), 3);
    EXPECT_NEAR (panel.getPoint (2).posFactor.x, 0.75f, 0.01f);
    EXPECT_NEAR (panel.getPoint (2).posFactor.y, 0.5f, 0.01f);
    EXPECT_EQ (panel.getHandle (2).curvature, 0.0f);

    // The same press drags the new point.
    panel.mouseDoubleClick (mouseEvent (panel, at.translated (-60, 0), at.translated (-60, 0), false, 2));
    ASSERT_EQ (panel.getNumPoints(), 4);
    panel.mouseDrag (mouseEvent (panel, at.translated (-60, -50), at.translated (-60, 0)));
    panel.mouseUp (mouseEvent (panel, at.translated (-60, -50), at.translated (-60, 0)));
    // Placing a point rounds its position to whole pixels.
    EXPECT_LE (centreOf (panel.getPoint (2)).getDistanceFrom (at.translated (-60, -50)), 1.5f);

    // Right-click does nothing in double-click mode; double-clicking deletes a point but the first.
    panel.getPoint (2).mouseDown (mouseEvent (panel.getPoint (2), { 2, 2 }, { 2, 2 }, true));
    EXPECT_EQ (panel.getNumPoints(), 4);
    panel.getPoint (0).mouseDoubleClick (mouseEvent (panel.getPoint (0), { 2, 2 }, { 2, 2 }, false, 2));
    EXPECT_EQ (panel.getNumPoints(), 4);
    // Deleting index 3 before index 2 keeps the remaining indices valid.
    panel.getPoint (3).mouseDoubleClick (mouseEvent (panel.getPoint (3), { 2, 2 }, { 2, 2 }, false, 2));
    panel.getPoint (2).mouseDoubleClick (mouseEvent (panel.getPoint (2), { 2, 2 }, { 2, 2 }, false, 2));
    ASSERT_EQ (panel.getNumPoints(), 2);
    // With two points left both calls are refused.
    panel.deleteCtrlPoint (1);
    panel.deleteCtrlPoint (0);
    EXPECT_EQ (panel.getNumPoints(), 2) << "two points always stay";
}

TEST (CurveEditorWindow, addingAndDeletingPointsByRightClick)
{
    CurveEditorRig r;
    // Switches to right-click mode; the panel's mode follows asynchronously, hence the wait.
    r.window.addDelOption.buttons[1].triggerClick();
    ASSERT_TRUE (pumpUntil ([&r] { return r.panel().addMode == 1; })) << "the switch chose right-click mode";
    auto& panel = r.panel();
    const juce::Point<int> at (centreOf (panel.getPoint (1)).x + 100, 200);

    doubleClickPanel (panel, at);
    EXPECT_EQ (panel.getNumPoints(), 2) << "double-clicks do nothing in right-click mode";

    // A right press on an empty spot adds a point.
    panel.mouseDown (mouseEvent (panel, at, at, true));
    panel.mouseUp (mouseEvent (panel, at, at, true));
    ASSERT_EQ (panel.getNumPoints(), 3);

    // Handles and the first point refuse a right press; only point 2 is deleted.
    panel.getHandle (2).mouseDown (mouseEvent (panel.getHandle (2), { 2, 2 }, { 2, 2 }, true));
    panel.getPoint (0).mouseDown (mouseEvent (panel.getPoint (0), { 2, 2 }, { 2, 2 }, true));
    EXPECT_EQ (panel.getNumPoints(), 3) << "handles and the first point refuse";
    panel.getPoint (2).mouseDown (mouseEvent (panel.getPoint (2), { 2, 2 }, { 2, 2 }, true));
    EXPECT_EQ (panel.getNumPoints(), 2);
}

TEST (CurveEditorWindow, treeAndEngineFollowTheLastRedraw)
{
    CurveEditorRig r;
    // Settles and takes the pending points so the drag below is the only change.
    r.settle();
    r.record().tryTakePendingPoints();
    const auto before = r.stored();

    auto& point = r.panel().getPoint (1);
    drag (point, { -40, 60 });
    const auto shown = r.panel().currentPoints();
    ASSERT_NE (shown, before);
    // Right after the drag the panel shows new points but neither the tree nor the engine record
    // has them yet.
    EXPECT_EQ (r.stored(), before) << "nothing is written while the user is still editing";
    EXPECT_FALSE (r.record().pointsPending);

    r.settle();
    EXPECT_EQ (r.stored(), shown);
    // After settling the record has the shown points pending, and taking them makes them active.
    ASSERT_TRUE (r.record().tryTakePendingPoints());
    EXPECT_EQ (r.record().activePoints, shown);
}

TEST (CurveEditorWindow, initialiseAndPresetLoadCanBeUndone)
{
    const ShaperPointList drawn { { 0.0f, 0.1f, 0.4f }, { 0.3f, 0.9f, 0.0f }, { 0.6f, 0.4f, -0.2f } };
    CurveEditorRig r (drawn);
    r.undo().beginNewTransaction();

    // With rightClicked set to 1, command 1 replaces the curve with the default points.
    r.window.ctrlPanel.diceButton.rightClicked = 1;
    r.window.ctrlPanel.triggerCtrlCommand (1);
    EXPECT_EQ (r.stored(), ShaperData::defaultPoints());
    EXPECT_EQ (r.panel().getNumPoints(), 2);

    r.undo().undo();
    EXPECT_EQ (r.stored(), drawn);
    // Undo restores the tree at once; the panel rebuilds later, so it is polled.
    EXPECT_TRUE (pumpUntil ([&] { return r.panel().currentPoints() == drawn; })) << "the panel rebuilds from the restored tree";
    r.settle();
    r.record().tryTakePendingPoints();
    EXPECT_EQ (r.record().activePoints, drawn);

    // A curve preset; its "presetname" is no point value.
    auto preset = ShaperCurveTree::toShortForm ({ { 0.0f, 1.0f, 0.0f }, { 0.9f, 0.0f, 0.0f } });
    preset.setProperty ("presetname", "Saw", nullptr);
    r.window.loadEditorPreset (preset);
    EXPECT_EQ (r.panel().getNumPoints(), 2);
    // Checks the count of stored properties so that the preset's name does not land among the
    // point values.
    EXPECT_EQ (r.editorTree.getNumProperties(), 6);
    r.undo().undo();
    EXPECT_EQ (r.stored(), drawn);

    // A shaper unit preset carries its curve as a child.
    juce::ValueTree unitPreset ("Preset");
    // A unit preset holds its curve as a child tree; the panel takes its three points.
    unitPreset.appendChild (ShaperCurveTree::toShortForm ({ { 0.0f, 0.5f, 0.0f }, { 0.2f, 0.6f, 0.0f }, { 0.4f, 0.7f, 0.0f } }), nullptr);
    r.window.loadEditorPreset (unitPreset);
    EXPECT_EQ (r.panel().getNumPoints(), 3);
}

TEST (CurveEditorWindow, diceAfterInitialiseUndoesStepByStepToTheEarlierLists)
{
    const ShaperPointList drawn { { 0.0f, 0.1f, 0.4f }, { 0.3f, 0.9f, 0.0f }, { 0.6f, 0.4f, -0.2f } };
    CurveEditorRig r (drawn);
    // An empty history, so the closing canUndo check shows that only the two commands were
    // recorded.
    r.undo().clearUndoHistory();

    // Command 1 then command 0 leave at least four points, and undo takes them back one step at a
    // time.
    r.window.ctrlPanel.triggerCtrlCommand (1);
    r.window.ctrlPanel.triggerCtrlCommand (0);
    ASSERT_GE (r.stored().size(), 4u);

    r.undo().undo();
    EXPECT_EQ (r.stored(), ShaperData::defaultPoints()) << "Dice is one step of its own";
    r.undo().undo();
    EXPECT_EQ (r.stored(), drawn);
    EXPECT_TRUE (pumpUntil ([&] { return r.panel().currentPoints() == drawn; }));
    EXPECT_FALSE (r.undo().canUndo());
}

TEST (CurveEditorWindow, randomiseRebuildsThePoints)
{
    CurveEditorRig r;
    // With rightClicked set to 0, command 0 randomises to at least four points; the tree matches
    // the panel at once, without settling.
    r.window.ctrlPanel.diceButton.rightClicked = 0;
    r.window.ctrlPanel.triggerCtrlCommand (0);
    EXPECT_GE (r.panel().getNumPoints(), 4);
    EXPECT_EQ (r.stored(), r.panel().currentPoints());
    // Command 7 also leaves the stored curve equal to what the panel shows.
    r.window.ctrlPanel.triggerCtrlCommand (7);
    EXPECT_EQ (r.stored(), r.panel().currentPoints());
}

// A curve stores at most its limit of points: the editor adds none past it, so what it
// shows is what it writes, the last point at the right edge included.
TEST (CurveEditorWindow, aFullCurveTakesNoFurtherPoint)
{
    ShaperPointList full;
    // maxPoints points spread evenly from x = 0 to exactly x = 1, all at height 0.5.
    for (int k = 0; k < ShaperData::maxPoints; ++k)
        full.emplace_back ((float) k / (float) (ShaperData::maxPoints - 1), 0.5f, 0.0f);
    CurveEditorRig r (full);
    auto& panel = r.panel();
    ASSERT_EQ (panel.getNumPoints(), ShaperData::maxPoints);

    // Halfway between points 10 and 11, 40 pixels up: a full curve takes no new point there.
    const auto between = (centreOf (panel.getPoint (10)) + centreOf (panel.getPoint (11))) / 2;
    doubleClickPanel (panel, between.translated (0, -40));
    EXPECT_EQ (panel.getNumPoints(), ShaperData::maxPoints);

    drag (panel.getPoint (10), { 0, -30 });
    r.settle();
    EXPECT_EQ (r.stored(), panel.currentPoints());
    // After dragging another point and writing, the last point is still stored at x = 1.
    EXPECT_EQ (std::get<0> (r.stored().back()), 1.0f);
}
