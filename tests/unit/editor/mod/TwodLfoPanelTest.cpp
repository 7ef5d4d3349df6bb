/*
 * Tests the 2D LFO panel for the third unit. A rig builds just that unit's panel in the rack and
 * reads its parameters by suffix, and the fixture reaches the processor's display record for the
 * unit. The tests cover names, initialize defaults, percentage texts, display geometry and marker
 * placement from the record's outputs, both forms of the figure chooser, power off and preset
 * loading. Choosers are opened and clicked without pumping messages in between, and only their
 * closing is awaited.
 */
#include "unit/editor/mod/ModUnitPanelRig.h"
#include "panels/mod/Mod_TwodLfoPanel.h"
#include "panels/mod/TwodShapeSelPanel.h"
#include "panels/mod/TwodShapeSelPanel2.h"

#include <gtest/gtest.h>

namespace
{
struct TwodLfoPanel : ::testing::Test
{
    // Unit id 34 gives the head "M_G2_" and the title "2DLFO3".
    ModUnitPanelRig<Mod_TwodLfoPanel> rack { 34 }; // the third unit
    Mod_TwodLfoPanel& panel() { return *rack.panel; }
    TwodLfoDispPanel& display() { return panel().twodLfoDispPanel; }
    // Index 2 matches the unit's head, and the display reads its figure and outputs from this
    // record.
    TwodLfoData& record() { return rack.rig.processor.getModData().twodLfoData[2]; }
};
} // namespace

TEST_F (TwodLfoPanel, isBuiltForItsUnitWithItsOwnSourceHandles)
{
    ASSERT_NE (rack.panel, nullptr);
    EXPECT_EQ (panel().getHead(), "M_G2_");
    EXPECT_EQ (panel().titleLabel.getText(), "2DLFO3");
    EXPECT_EQ (panel().twodLfoDdPanel.xHandle.sourceName, "TDLFO5");
    EXPECT_EQ (panel().twodLfoDdPanel.yHandle.sourceName, "TDLFO6");
    EXPECT_EQ (panel().shapeSelButton.getTooltip(), "Selects the shape");
    // This unit offers its sources through the x and y handles instead of the drag handle.
    EXPECT_FALSE (panel().dragHandle.isVisible());
    EXPECT_GT (display().getWidth(), 50);
    EXPECT_FALSE (display().getFigurePath().isEmpty()) << "the Lissajous figure of a new unit";
    rack.snapshot ("mod-2dlfo-panel.png");
}

TEST_F (TwodLfoPanel, initializeLeavesTheDefaultFigureRateAndBoxes)
{
    // Every suffix is set to 2, a value none of them keeps after initialize.
    for (const auto* suffix : { "s0", "h0", "i0", "l1", "l2", "m1", "m2", "k1", "k2", "k3", "k4", "j1", "c0" })
        rack.set (suffix, 2);
    rack.set ("j0", 3);
    rack.set ("k0", 0.9);
    rack.set ("l0", 0.6);
    rack.set ("m0", 0.2);
    panel().initialize();
    const std::pair<const char*, double> expected[] {
        { "a0", 1 }, { "z0", 0 }, { "0", 0 },  { "c0", 0 }, { "d0", 0 }, { "e0", 0 },   { "f0", 0 }, { "h0", 0 }, { "i0", 0 },
        { "j0", 7 }, { "j1", 0 }, { "j2", 0 }, { "j3", 0 }, { "j4", 0 }, { "k0", (double) 0.3f }, { "k1", 0 }, { "k2", 0 }, { "k3", 0 },
        { "k4", 0 }, { "s0", 0 }, { "l0", 0 }, { "l1", 0 }, { "l2", 0 }, { "m0", 1 },   { "m1", 0 }, { "m2", 0 },
    };
    for (const auto& [suffix, value] : expected)
        EXPECT_EQ ((double) rack.value (suffix), value) << suffix;
    // The knobs follow the tree only after messages run.
    pump (50);
    auto& strip = panel().twodLfoNumboxPanel;
    EXPECT_EQ (strip.shapeKnob.knob.getTextFromValue (strip.shapeKnob.knob.getValue()), "0");
    EXPECT_EQ (strip.sizeKnob.knob.getTextFromValue (strip.sizeKnob.knob.getValue()), "100");
}

