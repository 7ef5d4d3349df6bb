/*
 * Tests the six delay panels of the fx rack: the defaults a new unit gets, the order initialize()
 * writes its keys, every value text, the tempo-sync and ping-pong swaps, the layout of the shared
 * delay section and of each panel's second section, power handling, preset loading and the
 * adoption of a stored unit. DelayRig loads the rack once and reaches each panel by its FxId. Its
 * helpers add the panel's paramId prefix, so tests name bare keys such as "k0". Checks that follow
 * a property change wait with pumpUntil before they read a widget.
 */
#include "foundation/QoLayoutMath.h"
#include "panels/fx/FX_FilterDLPnl.h"
#include "panels/fx/FX_GrnDLPnl.h"
#include "panels/fx/FX_MTapDLPnl.h"
#include "panels/fx/FX_ModDLPnl.h"
#include "panels/fx/FX_ResoDLPnl.h"
#include "panels/fx/FX_SmpDLPnl.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/fx/FxRackRig.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Ids by which the rig finds each delay panel.
constexpr FxId simple = 1, grain = 2, reso = 3, modulated = 4, multiTap = 5, filter = 6;
// The order matters: the head check below pairs this array index by index with F_B0_ to F_B5_.
constexpr FxId delays[] { simple, grain, reso, modulated, multiTap, filter };

// The rack with the six delays after the main filter, each bound to a new, empty unit tree.
struct DelayRig
{
    // Builds the rack on construction, so every test that makes a DelayRig starts from freshly
    // bound, empty units.
    DelayRig()
    {
        rig.load ("FX:10 20 30 40 50 60 70");
        // An EXPECT rather than an ASSERT: a constructor cannot return early from the test, so the
        // failure is recorded and the test goes on.
        EXPECT_TRUE (rig.awaitRack()) << "the six delays are built";
    }

