/*
 * Tests the tape stop, reverse and repeat panels, which share FX_TimeFxPanel, through a rig that
 * loads one panel alone into a rack and reads and writes its unit's tree under the panel's key
 * prefix. The tests check the body layout at a fixed size, which keys get bound, the value texts,
 * how sync swaps the free time knob for the division knob, how a lane takes the trigger over,
 * power enabling, the trigger icons and tooltips, and presets. The shared checks come from
 * FxPanelChecks.
 */
#include "panels/fx/FX_RepeatPnl.h"
#include "panels/fx/FX_TapeStopPnl.h"
#include "unit/editor/fx/FxPanelChecks.h"

#include <gtest/gtest.h>

using namespace FxPanelChecks;

namespace
{
constexpr FxId tapeStop = 38, reverse = 39, repeat = 40;

// One loaded time panel together with its rack and key prefix; each test builds a fresh one per
// kind, so no state is carried between kinds.
struct TimePanelRig
{
    // The head is read only when the cast succeeds, so a panel of another class leaves panel null
    // and head empty. A failed wait for the rack is reported with the id but does not stop
    // construction.
    explicit TimePanelRig (FxId id)
    {
        panel = dynamic_cast<FX_TimeFxPanel*> (loadAlone (rig, id));
        if (panel != nullptr)
            head = panel->getHead();
        EXPECT_TRUE (rig.awaitRack()) << id;
    }

    // Looks the unit's tree up by the head on each call, so it reflects what the rack holds at
    // that moment.
    juce::ValueTree unit() { return rig.unitTree (head); }
    // Prefixes the key with the head: on the repeat, "c1" becomes "F_J2_c1". With no undo manager
    // the write cannot be undone, but listeners still hear it as they would a load or an undo.
    void set (const char* key, juce::var value) { unit().setProperty (head + key, value, nullptr); }
    // Gives the text for the slider's current value, not for a value passed in; the key must name
    // a control that has a value slider.
    juce::String shown (const char* key)
    {
        auto* slider = panel->getValueSlider (key);
        return slider->getTextFromValue (slider->getValue());
    }

    FxRackRig rig;
    juce::String head;
    FX_TimeFxPanel* panel = nullptr;
};
} // namespace

// With a body of 1000 by 1000 the trigger band, the sync row (with the cut-offs on the
// repeat) and the knob row sit where the layout puts them; the synced time knob takes the
// free one's place and the takeover text lies inside the trigger's box.
TEST (FxTimePanels, layOutTheBodyExample)
{
    // A key of "slots" stands for the trigger's slots. An empty caption rectangle means the
    // caption is not checked.
    struct Case
    {
        FxId id;
        const char* key; // "slots" for the trigger's slots
        juce::Rectangle<int> control, caption;
    };
    // Rectangles are in body coordinates for a 1000 by 1000 body. "d0" expects the same rectangle
    // as "c0" because the synced knob sits in the free knob's place.
    const Case cases[] {
        { tapeStop, "e0", { 82, 70, 563, 276 }, {} },
        { tapeStop, "slots", { 743, 43, 218, 330 }, {} },
        { tapeStop, "f0", { 60, 442, 264, 108 }, {} },
        { tapeStop, "g0", { 429, 442, 511, 108 }, {} },
        { tapeStop, "c0", { 41, 723, 918, 261 }, { 41, 622, 918, 93 } },
        { tapeStop, "d0", { 41, 723, 918, 261 }, {} },
        { repeat, "e0", { 97, 70, 680, 276 }, {} },
        { repeat, "slots", { 875, 43, 101, 330 }, {} },
        { repeat, "f0", { 29, 442, 92, 108 }, {} },
        { repeat, "g0", { 147, 442, 190, 108 }, {} },
        { repeat, "l0", { 495, 450, 174, 92 }, { 406, 450, 78, 92 } },
        { repeat, "k0", { 793, 450, 174, 92 }, { 704, 450, 78, 92 } },
        { repeat, "c0", { 14, 723, 224, 261 }, { 14, 622, 224, 101 } },
        { repeat, "d0", { 14, 723, 224, 261 }, {} },
        { repeat, "h0", { 263, 723, 224, 261 }, { 263, 622, 224, 101 } },
        { repeat, "i0", { 512, 723, 224, 261 }, { 512, 622, 224, 101 } },
        { repeat, "j0", { 761, 723, 224, 261 }, { 761, 622, 224, 101 } },
    };
    struct Boxes
    {
        FxId id;
        juce::Rectangle<float> all, trigger;
    };
    // Only the trigger box is used below, to hold the takeover text: on the tape stop it spans x
    // 12 to 715 and y 12 to 404.
    for (const auto& b : { Boxes { tapeStop, { 12, 12, 976, 568 }, { 12, 12, 703, 392 } }, Boxes { repeat, { 12, 12, 976, 568 }, { 12, 12, 850, 392 } } })
    {
        TimePanelRig r (b.id);
        ASSERT_NE (r.panel, nullptr) << b.id;
        auto& p = *r.panel;
        fitBody (p, 1000, 1000);
        for (const auto& c : cases)
        {
            if (c.id != b.id)
                continue;
            // The trigger's slots are looked up under the trigger's key "e0".
            const auto* control = juce::String (c.key) == "slots" ? p.getSlots ("e0") : p.getControl (c.key);
            EXPECT_EQ (inBody (p, *control), c.control) << b.id << " " << c.key;
            if (! c.caption.isEmpty())
            {
                EXPECT_EQ (inBody (p, *p.getCaption (c.key)), c.caption) << b.id << " " << c.key;
            }
        }
        // The takeover text path is in panel coordinates, so it is shifted by the body origin
        // before being compared with the trigger box.
        const auto origin = p.getBodyArea().getPosition().toFloat();
        const auto text = p.getTakeoverTextPath().getBounds() - origin;
        EXPECT_FALSE (text.isEmpty()) << b.id;
        EXPECT_TRUE (b.trigger.contains (text)) << b.id << " " << text.toString();
    }
}

