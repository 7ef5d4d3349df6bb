/*
 * Tests the shaper unit panel as it sits in the modulation rack of a full editor rig. ShaperRig
 * opens the editor and adds a unit tree with the prefix "M_F1_" to the processor's mod tree, with
 * an optional curve child. It then has the rack rebuild and waits for it. Its accessors reach the
 * panel, the curve child in the tree, the processor's shaper record and the parameter undo
 * manager. Each test drives one panel action and checks that the tree, the record's pending points
 * and the display agree, and that the action undoes as a single step. The panel updates
 * asynchronously, so the tests wait with pumpUntil.
 */
#include "panels/mod/shaper/Mod_ShaperPanel.h"
#include "unit/editor/EditorRig.h"

#include <gtest/gtest.h>

namespace
{
// A state whose rack holds shaper 2 ("M_F1_", ModId 29), rebuilt by the real rack.
struct ShaperRig
{
    // The order matters: the editor must be shown and its first rack rebuild finished before the
    // unit is added, otherwise that rebuild would replace the panel under test.
    explicit ShaperRig (const juce::ValueTree& curve = {})
    {
        rig.editor->addToDesktop (0);
        rig.editor->setVisible (true);
        // The rack rebuilds its row once after opening: the panel under test comes after.
        rig.awaitModRack();
        juce::ValueTree unit (head);
        if (curve.isValid())
            unit.appendChild (curve, nullptr);
        rig.processor.modMainTree.appendChild (unit, nullptr);
        rig.processor.modMainTree.setProperty ("M_Z0_b0", "MOD:300", nullptr);
        // Draining the record here means the pending points the tests see later come from the
        // rebuilt panel.
        record().tryTakePendingPoints();
        rig.mainPanel().modRackPanel.presetChanged();
        // The rebuilt panel follows its power a moment later: a click before that would not reach its controls.
        EXPECT_TRUE (rig.awaitModRack()) << "the rack rebuilt its row";
    }

    Mod_ShaperPanel& panel()
    {
        // The panel is looked up again on every call, so this returns whichever panel the rack
        // holds at that moment.
        auto* found = dynamic_cast<Mod_ShaperPanel*> (rig.mainPanel().modRackPanel.rackContent.findPanel (29));
        EXPECT_NE (found, nullptr);
        return *found;
    }

    juce::ValueTree unitTree() { return rig.processor.modMainTree.getChildWithName (head); }
    juce::ValueTree editorTree() { return unitTree().getChildWithName (ShaperCurveTree::type); }
    // Reads the curve child through ShaperCurveTree with the unit's prefix, giving the list the
    // tests compare against the display and the record.
    ShaperPointList stored() { return ShaperCurveTree (head).read (editorTree()); }
    // Index 1 is the record of shaper 2, counting from zero.
    ShaperData& record() { return rig.processor.getModData().shaperData[1]; }
    juce::UndoManager& undo() { return *rig.processor.getParamAttacher().paramUndoManager; }
    // Prepends the prefix, so "f0" reads "M_F1_f0" as a double.
    double property (const char* suffix) { return (double) unitTree()[juce::Identifier (head + suffix)]; }

    // Writes with a null undo manager, so the curve becomes the starting state and not an undo
    // step. The write bypasses the panel, so the display is reloaded by hand.
    void drawCurve (const ShaperPointList& curve)
    {
        auto tree = editorTree();
        ShaperCurveTree (head).write (tree, curve, nullptr);
        panel().shapeDisp.loadStateFromTree();
    }

    EditorRig rig;
    const juce::String head { "M_F1_" };
};

// A three-point curve that differs from the default, used to tell the two apart after each round
// trip.
const ShaperPointList drawn { { 0.0f, 0.1f, 0.4f }, { 0.3f, 0.9f, 0.0f }, { 0.6f, 0.4f, -0.2f } };

// True when a point a quarter pixel above the centre of the drawing area lies inside the
// background path, which only happens while the middle line is drawn.
bool middleLineDrawn (Mod_ShaperPanel& panel)
{
    const auto area = panel.shapeDisp.getDrawingArea();
    return panel.shapeDisp.getBgPath().getPath().contains (area.getCentreX(), area.getCentreY() - 0.25f);
}
} // namespace