TEST_F (TwodLfoPanel, valueTextsAreWholePercentages)
{
    // Percentages are truncated, not rounded: 0.507 gives 50 and 0.999 gives 99.
    for (const auto& [v, text] : { std::pair<double, const char*> { 0.0, "0" }, { 0.507, "50" }, { 0.999, "99" }, { 1.0, "100" } })
        EXPECT_EQ (panel().twodLfoNumboxPanel.sizeKnob.knob.getTextFromValue (v), text) << v;
}

TEST_F (TwodLfoPanel, displayGeometryFollowsItsHeight)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<float> figure;
        float marker, stroke;
    };
    // At height 100 the figure is inset 5 on each side, with a marker of 10 and a stroke of 1.8.
    // At height 500 the inset (20) and marker (40) are smaller than 5% and 10% of the height would
    // give.
    const Case cases[] = {
        { 120, 100, { 5.0f, 5.0f, 110.0f, 90.0f }, 10.0f, 1.8f },
        { 60, 15, { 1.0f, 1.0f, 58.0f, 13.0f }, 2.0f, 1.0f }, // below 20: the frame itself
        { 600, 500, { 20.0f, 20.0f, 560.0f, 460.0f }, 40.0f, 2.0f },
    };
    for (const auto& c : cases)
    {
        display().setBounds (0, 0, c.w, c.h);
        EXPECT_EQ (display().getFigureBounds(), c.figure) << c.h;
        EXPECT_EQ (display().getMarkerSize(), juce::Point<float> (c.marker, c.marker)) << c.h;
        EXPECT_FLOAT_EQ (display().getFigureStroke(), c.stroke) << c.h;
    }

    display().setBounds (0, 0, 120, 100);
    const auto figure = display().getFigureBounds();
    // Outputs run from -1 to 1 with y up: (1, 1) lands at the top right. An x of 7 is pinned to
    // the right edge, and a NaN y is placed at the centre line.
    const std::pair<juce::Point<float>, juce::Point<float>> outputs[] {
        { { 0.0f, 0.0f }, figure.getCentre() },
        { { 1.0f, 1.0f }, figure.getTopRight() },
        { { -1.0f, -1.0f }, figure.getBottomLeft() },
        { { 7.0f, std::numeric_limits<float>::quiet_NaN() }, { figure.getRight(), figure.getCentreY() } },
    };
    for (const auto& [output, centre] : outputs)
    {
        record().dispX = output.x;
        record().dispY = output.y;
        display().updateCirclePath();
        const auto marker = display().getMarkerPath().getBounds().getCentre();
        EXPECT_NEAR (marker.x, centre.x, 0.01f) << output.toString();
        EXPECT_NEAR (marker.y, centre.y, 0.01f) << output.toString();
    }

    // An out-of-range figure index yields an empty figure path rather than any shape.
    record().figure = 9; // a damaged stored figure
    display().updateBaseShapePath();
    EXPECT_TRUE (display().getFigurePath().isEmpty());
}

// JUCE closes an open menu or call-out box when another window takes the X focus, as a
// test running alongside may do at any time: the choosers are opened and clicked without
// running the message loop in between, and only their closing is waited for.
TEST_F (TwodLfoPanel, theFigureChooserSetsTheFigureAndCloses)
{
    // Brings the editor to the front so the chooser has a window to open in.
    rack.rig.showInFront();
    const auto lissajous = display().getFigurePath().getBounds();

    // Calling onClick directly opens the chooser without a mouse event.
    panel().shapeSelButton.onClick();
    auto* chooser = findDescendant<TwodShapeSelPanel2> (rack.rig.mainPanel().modRackPanel);
    ASSERT_NE (chooser, nullptr);
    int w = 0, h = 0;
    chooser->getIdealSize (w, h);
    // The ideal size is 8% of the rack's width and 60% of its height, truncated to whole pixels.
    EXPECT_EQ (w, (int) (0.08f * (float) rack.rig.mainPanel().modRackPanel.getWidth()));
    EXPECT_EQ (h, (int) (0.6f * (float) rack.rig.mainPanel().modRackPanel.getHeight()));

    // The click sets s0 at once, while the chooser closes asynchronously.
    chooser->buttons.getButton (4).onClick();
    EXPECT_EQ ((int) rack.value ("s0"), 4);
    EXPECT_TRUE (pumpUntil ([&] { return findDescendant<TwodShapeSelPanel2> (rack.rig.mainPanel().modRackPanel) == nullptr; }));
    EXPECT_TRUE (pumpUntil ([&] { return display().getFigurePath().getBounds() != lissajous; })) << "the circle is drawn";
}