// Checks the exact keys each kind binds on an empty tree, and their initial values, against a list
// built from a shared header.
TEST (FxTimePanels, bindAnEmptyTreeAndInitialiseInOrder)
{
    const juce::StringArray header { "0", "a0", "z0", "e0", "e1", "e2", "e3", "e4", "f0", "g0" };
    // Each knob letter adds five keys, so "c" gives "c0" to "c4". The keys are taken by value,
    // which leaves the header unchanged for later calls.
    auto withKnobs = [] (juce::StringArray keys, std::initializer_list<const char*> letters)
    {
        for (const auto* l : letters)
            for (const auto* digit : { "0", "1", "2", "3", "4" })
                keys.add (juce::String (l) + digit);
        return keys;
    };
    bindsAndInitialises (tapeStop, withKnobs (header, { "c", "d" }));
    // Reverse and repeat share the repeat's key list, including the cut-offs "k0" and "l0".
    auto repeatKeys = header;
    repeatKeys.addArray ({ "k0", "l0" });
    for (const auto id : { reverse, repeat })
        bindsAndInitialises (id, withKnobs (repeatKeys, { "c", "d", "h", "i", "j" }));

    // The synced time knob shows the free knob's slots: its own slot keys stay unbound.
    TimePanelRig r (repeat);
    EXPECT_FALSE (r.unit().hasProperty ("F_J2_d1"));
    // Writing the free knob's first slot key must reach the synced knob's first slot, which shows
    // that "d0" reads "c0"'s slots.
    r.set ("c1", 7);
    auto* synced = dynamic_cast<QoModulatableKnob*> (r.panel->getControl ("d0"));
    ASSERT_NE (synced, nullptr);
    EXPECT_EQ (synced->modKnobs[0].getModSrcVal(), 7.0);
}

// Each tuple is a kind, a key, a value and the text expected. Out-of-range divisions land on the
// end of the list (-1 gives 1/64 and 12 gives 1/1), and "h0" reads "x1.0" at exactly 0.5 but "x1"
// just above it.
TEST (FxTimePanels, showTheirValueTexts)
{
    showsValueTexts ({
        { tapeStop, "c0", 0.0, "5 ms" },   { tapeStop, "c0", 0.5, "735 ms" }, { tapeStop, "c0", 1.0, "4000 ms" }, { tapeStop, "d0", 4.0, "1/4" },
        { tapeStop, "d0", 0.0, "1/64" },   { tapeStop, "d0", -1.0, "1/64" },  { tapeStop, "d0", 9.0, "1/1" },     { repeat, "c0", 0.0, "5 ms" },
        { repeat, "c0", 0.4f, "126 ms" },  { repeat, "c0", 1.0, "1000 ms" },  { repeat, "h0", 0.0, "x0.25" },     { repeat, "h0", 0.5, "x1.0" },
        { repeat, "h0", 0.5001, "x1" },    { repeat, "h0", 0.4999, "x0.99" }, { repeat, "h0", 0.75, "x2.5" },     { repeat, "h0", 1.0, "x4" },
        { repeat, "i0", 0.0, "0" },        { repeat, "i0", 0.5, "100" },      { repeat, "i0", 1.0, "200" },       { repeat, "j0", 1.0, "100 %" },
        { repeat, "k0", 0.0, "50 Hz" },    { repeat, "k0", 1.0, "20 kHz" },   { repeat, "l0", 0.0, "20 Hz" },     { repeat, "l0", 1.0, "5 kHz" },
        { repeat, "d0", 2.0, "1/32" },     { repeat, "d0", 0.0, "1/128" },    { repeat, "d0", 7.0, "1/1" },       { repeat, "d0", 12.0, "1/1" },
        { reverse, "c0", 0.4f, "126 ms" }, { reverse, "h0", 0.5, "x1.0" },
    });
}

