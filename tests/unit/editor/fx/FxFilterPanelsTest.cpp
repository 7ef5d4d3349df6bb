/*
 * Tests the biquad and ladder filter panels inside a rack rig: the layout of a 300 by 200 body,
 * the binding and initialisation order, the value texts, how the type buttons, power switch and
 * display handle write the unit's tree, and preset handling. FilterPanelRig loads one unit alone,
 * waits for the rack, and reads and writes that unit's properties through its key prefix. lit()
 * reports which type buttons are toggled on, so a test can wait for the buttons to catch up with a
 * tree change. Tree changes reach the panel through the message loop, so most checks pump it until
 * the expected state appears instead of asserting at once.
 */
#include "panels/fx/FX_BiquadPnl.h"
#include "panels/fx/FX_LadderPnl.h"
#include "unit/editor/fx/FxPanelChecks.h"

#include <gtest/gtest.h>

using namespace FxPanelChecks;

namespace
{
// The id also builds the load string as (id + 1) * 10, so the biquad loads with 160, as the
// explicit "FX:10 160" further down does.
constexpr FxId biquad = 15, ladder = 16;

// Returns the toggled indices joined by commas, or an empty string if none is on. Comparing
// against a single index such as "6" therefore also checks that no other button is lit.
juce::String lit (FxFilterModeButton& selector)
{
    juce::StringArray on;
    for (int i = 0; i < selector.getNumButtons(); ++i)
        if (selector.getButton (i).getToggleState())
            on.add (juce::String (i));
    return on.joinIntoString (",");
}

struct FilterPanelRig
{
    // Any id other than biquad gets the ladder's prefix. The rack wait uses EXPECT rather than
    // ASSERT because a fatal assertion cannot end a constructor, so the panel may still be null
    // and each test checks it.
    explicit FilterPanelRig (FxId id) : head (id == biquad ? "F_D0_" : "F_D1_")
    {
        panel = dynamic_cast<FX_FilterUnitPanel*> (loadAlone (rig, id));
        EXPECT_TRUE (rig.awaitRack()) << id;
    }

    // The unit's tree is looked up again on every call rather than held.
    juce::ValueTree unit() { return rig.unitTree (head); }
    // Keys are short suffixes: with the biquad's prefix, "c0" becomes "F_D0_c0".
    void set (const char* key, juce::var value) { unit().setProperty (head + key, value, nullptr); }
    double get (const char* key) { return (double) unit().getProperty (head + key); }

    FxRackRig rig;
    juce::String head;
    FX_FilterUnitPanel* panel = nullptr;
};
} // namespace

// With a body of 300 by 200 the display, the type row (beside the Smooth box on the
// ladder) and the three captioned knobs sit where the layout puts them.
TEST (FxFilterPanels, layOutTheBodyExample)
{
    struct Case
    {
        FxId id;
        // The empty key selects the display itself, not a control from the panel's table.
        const char* key; // "" for the display, "f0" the type row
        juce::Rectangle<int> control, caption;
    };
    const Case cases[] {
        { biquad, "", { 7, 7, 286, 73 }, {} },
        { biquad, "f0", { 10, 88, 280, 24 }, {} },
        { biquad, "c0", { 7, 143, 89, 50 }, { 7, 124, 89, 18 } },
        { biquad, "d0", { 105, 143, 89, 50 }, { 105, 124, 89, 18 } },
        { biquad, "e0", { 203, 143, 89, 50 }, { 203, 124, 89, 18 } },
        { ladder, "", { 7, 7, 286, 73 }, {} },
        { ladder, "f0", { 10, 88, 168, 24 }, {} },
        { ladder, "h0", { 191, 98, 97, 12 }, { 191, 90, 97, 7 } },
        { ladder, "c0", { 7, 143, 89, 50 }, { 7, 124, 89, 18 } },
        { ladder, "e0", { 203, 143, 89, 50 }, { 203, 124, 89, 18 } },
    };
    for (const auto id : { biquad, ladder })
    {
        FilterPanelRig r (id);
        ASSERT_NE (r.panel, nullptr) << id;
        fitBody (*r.panel, 300, 200);
        for (const auto& c : cases)
        {
            // One table serves both units, so rows for the other id are skipped.
            if (c.id != id)
                continue;
            const auto* control = juce::String (c.key).isEmpty() ? &r.panel->getDisplay() : r.panel->getControl (c.key);
            EXPECT_EQ (inBody (*r.panel, *control), c.control) << id << " " << c.key;
            if (! c.caption.isEmpty())
            {
                EXPECT_EQ (inBody (*r.panel, *r.panel->getCaption (c.key)), c.caption) << id << " " << c.key;
            }
        }
        // The boxes behind the display and the type band: (6, 6, 288, 75) and (6, 84, 288, 32).
        const auto origin = r.panel->getBodyArea().getPosition().toFloat();
        // The path covers both boxes at once: its top is 6 and its bottom is 84 + 32 = 116, giving
        // a height of 110.
        EXPECT_EQ (r.panel->getBoxesPath().getBounds() - origin, juce::Rectangle<float> (6.0f, 6.0f, 288.0f, 110.0f)) << id;

        // Minimised, only the header is laid out again.
        const auto display = r.panel->getDisplay().getBounds();
        // Widening a minimised panel must leave the display where it was, which shows the body was
        // not laid out again.
        r.panel->setMinimised (true);
        r.panel->setSize (r.panel->getWidth() + 40, 200);
        EXPECT_EQ (r.panel->getDisplay().getBounds(), display) << id;
    }
}

