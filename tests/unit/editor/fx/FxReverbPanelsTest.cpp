#include "panels/fx/FX_ModVerbPnl.h"
#include "panels/fx/FX_ReverbPnl.h"
#include "panels/fx/FX_TremVerbPnl.h"
#include "unit/editor/fx/FxRackRig.h"

#include <gtest/gtest.h>

namespace
{
constexpr FxId reverb = 31, modVerb = 32, tremVerb = 33;

template <typename Panel>
Panel* open (FxRackRig& rig, FxId id)
{
    rig.load ("FX:10 " + juce::String ((id + 1) * 10));
    EXPECT_TRUE (rig.awaitRack()) << id;
    return rig.panel<Panel> (id);
}

// The panel's own layout at a fixed size, whatever the rack's row height.
template <typename Panel>
juce::Rectangle<int> layOut (Panel& panel, int width, int height)
{
    panel.setSize (width, height);
    panel.resized();
    return panel.getBodyArea();
}
} // namespace

// The reverb's section at one size: the two boxes on top, the decay and ducking
// controls inside them, and two rows of three knobs, the first row's captions a gap
// above their knobs and the second row's directly on them.
TEST (FxReverbPanels, reverbLaysOutItsSection)
{
    FxRackRig rig;
    auto* panel = open<FX_ReverbPnl> (rig, reverb);
    ASSERT_NE (panel, nullptr);
    const auto body = layOut (*panel, 300, 200);
    const auto origin = body.getPosition();

    struct Case
    {
        const char* what;
        juce::Component* component;
        juce::Rectangle<int> expected; // relative to the body
    };
    const Case cases[] {
        { "PreDelay caption", panel->getCaption ("c0"), { 13, 57, 76, 17 } },
        { "PreDelay knob", panel->getControl ("c0"), { 13, 75, 76, 49 } },
        { "Gain knob", panel->getControl ("e0"), { 185, 75, 76, 49 } },
        { "HP caption", panel->getCaption ("f0"), { 13, 127, 76, 18 } },
        { "Mix knob", panel->getControl ("h0"), { 185, 145, 76, 49 } },
        { "Decay caption", panel->getCaption ("i0"), { 7, 10, 87, 18 } },
        { "decay slider", panel->getControl ("i0"), { 7, 30, 87, 18 } },
        { "decay slots", &panel->getDecaySlots(), { 95, 10, 24, 38 } },
        { "Duck", const_cast<juce::Label*> (&panel->getDuckLabel()), { 126, 11, 23, 36 } },
        { "Sens caption", panel->getCaption ("k0"), { 152, 11, 53, 14 } },
        { "Sens box", panel->getControl ("k0"), { 152, 27, 53, 20 } },
        { "Rel box", panel->getControl ("l0"), { 212, 27, 53, 20 } },
    };
    ASSERT_EQ (body.getHeight(), 200);
    ASSERT_EQ (body.getWidth(), 275);
    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds() - origin, c.expected) << c.what;
}

// The modulated and tremolo reverbs: the section in the left part, a column behind a
// separator on the right whose knobs line up with the section's rows: the rate captions
// at the first row's y with the second row's caption height, the rate knobs where the
// PreDelay knob starts, the depth knobs on the second row.
TEST (FxReverbPanels, sideColumnsLineUpWithTheKnobRows)
{
    FxRackRig rig;
    for (const auto id : { modVerb, tremVerb })
    {
        auto* panel = open<FX_ReverbPanelBase> (rig, id);
        ASSERT_NE (panel, nullptr) << id;
        layOut (*panel, 420, 200);
        const auto preDelayCaption = panel->getCaption ("c0")->getBounds(), preDelay = panel->getControl ("c0")->getBounds();
        const auto hpCaption = panel->getCaption ("f0")->getBounds(), hp = panel->getControl ("f0")->getBounds();
        const auto rateCaption = panel->getCaption ("n0")->getBounds(), rate = panel->getControl ("n0")->getBounds();
        const auto depthCaption = panel->getCaption ("o0")->getBounds(), depth = panel->getControl ("o0")->getBounds();

        EXPECT_EQ (rateCaption.getY(), preDelayCaption.getY()) << id;
        EXPECT_EQ (rateCaption.getHeight(), hpCaption.getHeight()) << id;
        EXPECT_EQ (rate.getY(), preDelay.getY()) << id;
        EXPECT_EQ (rate.getHeight(), hp.getHeight()) << id;
        EXPECT_EQ (depthCaption.getY(), hpCaption.getY()) << id;
        EXPECT_EQ (depth.getY(), hp.getY()) << id;
        EXPECT_EQ (rate.getWidth(), hp.getWidth()) << id;
        EXPECT_GT (rate.getX(), panel->getControl ("h0")->getRight()) << id;
        // Row 1's captions keep a gap above their knobs, row 2's sit on them.
        EXPECT_GT (preDelay.getY(), preDelayCaption.getBottom()) << id;
        EXPECT_EQ (hp.getY(), hpCaption.getBottom()) << id;
        // Three boxes: decay, ducking and the column's.
        EXPECT_EQ (panel->getBoxes().toString().retainCharacters ("z").length(), 3) << id;
    }
}