// Sync swaps the free time knob for the division knob and the clock type; the division
// takes the clock type's suffix once the selector has told the panel.
TEST (FxTimePanels, syncShowsTheDivisionWithItsClockType)
{
    // Holds the free knob's text and the division's text at their initial values for each kind.
    struct Case
    {
        FxId id;
        const char* freeText;
        const char* division;
    };
    for (const auto& c : { Case { tapeStop, "735 ms", "1/4" }, Case { repeat, "126 ms", "1/32" }, Case { reverse, "126 ms", "1/32" } })
    {
        TimePanelRig r (c.id);
        auto& p = *r.panel;
        EXPECT_EQ (r.shown ("c0"), c.freeText) << c.id;
        EXPECT_TRUE (p.getControl ("c0")->isVisible());
        EXPECT_FALSE (p.getControl ("d0")->isVisible());
        EXPECT_FALSE (p.getClockTypeButton().isVisible());
        EXPECT_TRUE (p.getTrigger().isVisible());
        EXPECT_FALSE (p.isTakeoverTextShown());

        click (p.getSync());
        // The switch hears its toggle a message after the click.
        ASSERT_TRUE (pumpUntil ([&] { return p.getControl ("d0")->isVisible() && ! p.getControl ("c0")->isVisible(); })) << c.id;
        EXPECT_FALSE (p.getControl ("c0")->isVisible()) << c.id;
        EXPECT_TRUE (p.getControl ("d0")->isVisible());
        EXPECT_TRUE (p.getClockTypeButton().isVisible());
        EXPECT_TRUE (p.getCaption ("c0")->isVisible()) << "the caption stays";
        EXPECT_EQ (r.shown ("d0"), c.division);

        struct Suffix
        {
            int type;
            const char* suffix;
        };
        // Types run 1, 2, 0 and append T, D and nothing. The click writes the index to "g0" at
        // once, but the text follows only after messages are pumped.
        for (const auto& s : { Suffix { 1, "T" }, Suffix { 2, "D" }, Suffix { 0, "" } })
        {
            click (p.getClockTypeButton().getButton (s.type));
            EXPECT_EQ ((int) r.unit().getProperty (r.head + "g0"), s.type);
            EXPECT_TRUE (pumpUntil ([&] { return r.shown ("d0") == juce::String (c.division) + s.suffix; })) << c.id << " " << s.type;
        }

        // A stored type beyond the buttons reads as the last, dotted, as it is lit.
        r.set ("g0", 2);
        ASSERT_TRUE (pumpUntil ([&] { return p.getClockTypeButton().getCurrentIndex() == 2; })) << c.id;
        // With 5 stored, the selector's index reads 5 while the division takes the dotted suffix.
        r.set ("g0", 5);
        EXPECT_TRUE (pumpUntil ([&] { return p.getClockTypeButton().getCurrentIndex() == 5 && r.shown ("d0") == juce::String (c.division) + "D"; })) << c.id;

        r.set ("f0", 0); // an undo or load of the sync switch
        EXPECT_TRUE (pumpUntil ([&] { return p.getControl ("c0")->isVisible() && ! p.getControl ("d0")->isVisible(); })) << c.id;
    }
}