TEST (FxFilterPanels, bindAnEmptyTreeAndInitialiseInOrder)
{
    bindsAndInitialises (biquad, { "0", "a0", "z0", "f0", "c0", "c1", "c2", "c3", "c4", "d0", "d1", "d2", "d3", "d4", "e0", "e1", "e2", "e3", "e4" });
    bindsAndInitialises (ladder, { "0", "a0", "z0", "f0", "h0", "c0", "c1", "c2", "c3", "c4", "d0", "d1", "d2", "d3", "d4", "e0", "e1", "e2", "e3", "e4" });
}

TEST (FxFilterPanels, showTheirValueTexts)
{
    showsValueTexts ({
        { biquad, "c0", 0.0, "20 Hz" },  { biquad, "c0", 0.5, "664.1 Hz" }, { biquad, "c0", 1.0, "22 kHz" },   { biquad, "d0", 0.0, "0.1" },
        { biquad, "d0", 0.25, "0.28" },  { biquad, "d0", 0.5, "0.9" },      { biquad, "d0", 0.75, "2.99" },    { biquad, "d0", 1.0, "10" },
        { biquad, "e0", 0.0, "-12 dB" }, { biquad, "e0", 0.5, "0 dB" },     { biquad, "e0", 0.5001, "+0 dB" }, { biquad, "e0", 0.75, "+6 dB" },
        { biquad, "e0", 1.0, "+12 dB" }, { ladder, "c0", 1.0, "22 kHz" },   { ladder, "d0", 0.0, "0" },        { ladder, "d0", 0.3, "30" },
        { ladder, "d0", 1.0, "100" },    { ladder, "e0", 0.555, "56" },     { ladder, "h0", 0.0, "0%" },       { ladder, "h0", 0.3f, "30%" },
        { ladder, "h0", 1.0, "100%" },
    });
}

// Gain acts on the shelf and bell types only: its caption and knob follow the type,
// however it changed, and stay disabled while the unit is off; the handle's height sets
// Q or Gain accordingly, as an undoable knob turn.
TEST (FxFilterPanels, biquadGainFollowsTheTypeAndThePower)
{
    FilterPanelRig r (biquad);
    auto& p = *r.panel;
    auto* gain = p.getControl ("e0");
    ASSERT_TRUE (p.getControl ("d0")->isEnabled());
    EXPECT_FALSE (gain->isEnabled());
    EXPECT_FALSE (p.getCaption ("e0")->isEnabled());

    // The type is still 0, so the height goes to Q (d0) and Gain keeps its default of 0.5.
    p.getDisplay().onHandleMoved (0.25f, 0.8f);
    EXPECT_FLOAT_EQ ((float) r.get ("c0"), 0.25f);
    EXPECT_FLOAT_EQ ((float) r.get ("d0"), 0.8f);
    EXPECT_EQ (r.get ("e0"), 0.5);

    auto& undo = *r.rig.rig.processor.getParamAttacher().paramUndoManager;
    // Opening a new transaction before each edit makes the type change and the handle move
    // separate undo steps, which the two undo calls below revert one at a time.
    undo.beginNewTransaction();
    click (p.getModeButton().getButton (5));
    EXPECT_EQ (r.get ("f0"), 5.0);
    EXPECT_TRUE (pumpUntil ([&] { return gain->isEnabled() && p.getCaption ("e0")->isEnabled(); }));
    undo.beginNewTransaction();
    // Under type 5 the height goes to Gain instead, so Q keeps the 0.8 set earlier.
    p.getDisplay().onHandleMoved (0.5f, 0.1f);
    EXPECT_FLOAT_EQ ((float) r.get ("e0"), 0.1f);
    EXPECT_FLOAT_EQ ((float) r.get ("d0"), 0.8f);

    undo.undo(); // the handle's gain
    undo.undo(); // the type
    EXPECT_EQ (r.get ("f0"), 0.0);
    EXPECT_EQ (r.get ("e0"), 0.5);
    EXPECT_TRUE (pumpUntil ([&] { return lit (p.getModeButton()) == "0" && ! gain->isEnabled(); }));

    // Setting a0 to 0 switches the unit off.
    r.set ("a0", 0);
    EXPECT_TRUE (pumpUntil ([&] { return ! p.getControl ("c0")->isEnabled(); }));
    EXPECT_FALSE (p.getModeButton().isEnabled());
    EXPECT_FALSE (p.getCaption ("d0")->isEnabled());
    EXPECT_FALSE (p.getDisplay().isVisible());
    // The button lights even while the unit is off, but Gain must stay disabled until power
    // returns.
    r.set ("f0", 6);
    EXPECT_TRUE (pumpUntil ([&] { return lit (p.getModeButton()) == "6"; }));
    EXPECT_FALSE (gain->isEnabled()) << "a type change while off leaves Gain off";
    r.set ("a0", 1);
    EXPECT_TRUE (pumpUntil ([&] { return gain->isEnabled() && p.getDisplay().isVisible(); }));
}

