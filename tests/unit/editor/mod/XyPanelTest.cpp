/*
 * Tests the XY pad panel for the third pad. The fixture builds just that unit's panel and gives
 * short access to the pad display and the numbox strip. The tests cover names, an undoable
 * initialize, signed value texts, and presses mapped onto x and y with y pointing up. They also
 * cover the set and output markers, hover and power behaviour, and which fields a preset may set.
 * Drags and engine outputs reach the parameters and the display only after messages run, so the
 * tests wait with pumpUntil.
 */
#include "unit/editor/mod/ModUnitPanelRig.h"
#include "panels/mod/Mod_XyPanel.h"

#include <gtest/gtest.h>

namespace
{
struct XyPanel : ::testing::Test
{
    // Unit id 18 gives the head "M_D2_" and the title "XY3".
    ModUnitPanelRig<Mod_XyPanel> rack { 18 }; // the third pad
    Mod_XyPanel& panel() { return *rack.panel; }
    XyDispPanel& pad() { return panel().xyDispPanel; }
    Mod_XyNumboxPanel& strip() { return panel().xyNumboxPanel; }
};
} // namespace

TEST_F (XyPanel, isBuiltForItsUnitWithItsOwnSourceHandles)
{
    ASSERT_NE (rack.panel, nullptr);
    EXPECT_EQ (panel().getHead(), "M_D2_");
    EXPECT_EQ (panel().titleLabel.getText(), "XY3");
    EXPECT_EQ (strip().xHandle.sourceName, "XY5");
    EXPECT_EQ (strip().yHandle.sourceName, "XY6");
    EXPECT_FALSE (panel().dragHandle.isVisible());
    // This unit shows neither the drag handle nor the control-sequence target.
    EXPECT_FALSE (panel().ctrlSeqTarget.isVisible());
    EXPECT_GT (pad().getWidth(), 50);
    rack.snapshot ("mod-xy-panel.png");
}

TEST_F (XyPanel, initializeRestoresEveryDefaultUndoably)
{
    for (const auto* suffix : { "c1", "c2", "c3", "c4", "d1", "d2", "d3", "d4", "0" })
        rack.set (suffix, 3);
    rack.set ("c0", 0.1);
    rack.set ("d0", 0.9);
    rack.set ("z0", 1);

    // Initialize goes through the processor's undo manager, so one undo after a fresh transaction
    // reverts it.
    auto& undo = rack.rig.processor.undoManager;
    undo.beginNewTransaction();
    panel().initialize();
    const std::pair<const char*, double> expected[] {
        { "a0", 1 }, { "z0", 0 },   { "0", 0 },  { "c0", 0.5 }, { "c1", 0 }, { "c2", 0 }, { "c3", 0 },
        { "c4", 0 }, { "d0", 0.5 }, { "d1", 0 }, { "d2", 0 },   { "d3", 0 }, { "d4", 0 },
    };
    for (const auto& [suffix, value] : expected)
        EXPECT_EQ ((double) rack.value (suffix), value) << suffix;
    undo.undo();
    EXPECT_EQ ((double) rack.value ("c0"), 0.1);
}

TEST_F (XyPanel, valueTextsAreSignedAroundTheCentre)
{
    // The cases match flooring (v - 0.5) × 200 and prefixing + above 0.5. For example, 0.499 gives
    // -0.2, which floors to -1, and 0.501 gives "+0".
    const std::pair<double, const char*> cases[] {
        { 0.0, "-100" }, { 0.25, "-50" }, { 0.499, "-1" }, { 0.5, "0" }, { 0.501, "+0" }, { 0.75, "+50" }, { 1.0, "+100" },
    };
    for (const auto& [v, text] : cases)
    {
        EXPECT_EQ (strip().xKnob.knob.getTextFromValue (v), text) << v;
        EXPECT_EQ (strip().yKnob.knob.getTextFromValue (v), text) << v;
    }
}

TEST_F (XyPanel, pressesMapThePadOntoXAndYWithYUp)
{
    const float w = (float) pad().getWidth(), h = (float) pad().getHeight();
    struct Case
    {
        juce::Point<float> at;
        double x, y;
        const char *xText, *yText;
    };
    // The top left yields x 0 and y 1, so y grows upward. Drags beyond the pad clamp to 0 or 1.
    const Case cases[] = {
        { { 0.0f, 0.0f }, 0.0, 1.0, "-100", "+100" },
        { { w * 0.5f, h * 0.5f }, 0.5, 0.5, "0", "0" },
        { { w + 60.0f, h + 60.0f }, 1.0, 0.0, "+100", "-100" }, // dragged beyond the edges
        { { -10.0f, -10.0f }, 0.0, 1.0, "-100", "+100" },
    };
    for (const auto& c : cases)
    {
        pad().mouseDrag (mouseAt (pad(), c.at, {}, {}, true));
        // The pad hands the pick on by a message.
        EXPECT_TRUE (pumpUntil ([&] { return std::abs ((double) rack.value ("c0") - c.x) < 1.0e-6 && std::abs ((double) rack.value ("d0") - c.y) < 1.0e-6; }))
            << c.at.toString();
        EXPECT_NEAR ((double) rack.value ("c0"), c.x, 1.0e-6) << c.at.toString();
        EXPECT_NEAR ((double) rack.value ("d0"), c.y, 1.0e-6) << c.at.toString();
        EXPECT_EQ (strip().xKnob.knob.getTextFromValue (strip().xKnob.knob.getValue()), c.xText);
        EXPECT_EQ (strip().yKnob.knob.getTextFromValue (strip().yKnob.knob.getValue()), c.yText);
    }
}

