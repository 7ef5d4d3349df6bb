/*
 * Checks a knob with modulation slots. A layout table fixes where the main knob and its slots
 * land, and a pan knob checks its centre snap. A fixture binds a two-slot knob to a value tree to
 * test stored ids, undoable reset, published depth, enabling and mouse buttons. A last test checks
 * the dice button's right-click flag.
 */
#include "EditorHostFixture.h"
#include "plugin/QoParamAttacher.h"
#include "widgets/controls/QoModulatableKnob.h"
#include "widgets/controls/RndButton.h"

#include <gtest/gtest.h>

namespace
{
// One layout row: the inputs, then the expected bounds, with an empty rectangle for a slot the
// knob doesn't have.
struct LayoutCase
{
    const char* name;
    int w, h;
    bool big;
    int placement;
    float ratio;
    int slots;
    juce::Rectangle<int> main, slot1, slot2;
};
} // namespace

TEST (ModulatableKnob, layoutsPlaceTheKnobAndItsSlots)
{
    // In "below", the 58-pixel knob is inset by one pixel, with 19-pixel slots under it at x 8 and
    // 33. In "tiny", every rectangle is expected to collapse to zero size.
    const LayoutCase cases[] = {
        { "below", 60, 80, false, 0, 0.25f, 2, { 1, 1, 58, 58 }, { 8, 60, 19, 19 }, { 33, 60, 19, 19 } },
        { "one below", 60, 80, false, 0, 0.25f, 1, { 1, 1, 58, 58 }, { 8, 60, 19, 19 }, {} },
        { "right", 80, 60, false, 1, 0.25f, 2, { 1, 1, 58, 58 }, { 60, 8, 19, 19 }, { 60, 33, 19, 19 } },
        { "tiny", 2, 2, false, 0, 0.25f, 2, { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 } },
        { "big one", 100, 40, true, 0, 0.25f, 1, { 0, 0, 54, 40 }, { 57, 0, 43, 40 }, {} },
        { "big below", 120, 90, true, 0, 0.25f, 2, { 0, 0, 120, 48 }, { 15, 53, 37, 37 }, { 67, 53, 37, 37 } },
        { "big right", 120, 41, true, 1, 0.9f, 2, { 0, 0, 45, 41 }, { 48, 3, 35, 35 }, { 83, 3, 35, 35 } },
    };
    for (const auto& c : cases)
    {
        QoModulatableKnob knob (c.slots);
        knob.bigSlotLayout = c.big;
        knob.modKnobPlacement = c.placement;
        knob.modKnobRatio = c.ratio;
        // The settings go in before setSize because the layout is checked after the resize that
        // setSize triggers.
        knob.setSize (c.w, c.h);
        EXPECT_EQ (knob.knob.getBounds(), c.main) << c.name;
        EXPECT_EQ (knob.modKnobs[0].getBounds(), c.slot1) << c.name;
        EXPECT_EQ (knob.modKnobs[1].getBounds(), c.slot2) << c.name;
        // The dial is two pixels narrower than its slot and never goes below zero.
        EXPECT_EQ (knob.modKnobs[0].getDial().getWidth(), juce::jmax (c.slot1.getWidth() - 2, 0)) << c.name;
    }
}

TEST (ModulatableKnob, panSnapHoldsOnlyInsideItsWindow)
{
    FxKnob pan;
    pan.snapToCentre = true;
    pan.centreValue = 0.0;
    pan.snapRangeLow = -0.01;
    pan.snapRangeHigh = 0.01;
    // The window is closed below and open above: 0.005 and -0.01 snap to 0, while 0.01 and -0.011
    // pass unchanged.
    const std::pair<double, double> cases[] = {
        { 0.005, 0.0 }, { -0.01, 0.0 }, { 0.01, 0.01 }, { -0.011, -0.011 }, { 0.3, 0.3 }
    };
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ (pan.snapValue (in, juce::Slider::absoluteDrag), out) << in;

    // With snapping off, a value inside the window passes through.
    pan.snapToCentre = false;
    EXPECT_DOUBLE_EQ (pan.snapValue (0.005, juce::Slider::absoluteDrag), 0.005);
}

namespace
{
// undo is declared first, so it outlives the attacher that points to it.
struct BoundKnob : ::testing::Test
{
    BoundKnob()
    {
        attacher.paramUndoManager = &undo;
        host.addAndMakeVisible (knob);
        knob.setBounds (0, 0, 60, 80);
        knob.prepareParams (tree, attacher, "M_B0_c", 0.2f, { 0.0, 1.0 }, "M_B0_m");
    }

    juce::UndoManager undo;
    QoParamAttacher attacher;
    juce::ValueTree tree { "unit" };
    FakeEditorHost host;
    QoModulatableKnob knob { 2 };
};

// The five zeros are pressure, orientation, rotation and both tilts; the event counts as one
// click, already dragged.
juce::MouseEvent pointerEvent (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods,
                               juce::Point<float> downAt)
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             at,
             mods,
             0,
             0,
             0,
             0,
             0,
             &c,
             &c,
             juce::Time::getCurrentTime(),
             downAt,
             juce::Time::getCurrentTime(),
             1,
             true };
}
} // namespace