// A stored type beyond the buttons lights the last one, as binding does, both when the
// panel binds it and when it arrives while the last type is already chosen (the bound
// slider keeps such a value as it is).
TEST (FxFilterPanels, aTypeBeyondTheButtonsLightsTheLast)
{
    struct Case
    {
        FxId id;
        double stored;
        const char* lastLit;
    };
    // Both stored types lie past the last button: 9 against the biquad's last index 6, and 5
    // against the ladder's last index 2.
    for (const auto& c : { Case { biquad, 9.0, "6" }, Case { ladder, 5.0, "2" } })
    {
        FxRackRig rig;
        const auto head = c.id == biquad ? "F_D0_" : "F_D1_";
        // The property is in the tree before the load, so the panel meets the out-of-range type
        // while binding.
        juce::ValueTree unit (head);
        unit.setProperty (juce::String (head) + "f0", c.stored, nullptr);
        rig.tree().appendChild (unit, nullptr);
        rig.load ("FX:10 " + juce::String ((c.id + 1) * 10));
        auto* panel = rig.panel<FX_FilterUnitPanel> (c.id);
        ASSERT_NE (panel, nullptr);
        EXPECT_EQ (lit (panel->getModeButton()), c.lastLit) << c.id;

        // Writing the same value again should change nothing, so a fixed pump of 50 ms is enough
        // here instead of waiting on a condition.
        rig.unitTree (head).setProperty (juce::String (head) + "f0", c.stored, nullptr);
        pump (50);
        EXPECT_EQ (lit (panel->getModeButton()), c.lastLit) << c.id;
        EXPECT_EQ (panel->getModeButton().getCurWaveformIndex(), juce::String (c.lastLit).getIntValue()) << c.id;
    }

    FxRackRig rig;
    rig.load ("FX:10 160");
    auto* panel = rig.panel<FX_BiquadPnl> (biquad);
    ASSERT_TRUE (rig.awaitRack());
    // First select the last type directly, so that the out-of-range value then arrives while it is
    // already chosen.
    rig.unitTree ("F_D0_").setProperty ("F_D0_f0", 6, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return lit (panel->getModeButton()) == "6" && panel->getControl ("e0")->isEnabled(); })) << "the last type is chosen";
    // Going from 6 to 9 must keep type 6 lit and Gain enabled.
    rig.unitTree ("F_D0_").setProperty ("F_D0_f0", 9, nullptr);
    pump (50);
    EXPECT_EQ (lit (panel->getModeButton()), "6");
    EXPECT_TRUE (panel->getControl ("e0")->isEnabled());
}

// The ladder's handle height is always the resonance; off, every control and the Smooth
// box are disabled and the display hidden.
TEST (FxFilterPanels, ladderHandleAndPower)
{
    FilterPanelRig r (ladder);
    auto& p = *r.panel;
    // Types 0 and 2 cover the first and last ladder types. For each, the height should land in d0,
    // giving 0.3 and 0.5.
    for (int type : { 0, 2 })
    {
        r.set ("f0", type);
        ASSERT_TRUE (pumpUntil ([&] { return lit (p.getModeButton()) == juce::String (type); })) << type;
        p.getDisplay().onHandleMoved (0.6f, 0.3f + 0.1f * (float) type);
        EXPECT_FLOAT_EQ ((float) r.get ("c0"), 0.6f) << type;
        EXPECT_FLOAT_EQ ((float) r.get ("d0"), 0.3f + 0.1f * (float) type) << type;
    }
    // No handle move on the ladder touches e0, which keeps its default of 0.
    EXPECT_EQ (r.get ("e0"), 0.0);

    r.set ("a0", 0);
    EXPECT_TRUE (pumpUntil ([&] { return ! p.getControl ("h0")->isEnabled(); }));
    for (const auto* key : { "c0", "d0", "e0", "h0" })
    {
        EXPECT_FALSE (p.getControl (key)->isEnabled()) << key;
        EXPECT_FALSE (p.getCaption (key)->isEnabled()) << key;
    }
    EXPECT_FALSE (p.getModeButton().isEnabled());
    EXPECT_FALSE (p.getDisplay().isVisible());
    // The sequencer target is disabled along with the controls.
    EXPECT_FALSE (p.ctrlSeqTarget.isEnabled());
}

TEST (FxFilterPanels, presetsKeepPowerMinimiseLaneAndSlots)
{
    // Each unit is checked with one of its own controls and a value to store in the preset.
    presetKeepsHeaderLaneAndSlots (biquad, "d0", 0.7);
    presetKeepsHeaderLaneAndSlots (ladder, "h0", 0.9);
}