    // Every helper below looks the panel up again through this call rather than caching a pointer.
    FX_DelayPanelBase& panel (FxId id)
    {
        auto* p = rig.panel<FX_DelayPanelBase> (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // A juce::ValueTree is a shared handle, so writing to the returned tree changes the panel's
    // own stored state.
    juce::ValueTree unit (FxId id) { return panel (id).getUnitTree(); }

    // Passes no undo manager, so values set this way form no undo step; only the toggle click
    // later in the file is undone.
    void set (FxId id, const juce::String& key, const juce::var& value) { unit (id).setProperty (panel (id).paramId (key), value, nullptr); }

    juce::var get (FxId id, const juce::String& key) { return unit (id).getProperty (panel (id).paramId (key)); }

    // The text the value slider shows for its current value, which is what the user sees on the
    // knob.
    juce::String text (FxId id, const juce::String& key)
    {
        return panel (id).getValueSlider (key)->getTextFromValue (panel (id).getValueSlider (key)->getValue());
    }

    FxRackRig rig;
};

// Each knob letter's value key followed by its four slot keys.
std::vector<juce::String> withSlots (const char* letters)
{
    // For "jk" this yields j0, j1, j2, j3, j4, k0, k1, k2, k3, k4: the value key followed by its
    // four modulation slot keys.
    std::vector<juce::String> keys;
    for (const auto* l = letters; *l != 0; ++l)
        for (int digit = 0; digit <= 4; ++digit)
            keys.push_back (juce::String::charToString (*l) + juce::String (digit));
    return keys;
}

// The full key order initialize() must produce for a panel, with no head prefix.
std::vector<juce::String> initOrder (FxId id)
{
    // Header keys first, then the section's toggles and selectors; every delay panel starts with
    // these ten keys.
    std::vector<juce::String> keys { "0", "a0", "z0", "A0", "d0", "e0", "h0", "i0", "n0", "o0" };
    auto append = [&keys] (std::vector<juce::String> more) { keys.insert (keys.end(), more.begin(), more.end()); };
    // The eight section knobs with their slots, then the two duck boxes. That gives 10 + 40 + 2 =
    // 52 keys for the simple delay.
    append (withSlots ("jkclfgmu"));
    append ({ "w0", "x0" });
    // Each panel appends its own keys: grain ends with 74 keys, reso 73, modulated 72, multi-tap
    // 57, filter 67; the simple delay adds none.
    switch (id)
    {
        case grain:
            append ({ "t0", "y0" });
            append (withSlots ("pqrs"));
            break;
        case reso:
            append ({ "t0" });
            append (withSlots ("pqrs"));
            break;
        case modulated: append (withSlots ("pqrs")); break;
        case multiTap: append (withSlots ("p")); break;
        case filter: append (withSlots ("pqr")); break;
        default: break;
    }
    return keys;
}

// A visible widget laid out at zero size does not count as shown, so a swap that hides by emptying
// the bounds still fails this check.
bool shows (const juce::Component& c) { return c.isVisible() && ! c.getBounds().isEmpty(); }
} // namespace

// Binding a new unit writes each default the control restores on a double-click: toggles
// as 0 or 1, knob values as doubles widened from their single-precision constants.
TEST (FxDelayPanels, bindNewUnitsWithTheirDefaults)
{
    DelayRig r;
    struct Case
    {
        FxId id;
        const char* key;
        double value;
        bool isToggle;
    };
    // Knob defaults are single-precision constants widened to double, so exact equality needs the
    // same cast: (double) 0.3f is not 0.3. Toggles are stored as ints, and isToggle checks that
    // storage type.
    const Case cases[] {
        { simple, "a0", 1, true },
        { simple, "z0", 0, true },
        { simple, "A0", 0, true },
        { simple, "d0", 0, true },
        { simple, "e0", 0, true },
        { simple, "h0", 1, true },
        { simple, "n0", 0, true },
        { simple, "o0", 0, true },
        { simple, "i0", 2, false },
        { simple, "j0", 4, false },
        { simple, "k0", 0.5, false },
        { simple, "c0", 0.5, false },
        { multiTap, "c0", (double) 0.59f, false },
        { simple, "l0", (double) 0.41666666f, false },
        { simple, "f0", 0, false },
        { simple, "g0", (double) 0.8616f, false },
        { simple, "m0", (double) 0.3f, false },
        { simple, "u0", (double) 0.91f, false },
        { simple, "w0", 0, false },
        { simple, "x0", 0.5, false },
        { simple, "u4", 0, false },
        { multiTap, "p0", (double) 0.1f, false },
        { grain, "t0", 1, true },
        { grain, "y0", 0, true },
        { grain, "p0", 0, false },
        { grain, "q0", 0.5, false },
        { grain, "r0", 0.5, false },
        { grain, "s0", 0, false },
        { reso, "t0", 1, true },
        { reso, "p0", 36, false },
        { reso, "s0", (double) 0.8f, false },
        { modulated, "p0", 0.3673129975795746, false },
        { modulated, "s0", (double) 0.8f, false },
        { modulated, "s4", 0, false },
        { filter, "p0", 0.5253000259399414, false },
        { filter, "q0", 0.9049999713897705, false },
        { filter, "r0", 0.5, false },
    };
    for (const auto& c : cases)
    {
        const auto value = r.get (c.id, c.key);
        EXPECT_EQ ((double) value, c.value) << c.id << " " << c.key;
        // The binding writes toggles as ints and knobs as doubles; initialize() differs, as the
        // next test shows.
        EXPECT_EQ (value.isInt(), c.isToggle) << c.id << " " << c.key;
    }
    // The property prefix each delay's unit uses, in the order of `delays`.
    const juce::StringArray heads { "F_B0_", "F_B1_", "F_B2_", "F_B3_", "F_B4_", "F_B5_" };
    for (int i = 0; i < heads.size(); ++i)
        EXPECT_EQ (r.panel (delays[i]).getHead(), heads[i]);
}

// initialize() writes the header keys, the section in its order and then the panel's
// own keys, every one a number; the multi-tap LR Offset and the fourth modulation knob
// get their initial values, not their binding defaults.
TEST (FxDelayPanels, initialiseInTheirOrder)
{
    DelayRig r;
    for (const auto id : delays)
    {
        auto unit = r.unit (id);
        // Clears the tree so that the count and order checks see only what initialize() writes.
        unit.removeAllProperties (nullptr);
        r.panel (id).initialize();
        const auto expected = initOrder (id);
        // An exact count: any extra or missing key fails here before the order is compared.
        ASSERT_EQ (unit.getNumProperties(), (int) expected.size()) << id;
        for (int i = 0; i < unit.getNumProperties(); ++i)
        {
            // ValueTree properties keep the order in which they were first set, so position i must
            // hold the i-th expected key.
            EXPECT_EQ (unit.getPropertyName (i).toString(), r.panel (id).getHead() + expected[(size_t) i]) << id << " at " << i;
            // Unlike the binding, initialize() writes every key as a double, toggles included.
            EXPECT_TRUE (unit.getProperty (unit.getPropertyName (i)).isDouble()) << id << " " << expected[(size_t) i];
        }
        // After initialize(), sync is on, the clock type is 2 and LR Offset sits at its centre on
        // every panel.
        EXPECT_EQ ((double) r.get (id, "h0"), 1.0);
        EXPECT_EQ ((double) r.get (id, "i0"), 2.0);
        EXPECT_EQ ((double) r.get (id, "c0"), 0.5);
    }
    // The fourth modulation knob starts at 0.5 here, while binding writes 0.8.
    EXPECT_EQ ((double) r.get (modulated, "s0"), 0.5);
    EXPECT_EQ ((double) r.get (reso, "p0"), 36.0);
}

// Every text of the delay panels, at the ends, the defaults and the edges where a sign,
// a unit or a rounding changes.
TEST (FxDelayPanels, showTheirValueTexts)
{
    DelayRig r;
    struct Case
    {
        FxId id;
        const char* key;
        double v;
        const char* text;
    };
    // Edge cases sit where a sign appears (0.5 against 0.5001), where a unit changes (Hz to kHz,
    // ms to s) or where a value lies outside the knob's range.
    const Case cases[] {
        { simple, "k0", 0.0, "1 ms" },
        { simple, "k0", 0.5, "183 ms" },
        { simple, "k0", 1.0, "1000 ms" },
        { simple, "c0", 0.0, "-30 %" },
        { simple, "c0", 0.5, "0 %" },
        { simple, "c0", 0.5001, "+0 %" },
        { simple, "c0", 1.0, "+30 %" },
        { multiTap, "c0", (double) 0.59f, "+5 %" },
        { simple, "l0", 0.0, "0" },
        { simple, "l0", (double) 0.41666666f, "50" },
        { simple, "l0", 1.0, "120" },
        { simple, "f0", 0.0, "20 Hz" },
        { simple, "f0", 1.0, "1.2 kHz" },
        { simple, "g0", 0.0, "500 Hz" },
        { simple, "g0", (double) 0.8616f, "12 kHz" },
        { simple, "g0", 1.0, "20 kHz" },
        { simple, "u0", 0.0, "-60 dB" },
        { simple, "u0", (double) 0.91f, "0 dB" },
        { simple, "u0", 1.0, "6 dB" },
        { simple, "m0", (double) 0.3f, "30 %" },
        { simple, "w0", 0.0, "0" },
        { simple, "w0", 1.0, "100" },
        { simple, "x0", 0.0, "20ms" },
        { simple, "x0", 0.5, "142ms" },
        { simple, "x0", 1.0, "1.5s" },
        { simple, "j0", 4.0, "1/8D" },
        { simple, "j0", 0.0, "1/128D" },
        { simple, "j0", 7.0, "1/1D" },
        { simple, "j0", -3.0, "1/128D" },
        { simple, "j0", 12.0, "1/1D" },
        { multiTap, "p0", 0.0, "1 %" },
        { multiTap, "p0", (double) 0.1f, "10 %" },
        { multiTap, "p0", 1.0, "100 %" },
        { grain, "p0", -12.0, "-12 st" },
        { grain, "p0", 0.0, "0 st" },
        { grain, "p0", 7.0, "+7 st" },
        { grain, "p0", 12.0, "+12 st" },
        { grain, "q0", 0.0, "-50 st" },
        { grain, "q0", 0.5, "0 st" },
        { grain, "q0", 0.75, "+25 st" },
        { grain, "q0", 1.0, "+50 st" },
        { grain, "r0", 0.0, "5 ms" },
        { grain, "r0", 0.5, "78 ms" },
        { grain, "r0", 1.0, "150 ms" },
        { grain, "s0", 0.0, "0 %" },
        { modulated, "p0", 0.0, "0.05 Hz" },
        { modulated, "p0", 0.25, "0.26 Hz" },
        { modulated, "p0", 0.3673129975795746, "0.52 Hz" },
        { modulated, "p0", 0.75, "4.79 Hz" },
        { modulated, "q0", 0.5, "50 %" },
        { modulated, "q0", 0.999, "99 %" },
        { modulated, "r0", 0.5, "50" },
        { modulated, "s0", 0.8, "" },
        { reso, "p0", 0.0, "C-1" },
        { reso, "p0", 11.0, "B-1" },
        { reso, "p0", 12.0, "C0" },
        { reso, "p0", 36.0, "C2" },
        { reso, "p0", 61.0, "C#4" },
        { reso, "p0", 69.0, "A4" },
        { reso, "p0", 71.0, "B4" },
        { reso, "p0", 72.0, "C5" },
        { reso, "p0", -5.0, "C-1" }, // a stored value below the knob indexes no name before C
        { reso, "p0", 100.0, "C5" },
        { reso, "p0", std::numeric_limits<double>::quiet_NaN(), "C-1" },
        { reso, "q0", 0.0, "-50 ct" },
        { reso, "q0", 0.5, "0 ct" },
        { reso, "q0", 0.75, "+25 ct" },
        { reso, "q0", 1.0, "+50 ct" },
        { reso, "r0", 0.5, "50" },
        { reso, "s0", (double) 0.8f, "80" },
        { filter, "p0", 0.0, "80   Hz" },
        { filter, "p0", (double) 0.5253f, "1206 Hz" },
        { filter, "p0", 1.0, "14000Hz" },
        { filter, "p0", 1.0e6, "1000000000000Hz" }, // held where its integer cannot overflow
        { filter, "q0", 0.0, "0" },
        { filter, "q0", (double) 0.905f, "90" },
        { filter, "q0", 1.0, "100" },
        { filter, "r0", 0.0, "-12 dB" },
        { filter, "r0", 0.5, "0 dB" },
        { filter, "r0", 1.0, "+12 dB" },
    };
    // Calls getTextFromValue directly without moving the slider, so out-of-range inputs such as
    // -5, 1e6 or NaN test only the text function.
    for (const auto& c : cases)
        EXPECT_EQ (r.panel (c.id).getValueSlider (c.key)->getTextFromValue (c.v), c.text) << c.id << " " << c.key << " at " << c.v;
}

// The division text follows the clock type shortly after the selector changes, without
// touching the division; a stored clock type beyond the buttons reads as dotted.
TEST (FxDelayPanels, divisionTextFollowsTheClockType)
{
    DelayRig r;
    auto& panel = r.panel (simple);
    auto* clockType = panel.getClockType ("i0");
    ASSERT_NE (clockType, nullptr);
    // The default division 4 with the default clock type 2 reads dotted.
    EXPECT_EQ (r.text (simple, "j0"), "1/8D");

    // Button 1 selects the triplet type. The division value itself must stay 4, which the next
    // checks confirm.
    clockType->getButton (1).triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return r.text (simple, "j0") == "1/8T"; }));
    EXPECT_EQ ((double) r.get (simple, "j0"), 4.0);
    EXPECT_EQ ((double) r.get (simple, "i0"), 1.0);

    // Writing the property directly also reaches the text: type 0 reads as straight.
    r.set (simple, "i0", 0);
    EXPECT_TRUE (pumpUntil ([&] { return r.text (simple, "j0") == "1/8"; }));
    r.set (simple, "i0", 2);
    // Waits until the tempo sync has taken type 2 again, so the next step starts from a known
    // state.
    ASSERT_TRUE (pumpUntil ([&] { return panel.getTempoSync().clockType() == 2 && r.text (simple, "j0") == "1/8D"; }));
    // Type 7 lies beyond the buttons. The selector shows it, the tempo sync keeps 2 and the text
    // stays dotted.
    r.set (simple, "i0", 7); // the slider keeps it: its constrained value is unchanged
    ASSERT_TRUE (pumpUntil ([&] { return clockType->getCurrentIndex() == 7; })) << "the selector takes the stored type";
    EXPECT_EQ (panel.getTempoSync().clockType(), 2);
    EXPECT_EQ (r.text (simple, "j0"), "1/8D");
}