// The chooser's call-out form, bound to the same figure slider.
TEST_F (TwodLfoPanel, theCallOutChooserSetsTheFigureAndCloses)
{
    rack.rig.showInFront();
    // The chooser is bound to the figure slider. The SafePointer becomes null once the box deletes
    // it.
    auto chooser = std::make_unique<TwodShapeSelPanel> (panel().shapeSlider);
    juce::Component::SafePointer<TwodShapeSelPanel> shown (chooser.get());
    chooser->setSize (76, 345);
    auto& editor = *rack.rig.editor;
    auto& anchor = panel().shapeSelButton;
    // The button's bounds are converted into editor coordinates so the box points at the button.
    juce::CallOutBox::launchAsynchronously (std::move (chooser), editor.getLocalArea (&anchor, anchor.getLocalBounds()), &editor);
    ASSERT_NE (shown, nullptr);
    const auto lissajous = display().getFigurePath();

    shown->buttons.getButton (2).onClick();
    EXPECT_EQ ((int) rack.value ("s0"), 2);
    EXPECT_TRUE (pumpUntil ([&] { return shown == nullptr; })) << "a click closes the box";
    EXPECT_TRUE (pumpUntil ([&] { return ! (display().getFigurePath() == lissajous); })) << "the hypocycloid is drawn";
}

TEST_F (TwodLfoPanel, powerOffEmptiesTheDisplayAndDisablesTheControls)
{
    panel().powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return ! panel().rateCtrlPanel.isEnabled(); })) << "the panel follows its power";
    EXPECT_TRUE (display().getFigurePath().isEmpty());
    EXPECT_TRUE (display().getMarkerPath().isEmpty());
    // Each control group is disabled, along with the emptied display paths.
    for (juce::Component* c :
         std::initializer_list<juce::Component*> { &panel().rateCtrlPanel, &panel().shapeSelButton, &panel().twodLfoDdPanel, &panel().twodLfoNumboxPanel })
        EXPECT_FALSE (c->isEnabled());
}

TEST_F (TwodLfoPanel, aUnitPresetKeepsEverySlotPowerMinimiseAndLane)
{
    const std::pair<const char*, double> kept[] { { "l1", 5 },   { "l2", 0.5 }, { "m1", 6 },   { "m2", -0.4 }, { "k1", 7 },
                                                  { "k2", 0.3 }, { "k3", 8 },   { "k4", 0.2 }, { "0", 3 } };
    for (const auto& [suffix, value] : kept)
        rack.set (suffix, value);

    // The preset writes "0" to every slot, and all values as strings that the load must parse.
    juce::ValueTree preset ("Preset");
    for (const auto* suffix : { "l1", "l2", "m1", "m2", "k1", "k2", "k3", "k4" })
        preset.setProperty (suffix, "0", nullptr);
    for (const auto& [suffix, text] : std::initializer_list<std::pair<const char*, const char*>> { { "s0", "3" },
                                                                                                   { "l0", "0.2" },
                                                                                                   { "m0", "0.4" },
                                                                                                   { "k0", "0.7" },
                                                                                                   { "j0", "9" },
                                                                                                   { "a0", "0" },
                                                                                                   { "z0", "1" },
                                                                                                   { "_0", "12" } })
        preset.setProperty (suffix, text, nullptr);
    panel().loadUnitStateFromVt (preset);

    for (const auto& [suffix, value] : kept)
        EXPECT_EQ ((double) rack.value (suffix), value) << suffix;
    // Power and minimise keep their rack values, 1 and 0, against the preset's 0 and 1.
    const std::pair<const char*, double> loaded[] { { "s0", 3 }, { "l0", 0.2 }, { "m0", 0.4 }, { "k0", 0.7 }, { "j0", 9 }, { "a0", 1 }, { "z0", 0 } };
    for (const auto& [suffix, value] : loaded)
        EXPECT_EQ ((double) rack.value (suffix), value) << suffix;
}