TEST_F (XyPanel, theSetMarkerStaysInsideThePadAndIsARingUntilHovered)
{
    // x 1 and y 0 put the set marker at the pad's bottom-right corner.
    rack.set ("c0", 1.0);
    rack.set ("d0", 0.0);
    const auto w = (float) pad().getWidth(), h = (float) pad().getHeight();
    // The marker follows the stored values once their change reaches the strip.
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (pad().getSetMarkerPath().getBounds().getBottom() - h) < 0.51f; })) << "the marker moved";
    const auto ring = pad().getSetMarkerPath().getBounds();
    EXPECT_NEAR (ring.getRight(), w, 0.51f);
    EXPECT_NEAR (ring.getBottom(), h, 0.51f);
    // The marker's diameter is 16% of the pad height, plus 1 for the stroke straddling its edge.
    EXPECT_NEAR (ring.getWidth(), 0.16f * h + 1.0f, 0.01f) << "a ring stroked 1.0 wide around the marker";
    const auto centre = ring.getCentre();
    // The centre lies inside the ring's hole, so an idle ring does not contain it.
    EXPECT_FALSE (pad().getSetMarkerPath().contains (centre)) << "idle: a ring";

    // The hover test uses the unclamped marker position, half of which lies beyond the pad.
    pad().mouseMove (mouseAt (pad(), { w - 1.0f, h - 1.0f }));
    EXPECT_TRUE (pad().getSetMarkerPath().contains (centre)) << "hovered: a filled disc";
    pad().mouseExit (mouseAt (pad(), { 0.0f, 0.0f }));
    EXPECT_FALSE (pad().getSetMarkerPath().contains (centre));
}

TEST_F (XyPanel, theOutputMarkerFollowsTheEngineAndPowerOffHidesBothMarkers)
{
    // The display polls the engine only while it is showing, so the editor is put on the desktop.
    rack.rig.editor->addToDesktop (0);
    rack.rig.editor->setVisible (true);
    auto& record = rack.rig.processor.getModData().xyData[2];
    // Here outputs run from 0 to 1, so 0.5 places the marker at the pad's centre.
    record.dispX = 0.5f;
    record.dispY = 0.5f;
    const auto w = (float) pad().getWidth();
    const auto marker = [this] { return pad().getOutMarkerPath().getBounds(); };
    // The display looks each second whether it shows, then polls the engine.
    EXPECT_TRUE (pumpUntil ([&] { return pad().isOutMarkerShown() && std::abs (marker().getCentreX() - 0.5f * w) < 0.01f; }));

    // x 0 and y 1 move the marker's bounds to the top-left origin, since y points up.
    record.dispX = 0.0f;
    record.dispY = 1.0f;
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (marker().getX()) < 0.01f && std::abs (marker().getY()) < 0.01f; }));
    EXPECT_NEAR (pad().getOutMarkerPath().getBounds().getX(), 0.0f, 0.01f);
    EXPECT_NEAR (pad().getOutMarkerPath().getBounds().getY(), 0.0f, 0.01f);

    panel().powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return ! strip().isEnabled(); })) << "the panel follows its power";
    EXPECT_EQ ((int) rack.value ("a0"), 0);
    EXPECT_FALSE (strip().isEnabled());
    // With power off, neither marker is shown.
    EXPECT_FALSE (pad().isSetMarkerShown());
    EXPECT_FALSE (pad().isOutMarkerShown());
    rack.snapshot ("mod-xy-panel-off.png");
}

TEST_F (XyPanel, aUnitPresetSetsXAndYButKeepsSlotsPowerMinimiseAndLane)
{
    // These slot and lane values must survive a preset that tries to overwrite them.
    rack.set ("c1", 9);
    rack.set ("c2", 0.5);
    rack.set ("d3", 4);
    rack.set ("0", 2);

    juce::ValueTree preset ("Preset");
    for (const auto& [suffix, text] : std::initializer_list<std::pair<const char*, const char*>> { { "c0", "0.9" },
                                                                                                   { "d0", "0.1" },
                                                                                                   { "c1", "7" },
                                                                                                   { "c2", "-0.3" },
                                                                                                   { "d3", "1" },
                                                                                                   { "a0", "0" },
                                                                                                   { "z0", "1" },
                                                                                                   { "_0", "5" } })
        preset.setProperty (suffix, text, nullptr);
    panel().loadUnitStateFromVt (preset);

    // Only x and y load from the preset. Slots, power, minimise and lane keep the rack's values.
    EXPECT_EQ ((double) rack.value ("c0"), 0.9);
    EXPECT_EQ ((double) rack.value ("d0"), 0.1);
    EXPECT_EQ ((int) rack.value ("c1"), 9);
    EXPECT_EQ ((double) rack.value ("c2"), 0.5);
    EXPECT_EQ ((int) rack.value ("d3"), 4);
    EXPECT_EQ ((int) rack.value ("a0"), 1);
    EXPECT_EQ ((int) rack.value ("z0"), 0);
    EXPECT_EQ ((int) rack.value ("0"), 2);
}