// Sync swaps the free time knob and the division with its clock type in one place, and
// Swap shows while ping-pong is on, whatever changed the toggles.
TEST (FxDelayPanels, syncSwapsTheTimeControls)
{
    DelayRig r;
    // The simple and multi-tap delays both swap the free time knob with the division and clock
    // type in the same place.
    for (const auto id : { simple, multiTap })
    {
        auto& panel = r.panel (id);
        auto& free = panel.getKnob ("k0");
        auto& synced = panel.getKnob ("j0");
        auto& clockType = *panel.getClockType ("i0");
        EXPECT_TRUE (shows (synced) && shows (clockType) && ! free.isVisible()) << id;
        // The two knobs share bounds, so exactly one of them may be visible at a time.
        EXPECT_EQ (free.getBounds(), synced.getBounds());

        r.set (id, "h0", 0);
        EXPECT_TRUE (pumpUntil ([&] { return free.isVisible() && ! synced.isVisible() && ! clockType.isVisible(); })) << id;
        // The free knob at 0.5 reads 183 ms, its default.
        EXPECT_EQ (r.text (id, "k0"), "183 ms");
        // Only the multi-tap gets sync back on; the simple delay stays free, so the snapshot below
        // shows its free time knob.
        if (id == multiTap)
            r.set (id, "h0", 1);
    }

    auto& swap = r.panel (simple).getToggle ("e0");
    // Swap is hidden while ping-pong (d0) is off.
    EXPECT_FALSE (swap.isVisible());
    r.set (simple, "d0", 1);
    EXPECT_TRUE (pumpUntil ([&] { return shows (swap); }));
    // Swap is laid out below the ping-pong toggle, not over it.
    EXPECT_TRUE (r.panel (simple).getToggle ("d0").getBounds().getBottom() <= swap.getY());
    saveSnapshot (r.panel (simple), "fx-simple-delay-pingpong-free-time.png");
    r.set (simple, "d0", 0);
    EXPECT_TRUE (pumpUntil ([&] { return ! swap.isVisible(); }));
    r.set (simple, "h0", 1);
    EXPECT_TRUE (pumpUntil ([&] { return ! r.panel (simple).getKnob ("k0").isVisible(); }));

    // A click is one undo step, and undo swaps the controls back.
    r.rig.rig.processor.getParamAttacher().paramUndoManager->beginNewTransaction();
    r.panel (simple).getToggle ("h0").triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return r.panel (simple).getKnob ("k0").isVisible(); }));
    // The click turned sync off, so undo must restore sync on and the division knob.
    EXPECT_EQ ((int) r.get (simple, "h0"), 0);
    r.rig.undo();
    EXPECT_TRUE (pumpUntil ([&] { return ! r.panel (simple).getKnob ("k0").isVisible() && r.panel (simple).getKnob ("j0").isVisible(); }));
}