// All three inputs are normalised to the default triangle and a full set of six properties: no
// curve child, an empty curve child, and a child with only five properties.
TEST (ShaperUnitPanel, shortOrMissingCurvesAreStoredAsTheDefaultTriangle)
{
    juce::ValueTree five (ShaperCurveTree::type);
    for (auto name : { "s_x1", "s_y1", "s_c1", "s_x2", "s_y2" })
        five.setProperty ("M_F1_" + juce::String (name), 0.3, nullptr);

    for (const auto& curve : { juce::ValueTree(), juce::ValueTree (ShaperCurveTree::type), five })
    {
        ShaperRig r (curve);
        ASSERT_TRUE (r.editorTree().isValid());
        EXPECT_EQ (r.editorTree().getNumProperties(), 6);
        EXPECT_EQ (r.stored(), ShaperData::defaultPoints());
        EXPECT_EQ (r.record().pendingPoints, ShaperData::defaultPoints());
        EXPECT_EQ (r.panel().shapeDisp.getPoints(), ShaperData::defaultPoints());
    }
}

// The knob texts show that 0.555 reads as "55", not "56". The unit's properties start at g0 = 1,
// j0 = 7 and k0 = 0.5.
TEST (ShaperUnitPanel, controlsAndKnobTexts)
{
    ShaperRig r;
    auto& panel = r.panel();
    EXPECT_EQ (panel.titleLabel.getText(), "SHAPER2");
    EXPECT_EQ (panel.getPresetExtension(), ".mshpr");
    EXPECT_EQ (panel.dragHandle.sourceName, "SHAPER2");

    const std::pair<double, const char*> texts[] { { 0.0, "0" }, { 0.555, "55" }, { 1.0, "100" } };
    for (const auto& [v, text] : texts)
    {
        EXPECT_EQ (panel.ctrlPanel.smoothKnob.knob.getTextFromValue (v), text);
        EXPECT_EQ (panel.ctrlPanel.outputKnob.knob.getTextFromValue (v), text);
    }
    EXPECT_EQ (r.property ("g0"), 1.0);
    EXPECT_EQ (r.property ("j0"), 7.0);
    EXPECT_EQ (r.property ("k0"), 0.5);
}

// The controls are changed without the undo manager, and a transaction starts just before
// initialize. Undo must therefore restore exactly these values in one step.
TEST (ShaperUnitPanel, initializeResetsControlsAndCurveInOneUndoStep)
{
    ShaperRig r;
    r.drawCurve (drawn);
    auto tree = r.unitTree();
    tree.setProperty ("M_F1_f0", 0.7, nullptr);
    tree.setProperty ("M_F1_c0", 1, nullptr);
    tree.setProperty ("M_F1_j0", 3, nullptr);

    r.undo().beginNewTransaction();
    r.panel().initialize();
    EXPECT_EQ (r.property ("f0"), 0.0);
    EXPECT_EQ (r.property ("c0"), 0.0);
    EXPECT_EQ (r.property ("j0"), 7.0);
    EXPECT_EQ (r.stored(), ShaperData::defaultPoints());
    EXPECT_EQ (r.record().pendingPoints, ShaperData::defaultPoints());

    r.undo().undo();
    EXPECT_EQ (r.property ("f0"), 0.7);
    EXPECT_EQ (r.property ("j0"), 3.0);
    EXPECT_EQ (r.stored(), drawn);
    // Undo changes only the tree. This call makes the display and the record's pending points
    // follow it again.
    r.panel().undoRedoTrigged();
    EXPECT_EQ (r.panel().shapeDisp.getPoints(), drawn);
    EXPECT_EQ (r.record().pendingPoints, drawn);
}