// The tremolo's sync: off shows the free rate knob, on shows the division knob (in the
// same place) and the clock type; the division knob shows its stored value's division,
// limited to the list, with the clock type's suffix once the selector has taken the type.
TEST (FxReverbPanels, tremoloSyncSwapsTheRateKnob)
{
    FxRackRig rig;
    auto* panel = open<FX_TremVerbPnl> (rig, tremVerb);
    ASSERT_NE (panel, nullptr);
    auto unit = rig.unitTree ("F_H2_");
    auto& rate = *panel->getControl ("n0");
    auto& division = *panel->getControl ("p0");
    auto& divisionKnob = *panel->getValueSlider ("p0");
    EXPECT_TRUE (rate.isVisible());
    EXPECT_FALSE (division.isVisible());
    EXPECT_FALSE (panel->getClockType().isVisible());
    EXPECT_EQ (rate.getBounds(), division.getBounds());

    panel->getSyncToggle().triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) unit.getProperty ("F_H2_q0") == 1 && division.isVisible(); })) << "the click swaps the rate knobs";
    EXPECT_EQ ((int) unit.getProperty ("F_H2_q0"), 1);
    EXPECT_FALSE (rate.isVisible());
    EXPECT_TRUE (division.isVisible());
    EXPECT_TRUE (panel->getClockType().isVisible());

    struct Case
    {
        double value;
        const char* expected;
    };
    for (const auto& c : { Case { 0, "4/1" }, Case { 4, "1/4" }, Case { 7, "1/32" }, Case { 8, "1/64" }, Case { 12, "1/64" }, Case { -3, "4/1" } })
    {
        unit.setProperty ("F_H2_p0", c.value, nullptr);
        EXPECT_EQ (divisionKnob.getTextFromValue (divisionKnob.getValue()), c.expected) << c.value;
    }

    unit.setProperty ("F_H2_p0", 4.0, nullptr);
    panel->getClockType().getButton (1).triggerClick();
    pumpUntil ([&] { return divisionKnob.getTextFromValue (4.0) == "1/4T"; });
    EXPECT_EQ (divisionKnob.getTextFromValue (4.0), "1/4T");
    unit.setProperty ("F_H2_r0", 2.0, nullptr);
    pumpUntil ([&] { return divisionKnob.getTextFromValue (4.0) == "1/4D"; });
    EXPECT_EQ (divisionKnob.getTextFromValue (4.0), "1/4D");

    // Power does not change which rate knob shows; undo of the sync click brings the free one back.
    panel->powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_TRUE (division.isVisible());
    EXPECT_FALSE (panel->getSyncToggle().isEnabled());
    panel->powerButton.setToggleState (true, juce::sendNotificationSync);
    unit.setProperty ("F_H2_q0", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return rate.isVisible() && ! division.isVisible(); }));
    EXPECT_TRUE (rate.isVisible());
    EXPECT_FALSE (division.isVisible());
}

// The two-way selectors: a click writes the index, a stored value lights its button
// (the nearer end when out of range), and the tremolo's reads "Pre" / "Post".
TEST (FxReverbPanels, positionSelectorsFollowTheirKey)
{
    FxRackRig rig;
    rig.tree().appendChild (juce::ValueTree ("F_H1_"), nullptr);
    rig.unitTree ("F_H1_").setProperty ("F_H1_m0", 5, nullptr);
    auto* mod = open<FX_ModVerbPnl> (rig, modVerb);
    ASSERT_NE (mod, nullptr);
    auto& selector = mod->getModPosition();
    EXPECT_EQ (selector.getButton (0).getButtonText(), "Input");
    EXPECT_TRUE (selector.getButton (1).getToggleState());

    auto unit = rig.unitTree ("F_H1_");
    selector.getButton (0).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) unit.getProperty ("F_H1_m0") == 0; })) << "the click writes the index";
    EXPECT_EQ ((int) unit.getProperty ("F_H1_m0"), 0);
    unit.setProperty ("F_H1_m0", 1.0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return selector.getButton (1).getToggleState() && ! selector.getButton (0).getToggleState(); }));
    EXPECT_TRUE (selector.getButton (1).getToggleState());
    EXPECT_FALSE (selector.getButton (0).getToggleState());

    auto* trem = open<FX_TremVerbPnl> (rig, tremVerb);
    ASSERT_NE (trem, nullptr);
    EXPECT_EQ (trem->getPrePost().getButton (0).getButtonText(), "Pre");
    EXPECT_EQ (trem->getPrePost().getButton (1).getButtonText(), "Post");
    EXPECT_EQ (trem->getPrePost().getButton (1).getTooltip(), "Tremolo effect will be applied into pre or post reverb process");
    EXPECT_TRUE (trem->getPrePost().getButton (0).getToggleState());
}

// The decay: a slider on "i0" without a value text, its two modulation slots on "i1" to
// "i4"; with the power off the slots and the duck icon are disabled, the boxes stay.
TEST (FxReverbPanels, decayCarriesItsSlots)
{
    FxRackRig rig;
    auto* panel = open<FX_ReverbPnl> (rig, reverb);
    ASSERT_NE (panel, nullptr);
    auto unit = rig.unitTree ("F_H0_");
    auto& decay = dynamic_cast<juce::Slider&> (*panel->getControl ("i0"));
    EXPECT_DOUBLE_EQ (decay.getValue(), (double) 0.35f);
    EXPECT_FALSE ((bool) decay.textFromValueFunction);

    unit.setProperty ("F_H0_i3", 4, nullptr);
    unit.setProperty ("F_H0_i4", -0.5, nullptr);
    EXPECT_EQ (panel->getDecaySlots().getSlot (1).getModSrcVal(), 4.0);
    EXPECT_EQ (panel->getDecaySlots().getSlot (1).getModDepVal(), -0.5);

    const auto boxes = panel->getBoxes().getBounds();
    panel->powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (panel->getDecaySlots().isEnabled());
    EXPECT_FALSE (panel->getDuckLabel().isEnabled());
    EXPECT_EQ (panel->getBoxes().getBounds(), boxes);
}