// The section's layout in a 1000 by 1000 area.
TEST (FxDelayPanels, layOutTheDelaySection)
{
    DelayRig r;
    auto& panel = r.panel (simple);
    // Lays the section out in a 1000 by 1000 area; the expected rectangles below are exact results
    // of that layout.
    panel.resizeDelayGlobalComps ({ 0, 0, 1000, 1000 });
    struct Case
    {
        const char* what;
        const juce::Component* component;
        juce::Rectangle<int> bounds;
    };
    const Case cases[] {
        { "ping-pong", &panel.getToggle ("d0"), { 45, 51, 134, 150 } },    { "REV", &panel.getToggle ("A0"), { 219, 51, 134, 150 } },
        { "Duck", &panel.getDuckLabel(), { 447, 25, 181, 202 } },          { "Sens", panel.getCaption ("w0"), { 652, 25, 151, 80 } },
        { "Sens box", panel.getControl ("w0"), { 652, 117, 151, 110 } },   { "Rel", panel.getCaption ("x0"), { 824, 25, 151, 80 } },
        { "Rel box", panel.getControl ("x0"), { 824, 117, 151, 110 } },    { "sync", &panel.getToggle ("h0"), { 24, 304, 172, 110 } },
        { "clock type", panel.getClockType ("i0"), { 6, 450, 208, 110 } }, { "Time", panel.getCaption ("k0"), { 260, 272, 220, 92 } },
        { "Time knob", panel.getControl ("k0"), { 260, 372, 220, 258 } },  { "division", panel.getControl ("j0"), { 260, 372, 220, 258 } },
        { "LR Offset", panel.getCaption ("c0"), { 520, 272, 220, 92 } },   { "FB", panel.getCaption ("l0"), { 780, 272, 5, 92 } },
        { "xfb", &panel.getToggle ("n0"), { 785, 272, 96, 92 } },          { "inv", &panel.getToggle ("o0"), { 904, 272, 96, 92 } },
        { "Input", panel.getCaption ("u0"), { 0, 642, 220, 100 } },        { "Input knob", panel.getControl ("u0"), { 0, 742, 220, 258 } },
        { "HP knob", panel.getControl ("f0"), { 260, 742, 220, 258 } },    { "LP", panel.getCaption ("g0"), { 520, 642, 220, 100 } },
        { "Mix knob", panel.getControl ("m0"), { 780, 742, 220, 258 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.component->getBounds(), c.bounds) << c.what;

    // The multi-tap arrangement: sync and clock type in the top-left box, Time Sprd beside
    // Time, no ping-pong.
    auto& mtap = r.panel (multiTap);
    mtap.resizeDelayGlobalComps ({ 0, 0, 1000, 1000 });
    // In the multi-tap arrangement Time moves to the left edge, Time Sprd (p0) takes Time's slot
    // and LR Offset keeps its column.
    EXPECT_EQ (mtap.getCaption ("k0")->getX(), 0);
    EXPECT_EQ (mtap.getCaption ("p0")->getBounds(), juce::Rectangle<int> (260, 272, 220, 92));
    EXPECT_EQ (mtap.getCaption ("c0")->getX(), 520);
    const juce::Rectangle<int> topLeftBox { 0, 0, 398, 252 };
    EXPECT_TRUE (topLeftBox.contains (mtap.getToggle ("h0").getBounds()));
    EXPECT_TRUE (topLeftBox.contains (mtap.getClockType ("i0")->getBounds()));
    EXPECT_TRUE (mtap.getToggle ("h0").getBottom() <= mtap.getClockType ("i0")->getY());
    // The multi-tap has no ping-pong; its toggle gets empty bounds instead.
    EXPECT_TRUE (mtap.getToggle ("d0").getBounds().isEmpty());

    // A tiny area gives empty widgets, never negative ones; a minimised panel keeps them.
    panel.resizeDelayGlobalComps ({ 0, 0, 3, 2 });
    for (auto* child : panel.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    panel.resizeDelayGlobalComps ({ 0, 0, 1000, 1000 });
    // While minimised, a resize must not move the widgets: Mix keeps the rectangle it had in the
    // 1000 by 1000 layout.
    panel.setMinimised (true);
    panel.resizeDelayGlobalComps ({ 0, 0, 500, 500 });
    panel.setSize (panel.getWidth() + 10, panel.getHeight());
    EXPECT_EQ (panel.getControl ("m0")->getBounds(), juce::Rectangle<int> (780, 742, 220, 258));
}

// The second sections: the delay section takes 1.26455 of the height at the left, the
// grain shifter's header holds power, name and A/B over a two-by-two knob grid; the
// filter delay's display sits over Freq and Width, and OutGain in the low-pass knob's place.
TEST (FxDelayPanels, layOutTheSecondSections)
{
    DelayRig r;
    auto& filterPanel = *r.rig.panel<FX_FilterDLPnl> (filter);
    // The filter delay's body starts at (6, 6); its delay section must end within 237 pixels of
    // that left edge.
    filterPanel.layOutBody ({ 6, 6, 588, 188 });
    EXPECT_TRUE (filterPanel.getControl ("l0")->getRight() <= 6 + 237);
    EXPECT_EQ (filterPanel.getDisplay().getBounds(), juce::Rectangle<int> (283, 38, 302, 50));
    EXPECT_EQ (filterPanel.getCaption ("p0")->getBounds(), juce::Rectangle<int> (282, 128, 144, 17));
    EXPECT_EQ (filterPanel.getCaption ("q0")->getBounds(), juce::Rectangle<int> (442, 128, 144, 17));
    EXPECT_EQ (filterPanel.getControl ("p0")->getBounds(), juce::Rectangle<int> (282, 146, 144, 48));
    EXPECT_EQ (filterPanel.getControl ("q0")->getBounds(), juce::Rectangle<int> (442, 146, 144, 48));
    // OutGain (r0) takes the low-pass knob's rectangle and the low-pass knob is hidden.
    EXPECT_EQ (filterPanel.getControl ("r0")->getBounds(), filterPanel.getControl ("g0")->getBounds());
    EXPECT_FALSE (filterPanel.getControl ("g0")->isVisible());
    EXPECT_TRUE (filterPanel.getControl ("r0")->isVisible());

    auto& grainPanel = *r.rig.panel<FX_GrnDLPnl> (grain);
    grainPanel.layOutBody ({ 0, 0, 600, 200 });
    // The delay section's width: 200 × 1.26455 = 252.91, made an int by truncMul. xs is where the
    // second section's grid may begin, 9% of the remaining width further right.
    const auto D = truncMul (200, 1.26455f);
    const auto xs = D + truncMul (600 - D, 0.09f);
    EXPECT_LE (grainPanel.getControl ("l0")->getRight(), D);
    // The knob columns are centred, so a knob may end up to two pixels short of the section edge.
    EXPECT_GE (grainPanel.getControl ("l0")->getRight(), D - 2); // the columns are centred
    auto& power = grainPanel.getToggle ("t0");
    EXPECT_EQ (power.getWidth(), power.getHeight());
    EXPECT_TRUE (power.getRight() <= grainPanel.getSectionLabel().getX());
    EXPECT_TRUE (grainPanel.getSectionLabel().getRight() <= grainPanel.getToggle ("y0").getX());
    EXPECT_TRUE (grainPanel.getCaption ("p0")->getX() > xs);
    EXPECT_EQ (grainPanel.getCaption ("p0")->getY(), grainPanel.getCaption ("q0")->getY());
    EXPECT_EQ (grainPanel.getCaption ("r0")->getX(), grainPanel.getCaption ("p0")->getX());
    // The knob grid reaches the bottom of the body.
    EXPECT_EQ (grainPanel.getControl ("s0")->getBottom(), 200);

    // Narrower than the delay section wants: it takes the whole width, the rest none.
    grainPanel.layOutBody ({ 0, 0, 100, 200 });
    EXPECT_EQ (grainPanel.getControl ("l0")->getRight() <= 100, true);
    for (auto* child : grainPanel.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
    EXPECT_EQ (grainPanel.getControl ("p0")->getWidth(), 0);
}

// The unit's power enables the whole panel but for the controls that are never in use;
// the Duck icon hides instead, and a section's own power enables nothing.
TEST (FxDelayPanels, followTheUnitPower)
{
    DelayRig r;
    // True when every section control and caption is enabled exactly as `on` says, the Duck
    // label's visibility matches and the sequencer target follows. f0 and g0 are left out of the
    // control list because the filter delay never enables them.
    auto sectionOn = [&] (FxId id, bool on)
    {
        auto& p = r.panel (id);
        for (const auto* key : { "A0", "d0", "e0", "h0", "i0", "n0", "o0", "j0", "k0", "c0", "l0", "m0", "u0", "w0", "x0" })
            if (p.getControl (key)->isEnabled() != on)
                return false;
        for (const auto* key : { "k0", "c0", "l0", "f0", "g0", "m0", "u0", "w0", "x0" })
            if (p.getCaption (key)->isEnabled() != on)
                return false;
        return p.getDuckLabel().isVisible() == on && p.ctrlSeqTarget.isEnabled() == on;
    };
    for (const auto id : delays)
        EXPECT_TRUE (sectionOn (id, true)) << id;
    // Controls never in use stay disabled even with the power on; the filter's unused HP caption
    // reads "---".
    EXPECT_FALSE (r.panel (modulated).getControl ("s0")->isEnabled());
    EXPECT_FALSE (r.panel (filter).getControl ("f0")->isEnabled());
    EXPECT_EQ (r.panel (filter).getCaption ("f0")->getText(), "---");
    EXPECT_EQ (r.panel (filter).getCaption ("g0")->getText(), "OutGain");

    // Turning the grain section's own power off leaves its knobs enabled.
    r.set (grain, "t0", 0);
    pump (100);
    EXPECT_TRUE (r.panel (grain).getControl ("p0")->isEnabled());

    // Unit power off disables the whole section and the second sections, including each section's
    // own power toggle and label.
    for (const auto id : delays)
        r.set (id, "a0", 0);
    for (const auto id : delays)
        EXPECT_TRUE (pumpUntil ([&] { return sectionOn (id, false); })) << id;
    for (const auto* key : { "t0", "y0", "p0", "q0", "r0", "s0" })
        EXPECT_FALSE (r.panel (grain).getControl (key)->isEnabled()) << key;
    EXPECT_FALSE (static_cast<FX_GrnDLPnl&> (r.panel (grain)).getSectionLabel().isEnabled());
    EXPECT_FALSE (r.panel (reso).getControl ("t0")->isEnabled());
    EXPECT_FALSE (r.panel (multiTap).getControl ("p0")->isEnabled());
    // The multi-tap's Time Sprd caption stays enabled while its knob does not.
    EXPECT_TRUE (r.panel (multiTap).getCaption ("p0")->isEnabled());
    EXPECT_FALSE (r.panel (modulated).getCaption ("s0")->isEnabled());
    auto& filterPanel = *r.rig.panel<FX_FilterDLPnl> (filter);
    EXPECT_FALSE (filterPanel.getDisplay().isVisible());
    EXPECT_FALSE (filterPanel.getControl ("r0")->isEnabled());

    for (const auto id : delays)
        r.set (id, "a0", 1);
    for (const auto id : delays)
        EXPECT_TRUE (pumpUntil ([&] { return sectionOn (id, true); })) << id;
    // After power returns, the never-used controls are still disabled, while the modulated delay's
    // s0 caption comes back enabled.
    EXPECT_FALSE (r.panel (modulated).getControl ("s0")->isEnabled());
    EXPECT_TRUE (r.panel (modulated).getCaption ("s0")->isEnabled());
    EXPECT_FALSE (r.panel (filter).getControl ("f0")->isEnabled());
    EXPECT_FALSE (r.panel (filter).getControl ("g0")->isEnabled());
    EXPECT_TRUE (filterPanel.getDisplay().isVisible());
}

// A unit preset sets the sound only: power, minimise, lane and every modulation slot of
// the section and of the panel's own knobs keep their values.
TEST (FxDelayPanels, presetsSetTheSoundOnly)
{
    DelayRig r;
    for (const auto id : delays)
    {
        // Sets the non-sound keys to values the preset does not carry, so a preset that overwrote
        // them would show here.
        r.set (id, "a0", 0);
        r.set (id, "k1", 3);
        r.set (id, "p2", 0.25);
        r.set (id, "0", 2);
        juce::ValueTree preset ("Preset");
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, juce::var>> { { "a0", 1 },
                                                                                                   { "z0", 1 },
                                                                                                   { "_0", 7 },
                                                                                                   { "k1", 9 },
                                                                                                   { "j4", 0.5 },
                                                                                                   { "p2", -1 },
                                                                                                   { "p0", 0.2 },
                                                                                                   { "k0", 0.25 } })
            preset.setProperty (key, value, nullptr);
        r.panel (id).loadUnitStateFromVt (preset);

        // Power, minimise, lane and the slots k1 and j4 keep what they had; only the sound value
        // k0 is loaded.
        EXPECT_EQ ((int) r.get (id, "a0"), 0) << id;
        EXPECT_EQ ((int) r.get (id, "z0"), 0) << id;
        EXPECT_EQ ((int) r.get (id, "0"), 2) << id;
        EXPECT_EQ ((double) r.get (id, "k1"), 3.0) << id;
        EXPECT_EQ ((double) r.get (id, "j4"), 0.0) << id;
        EXPECT_EQ ((double) r.get (id, "k0"), 0.25) << id;
        // The simple delay has no p knob, so its p0 and p2 are skipped.
        if (id != simple)
        {
            // The p2 slot keeps 0.25 despite the preset's -1.
            EXPECT_EQ ((double) r.get (id, "p2"), 0.25) << id;
            // Tune and Note take whole semitones: 0.2 loads as the nearest.
            EXPECT_DOUBLE_EQ ((double) r.get (id, "p0"), id == grain || id == reso ? 0.0 : 0.2) << id;
        }
    }
}

// The display's handle sets Freq and Width.
TEST (FxDelayPanels, filterDisplayHandleSetsFreqAndWidth)
{
    DelayRig r;
    auto& panel = *r.rig.panel<FX_FilterDLPnl> (filter);
    // The panel must have connected the display's handle callback, or calling it would throw.
    ASSERT_TRUE (panel.getDisplay().onHandleMoved != nullptr);
    panel.getDisplay().onHandleMoved (0.8f, 0.25f);
    // The handle passes floats: 0.8f is stored as its widened double, and 0.25 is exact in float.
    EXPECT_DOUBLE_EQ ((double) r.get (filter, "p0"), (double) 0.8f);
    EXPECT_DOUBLE_EQ ((double) r.get (filter, "q0"), 0.25);
}

// A stored unit is adopted, not duplicated: its values show, and its stored sync off and
// ping-pong on choose the controls from the start.
TEST (FxDelayPanels, adoptAStoredUnit)
{
    FxRackRig rig;
    // A unit tree of the grain delay's type is added to the rack tree before loading, so the panel
    // binds to it instead of making a new one.
    juce::ValueTree stored ("F_B1_");
    stored.setProperty ("F_B1_p0", 5.0, nullptr);
    stored.setProperty ("F_B1_h0", 0, nullptr);
    stored.setProperty ("F_B1_d0", 1, nullptr);
    rig.tree().appendChild (stored, nullptr);
    rig.load ("FX:10 30");

    auto* panel = rig.panel<FX_GrnDLPnl> (grain);
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (panel->getUnitTree(), stored);
    // Counts units of that type to prove that adoption did not append a duplicate.
    int units = 0;
    for (const auto& child : rig.tree())
        units += child.hasType ("F_B1_") ? 1 : 0;
    EXPECT_EQ (units, 1);
    // The stored tune value 5 shows as "+5 st".
    EXPECT_EQ (panel->getValueSlider ("p0")->getTextFromValue (panel->getValueSlider ("p0")->getValue()), "+5 st");
    // The stored sync off picks the free time knob at once.
    EXPECT_TRUE (pumpUntil ([&] { return panel->getKnob ("k0").isVisible() && ! panel->getKnob ("j0").isVisible(); }));
    // The stored ping-pong on makes Swap visible from the start.
    EXPECT_TRUE (panel->getToggle ("e0").isVisible());
    // The stored tree lacked k0, so binding filled it with its 0.5 default.
    EXPECT_EQ ((double) stored.getProperty ("F_B1_k0"), 0.5); // a missing key gets its binding default
}