// The history is cleared after drawing, so the oldest reachable state is "drawn".
TEST (ShaperUnitPanel, everyCurveWriteUndoesToExactlyTheListItReplaced)
{
    ShaperRig r;
    r.drawCurve (drawn);
    r.undo().clearUndoHistory();
    // An argument of 0 undoes and 1 redoes. The lambda waits until the display matches the tree
    // and returns the stored curve.
    const auto undoOrRedo = [&r] (int redo)
    {
        r.rig.editor->triggerUndoRedo (redo);
        EXPECT_TRUE (pumpUntil ([&r] { return r.panel().shapeDisp.getPoints() == r.stored(); }));
        EXPECT_EQ (r.panel().shapeDisp.getPoints(), r.stored()) << "the display follows";
        return r.stored();
    };
    auto& dice = r.panel().diceButton;

    r.undo().beginNewTransaction();
    r.panel().initialize();
    // A left click draws a random curve of at least four points. Undoing it returns first to
    // initialize's default, then to "drawn".
    dice.rightClicked = 0;
    dice.onClick();
    ASSERT_GE (r.stored().size(), 4u);
    EXPECT_EQ (undoOrRedo (0), ShaperData::defaultPoints()) << "Dice is one step of its own";
    EXPECT_EQ (undoOrRedo (0), drawn);

    // A right click resets to the default. Undo returns to "drawn" and redo brings the default
    // back.
    dice.rightClicked = 1;
    dice.onClick();
    EXPECT_EQ (r.stored(), ShaperData::defaultPoints());
    EXPECT_EQ (undoOrRedo (0), drawn) << "the right-click reset is one step";
    EXPECT_EQ (undoOrRedo (1), ShaperData::defaultPoints());
}

// Clicking bi sets c0 to 1 and adds the middle line, but the curve path's bounds stay the same.
// Undo removes both.
TEST (ShaperUnitPanel, biTogglesItsPropertyAndOnlyTheMiddleLine)
{
    ShaperRig r;
    auto& panel = r.panel();
    const auto curve = panel.shapeDisp.getCurvePath().getPath().getBounds();
    EXPECT_FALSE (middleLineDrawn (panel));

    r.undo().beginNewTransaction();
    panel.biButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return middleLineDrawn (panel); }));
    EXPECT_EQ (r.property ("c0"), 1.0);
    EXPECT_EQ (panel.shapeDisp.getCurvePath().getPath().getBounds(), curve);

    r.undo().undo();
    EXPECT_EQ (r.property ("c0"), 0.0);
    EXPECT_TRUE (pumpUntil ([&] { return ! middleLineDrawn (panel); }));
}

// While Open is on, w0 is 1 and the curve, position bar and dice are hidden.
TEST (ShaperUnitPanel, openHidesTheCurveAndClosingReloadsIt)
{
    ShaperRig r;
    auto& panel = r.panel();
    panel.openButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.shapeDisp.isVisible(); })) << "the panel follows Open";
    EXPECT_EQ (r.property ("w0"), 1.0);
    EXPECT_FALSE (panel.shapeDisp.isVisible());
    EXPECT_FALSE (panel.posPanel.isVisible());
    EXPECT_FALSE (panel.diceButton.isVisible());

    // Meanwhile another writer (the expanded editor) changes the curve.
    auto tree = r.editorTree();
    ShaperCurveTree ("M_F1_").write (tree, drawn, nullptr);
    // The record is drained here, so the pending points found after closing must come from the
    // panel's reload.
    r.record().tryTakePendingPoints();

    panel.openButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return panel.shapeDisp.isVisible(); })) << "the panel follows Open";
    EXPECT_TRUE (panel.diceButton.isVisible());
    EXPECT_EQ (panel.shapeDisp.getPoints(), drawn);
    ASSERT_TRUE (r.record().tryTakePendingPoints());
    EXPECT_EQ (r.record().activePoints, drawn);
}