TEST_F (BoundKnob, valuesReachTheTreeUnderTheirIds)
{
    EXPECT_DOUBLE_EQ ((double) tree["M_B0_c0"], (double) 0.2f);
    // Index 2 writes source 5 into M_B0_m1 and onto slot 0's dial, index 1 writes a depth into
    // M_B0_m2, and indices 4 and 3 fill m3 and m4 the same way.
    knob.setKnobVal (2, 5.0f);
    EXPECT_EQ ((int) tree["M_B0_m1"], 5) << "slots use the separate head";
    EXPECT_EQ (knob.modKnobs[0].getDial().getProperties()["modsrc"].toString(), "5");
    knob.setKnobVal (1, 0.25f);
    EXPECT_DOUBLE_EQ ((double) tree["M_B0_m2"], 0.25);
    knob.setKnobVal (4, 3.0f);
    knob.setKnobVal (3, -0.5f);
    EXPECT_EQ ((int) tree["M_B0_m3"], 3);
    EXPECT_DOUBLE_EQ ((double) tree["M_B0_m4"], -0.5);

    const auto before = tree.createCopy();
    // With two slots, only indices 1 to 4 write anything.
    for (int index : { 7, 5, 6, -1 })
        knob.setKnobVal (index, 1.0f);
    EXPECT_TRUE (tree.isEquivalentTo (before)) << "indices beyond the active slots do nothing";

    std::array<double, 4> state {};
    knob.getModKnobState (state);
    EXPECT_EQ (state, (std::array<double, 4> { 5.0, 0.25, 3.0, -0.5 }));
}

TEST_F (BoundKnob, initKnobUnitResetsEverythingUndoably)
{
    knob.setKnobVal (2, 4.0f);
    knob.setKnobVal (1, 0.75f);
    // A fresh transaction makes the reset a single undo step, so one undo restores both slot
    // values.
    undo.beginNewTransaction();
    knob.initKnobUnit (0.5f);
    EXPECT_DOUBLE_EQ ((double) tree["M_B0_c0"], 0.5);
    for (const char* id : { "M_B0_m1", "M_B0_m2", "M_B0_m3", "M_B0_m4" })
        EXPECT_DOUBLE_EQ ((double) tree[id], 0.0) << id;
    undo.undo();
    EXPECT_EQ ((int) tree["M_B0_m1"], 4);
    EXPECT_DOUBLE_EQ ((double) tree["M_B0_m2"], 0.75);
}

TEST_F (BoundKnob, slotDepthIsPublishedShapedAndZeroStaysZero)
{
    knob.setKnobVal (2, 1.0f);
    knob.setKnobVal (1, 0.0f);
    // Mod1 carries slot 0's depth onto the main knob: zero stays exactly zero and the sign is
    // kept.
    EXPECT_DOUBLE_EQ ((double) knob.knob.getProperties()["Mod1"], 0.0);
    knob.setKnobVal (1, -1.0f);
    EXPECT_LT ((double) knob.knob.getProperties()["Mod1"], 0.0);
    knob.setKnobVal (1, 1.0f);
    EXPECT_GT ((double) knob.knob.getProperties()["Mod1"], 0.0);
}

TEST_F (BoundKnob, disablingTheKnobDisablesItsSlotsAndClicks)
{
    // Disabling reaches both slots and stops the main knob taking clicks on itself.
    knob.setEnabled (false);
    EXPECT_FALSE (knob.modKnobs[0].isEnabled());
    EXPECT_FALSE (knob.modKnobs[1].isEnabled());
    bool self = true, children = true;
    knob.knob.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    knob.setEnabled (true);
    EXPECT_TRUE (knob.modKnobs[1].isEnabled());
    knob.knob.getInterceptsMouseClicks (self, children);
    EXPECT_TRUE (self);
}

TEST_F (BoundKnob, theRightButtonNeverDragsAValue)
{
    auto& slider = knob.knob;
    const double start = slider.getValue();
    // A drag 27 pixels up from the centre; the release carries no button.
    const juce::Point<float> down { 29.0f, 29.0f }, up { 29.0f, 2.0f };
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    slider.mouseDown (pointerEvent (slider, down, right, down));
    slider.mouseDrag (pointerEvent (slider, up, right, down));
    slider.mouseUp (pointerEvent (slider, up, {}, down));
    EXPECT_DOUBLE_EQ (slider.getValue(), start);

    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    slider.mouseDown (pointerEvent (slider, down, left, down));
    slider.mouseDrag (pointerEvent (slider, up, left, down));
    slider.mouseUp (pointerEvent (slider, up, {}, down));
    EXPECT_GT (slider.getValue(), start) << "a left drag upwards raises the value";
}

TEST (RndButton, theFlagTellsWhichButtonRanTheHandler)
{
    RndButton dice;
    std::vector<int> seen;
    // rightClicked is read inside the handler, so {1, 0} shows that the right press and then the
    // left press each set it.
    dice.onClick = [&] { seen.push_back (dice.rightClicked); };
    const juce::Point<float> at { 2.0f, 2.0f };
    dice.setSize (10, 10);
    dice.setVisible (true);
    for (auto mods : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::leftButtonModifier })
    {
        juce::Component& asComponent = dice; // the button's handlers are protected
        asComponent.mouseDown (pointerEvent (dice, at, juce::ModifierKeys (mods), at));
        asComponent.mouseUp (pointerEvent (dice, at, juce::ModifierKeys (mods), at));
    }
    EXPECT_EQ (seen, (std::vector<int> { 1, 0 }));
}