// A lane takes the trigger over: the trigger and its slots hide and, while the unit is
// on and the rack enables it, the takeover text shows; clearing the lane, or undoing its
// choice, brings the trigger back.
TEST (FxTimePanels, aLaneTakesTheTriggerOver)
{
    for (const auto id : { tapeStop, reverse, repeat })
    {
        TimePanelRig r (id);
        auto& p = *r.panel;
        auto& slots = *p.getSlots ("e0");

        // The menu result minus clearId is the lane written to "0", so clearId + 3 stores lane 3.
        // The trigger and its slots hide at once, without pumping.
        p.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearId + 3);
        EXPECT_EQ ((int) r.unit().getProperty (r.head + "0"), 3);
        EXPECT_FALSE (p.getTrigger().isVisible()) << id;
        EXPECT_FALSE (slots.isVisible());
        EXPECT_TRUE (p.isTakeoverTextShown());

        // Turning "a0" off hides the text but not the trigger behind it, and turning it on brings
        // the text back.
        r.set ("a0", 0);
        EXPECT_TRUE (pumpUntil ([&] { return ! p.isTakeoverTextShown(); })) << id;
        EXPECT_FALSE (p.getTrigger().isVisible()) << "the trigger stays hidden";
        r.set ("a0", 1);
        EXPECT_TRUE (pumpUntil ([&] { return p.isTakeoverTextShown(); })) << id;

        // A result of clearId alone clears the lane and brings the trigger and its slots back.
        p.ctrlSeqTarget.laneMenuResult (CtrlSeqTarget::clearId);
        EXPECT_TRUE (p.getTrigger().isVisible()) << id;
        EXPECT_TRUE (slots.isVisible());
        EXPECT_FALSE (p.isTakeoverTextShown());

        // The lane set by a load or an undo, not through the box.
        r.set ("0", 5);
        EXPECT_TRUE (pumpUntil ([&] { return ! p.getTrigger().isVisible() && p.isTakeoverTextShown(); })) << id;
        // A negative stored lane counts as no lane.
        r.set ("0", -2);
        EXPECT_TRUE (pumpUntil ([&] { return p.getTrigger().isVisible() && ! p.isTakeoverTextShown(); })) << id;

        // The rack switched off and on: no text on a unit without lane, the text back on one with.
        for (const auto lane : { 0, 2 })
        {
            r.set ("0", lane);
            ASSERT_TRUE (pumpUntil ([&] { return p.isTakeoverTextShown() == (lane > 0); })) << id << " lane " << lane;
            p.setEnabled (false);
            EXPECT_FALSE (p.isTakeoverTextShown()) << id << " lane " << lane;
            p.setEnabled (true);
            EXPECT_EQ (p.isTakeoverTextShown(), lane > 0) << id << " lane " << lane;
        }
    }
}

// Turning "a0" off must disable every control in the panel's description and each caption it has,
// plus the slots and the lane box. The trigger going disabled shows that the write has reached the
// panel.
TEST (FxTimePanels, powerEnablesEveryControl)
{
    for (const auto id : { tapeStop, reverse, repeat })
    {
        TimePanelRig r (id);
        auto& p = *r.panel;
        r.set ("a0", 0);
        EXPECT_TRUE (pumpUntil ([&] { return ! p.getTrigger().isEnabled(); })) << id;
        for (const auto& row : p.getDescription().controls)
        {
            EXPECT_FALSE (p.getControl (row.key)->isEnabled()) << id << " " << row.key;
            // Not every row has a caption, so a null caption is skipped.
            if (auto* caption = p.getCaption (row.key))
            {
                EXPECT_FALSE (caption->isEnabled()) << id << " " << row.key;
            }
        }
        EXPECT_FALSE (p.getSlots ("e0")->isEnabled());
        EXPECT_FALSE (p.ctrlSeqTarget.isEnabled());
        r.set ("a0", 1);
        EXPECT_TRUE (pumpUntil ([&] { return p.getTrigger().isEnabled() && p.getClockTypeButton().isEnabled(); })) << id;
    }
}

TEST (FxTimePanels, triggersAndTitlesOfTheTwins)
{
    struct Case
    {
        FxId id;
        const char* icon;
        const char* tooltip;
    };
    const Case cases[] {
        { tapeStop, "pause", "Activates the effect" },
        { reverse, "reverse", "Activates the effect, records the input signal and playback it reversely" },
        { repeat, "repeat", "Activates the effect, records the input signal and playback it" },
    };
    for (const auto& c : cases)
    {
        TimePanelRig r (c.id);
        // The trigger's icon is read from its "svgname" component property. A click must write 1
        // to "e0".
        EXPECT_EQ (r.panel->getTrigger().getProperties()["svgname"].toString(), c.icon) << c.id;
        EXPECT_EQ (r.panel->getTrigger().getTooltip(), c.tooltip) << c.id;
        click (r.panel->getTrigger());
        EXPECT_EQ ((int) r.unit().getProperty (r.head + "e0"), 1) << c.id;
    }
}

// Each kind is checked with one of its knob keys and a value to store; the checks themselves are
// done by FxPanelChecks.
TEST (FxTimePanels, presetsKeepPowerMinimiseLaneAndSlots)
{
    presetKeepsHeaderLaneAndSlots (tapeStop, "d0", 2.0);
    presetKeepsHeaderLaneAndSlots (reverse, "h0", 0.8);
    presetKeepsHeaderLaneAndSlots (repeat, "k0", 0.25);
}