// With the power off every control is disabled except Dice. The curve path is hidden and the
// position bar stops polling.
TEST (ShaperUnitPanel, powerOffDisablesAllButDice)
{
    ShaperRig r;
    auto& panel = r.panel();
    panel.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! panel.openButton.isEnabled(); })) << "the panel follows its power";
    ASSERT_FALSE (panel.isUnitOn());

    for (auto* c : { (juce::Component*) &panel.shapeDisp, (juce::Component*) &panel.posPanel, (juce::Component*) &panel.openButton,
                     (juce::Component*) &panel.biButton, (juce::Component*) &panel.ctrlPanel, (juce::Component*) &panel.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_FALSE (panel.shapeDisp.getCurvePath().isVisible());
    EXPECT_FALSE (panel.posPanel.isPolling());
    EXPECT_TRUE (panel.diceButton.isEnabled());

    // The record is drained so that pointsPending can only be set by the Dice click below.
    r.record().tryTakePendingPoints();
    panel.diceButton.rightClicked = 0;
    panel.diceButton.onClick();
    EXPECT_TRUE (r.record().pointsPending) << "Dice still draws a curve";
    EXPECT_NE (r.stored(), ShaperData::defaultPoints());
}

// The saved preset carries the curve in short form, and the prefix is stripped from property
// names, so "M_F1_0" does not appear as "_0". Loading a preset replaces only the curve: f0 and c0
// keep their current values.
TEST (ShaperUnitPanel, presetCarriesTheCurveAndLoadingChangesOnlyIt)
{
    ShaperRig r;
    auto& panel = r.panel();
    r.drawCurve (drawn);
    r.unitTree().setProperty ("M_F1_0", 5, nullptr);
    const auto xml = panel.getXmlStateForSaveingPreset ("Mine");
    EXPECT_FALSE (xml.hasAttribute ("_0")) << "no load takes the lane";
    EXPECT_EQ (xml.getStringAttribute ("presetname"), "Mine");
    const auto preset = juce::ValueTree::fromXml (xml);
    EXPECT_EQ (ShaperCurveTree::readShortForm (preset.getChildWithName (ShaperCurveTree::type)), drawn);

    r.drawCurve (ShaperData::defaultPoints());
    r.unitTree().setProperty ("M_F1_f0", 0.25, nullptr);
    r.unitTree().setProperty ("M_F1_c0", 1, nullptr);
    r.record().tryTakePendingPoints();

    panel.loadUnitStateFromVt (preset);
    EXPECT_EQ (r.stored(), drawn);
    EXPECT_EQ (panel.shapeDisp.getPoints(), drawn);
    EXPECT_EQ (r.record().pendingPoints, drawn);
    EXPECT_EQ (r.property ("f0"), 0.25);
    EXPECT_EQ (r.property ("c0"), 1.0);

    r.undo().undo();
    EXPECT_EQ (r.stored(), ShaperData::defaultPoints()) << "a preset load is one undo step";

    // A curve preset of the expanded editor loads too; a preset without a curve changes nothing.
    panel.loadUnitStateFromVt (ShaperCurveTree::toShortForm (drawn));
    EXPECT_EQ (r.stored(), drawn);
    juce::ValueTree noCurve ("Preset");
    noCurve.setProperty ("f0", 0.9, nullptr);
    panel.loadUnitStateFromVt (noCurve);
    EXPECT_EQ (r.stored(), drawn);
    EXPECT_EQ (r.property ("f0"), 0.25);
}

// Every child must lie inside the body area and be non-empty. The position bar sits one pixel
// below the curve, and the buttons stack to the right of it.
TEST (ShaperUnitPanel, layoutInsideTheRack)
{
    ShaperRig r;
    auto& panel = r.panel();
    const auto body = panel.getBodyArea();
    ASSERT_FALSE (body.isEmpty());

    const juce::Component* children[] { &panel.shapeDisp, &panel.posPanel, &panel.openButton, &panel.diceButton, &panel.biButton, &panel.ctrlPanel };
    for (const auto* c : children)
        EXPECT_TRUE (body.contains (c->getBounds()) && ! c->getBounds().isEmpty()) << c->getBounds().toString();

    EXPECT_EQ (panel.posPanel.getY(), panel.shapeDisp.getBottom() + 1) << "the bar sits right under the curve";
    EXPECT_LT (panel.shapeDisp.getRight(), panel.openButton.getX());
    EXPECT_LT (panel.openButton.getBottom(), panel.diceButton.getY());
    EXPECT_LT (panel.diceButton.getBottom(), panel.biButton.getY());
    EXPECT_GT (panel.ctrlPanel.getY(), panel.posPanel.getBottom());

    // Writes a snapshot at scale 2 into QO_SNAPSHOT_DIR, replacing any earlier file.
    const auto image = panel.createComponentSnapshot (panel.getLocalBounds(), true, 2.0f);
    const auto file = juce::File (QO_SNAPSHOT_DIR).getChildFile ("shaper-panel.png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);

    // Minimised, only the header is laid out.
    const auto curveBounds = panel.shapeDisp.getBounds();
    // When minimised, a 30-pixel width must not relayout the curve, so its bounds stay as they
    // were.
    panel.setMinimised (true);
    panel.setSize (30, panel.getHeight());
    EXPECT_EQ (panel.shapeDisp.getBounds(), curveBounds);
}
