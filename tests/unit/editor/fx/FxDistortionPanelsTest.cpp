/*
 * Unit tests for the distortion-family effect panels, each driven through an FxRackRig that loads
 * one kind beside the main filter. openAlone reloads the rack and returns the kind's panel, and
 * the tests treat that pointer as usable only until the next openAlone. The tests check the
 * defaults and initial keys written to the unit tree, value text, layout rectangles, mode
 * selectors, power following and curve drawing. Changes that arrive asynchronously are awaited
 * with pumpUntil or pump before anything is asserted.
 */
#include "data/FxDataHandler.h"
#include "panels/fx/FX_ClipperPnl.h"
#include "panels/fx/FX_EnvShaperPnl.h"
#include "panels/fx/FX_LimiterPnl.h"
#include "panels/fx/FX_LofiPnl.h"
#include "panels/fx/FX_OdDistPnl.h"
#include "panels/fx/FX_PulseModPnl.h"
#include "panels/fx/FX_WavefolderPnl.h"
#include "panels/fx/FxCurvePaths.h"
#include "unit/editor/controls/ShownWhenChangeArrives.h"
#include "unit/editor/fx/FxRackRig.h"
#include "unit/editor/fx/FxValueTextCase.h"

#include <gtest/gtest.h>

namespace
{
// The kinds' FxIds; openAlone derives the rack string from them, so lofi (20) loads as "FX:10 210"
// and limiter (30) as "FX:10 310".
constexpr FxId lofi = 20, clipper = 21, odDist = 22, folder = 23, pulseMod = 24, envShaper = 29, limiter = 30;

// The rack holding the main filter and one kind, its tree empty so binding writes every default.
FX_TablePanel* openAlone (FxRackRig& rig, FxId id)
{
    // Loading replaces whatever the rig held, so every call starts from a fresh rack with an empty
    // unit tree for the kind.
    rig.load ("FX:10 " + juce::String ((id + 1) * 10));
    return rig.panel<FX_TablePanel> (id);
}

// Builds the key order initialize() is expected to write: the three header keys, then the plain
// keys as given, then five keys (suffix 0 to 4) per knob letter. For example, the limiter's "cde"
// yields c0…c4, d0…d4, e0…e4, giving 3 + 15 = 18 keys.
juce::StringArray initOrder (std::initializer_list<const char*> plain, const char* knobLetters)
{
    // Header keys come first in every kind's order.
    juce::StringArray keys { "0", "a0", "z0" };
    for (const auto* key : plain)
        keys.add (key);
    // Walks the C string up to its terminator, one knob letter at a time.
    for (const auto* letter = knobLetters; *letter != 0; ++letter)
        for (int i = 0; i <= 4; ++i)
            keys.add (juce::String::charToString ((juce::juce_wchar) *letter) + juce::String (i));
    return keys;
}

// Pairs a kind with the ordered list of keys its initialize() writes.
struct Kind
{
    FxId id;
    juce::StringArray initialised;
};

// Linear lookup in a table built once on first call. An id missing from the table, such as the
// clipper, falls back to lofi's entry. The tests pass only ids from builtHere, and all of them are
// listed.
const Kind& kindOf (FxId id)
{
    static const Kind kinds[] {
        { lofi, initOrder ({ "g0", "h0", "i0" }, "cdef") },
        { odDist, initOrder ({ "f0", "j0", "k0", "l0" }, "cde") },
        { folder, initOrder ({ "f0", "g0", "h0" }, "cde") },
        { pulseMod, initOrder ({ "j0", "k0" }, "cdefg") },
        { envShaper, initOrder ({}, "cde") },
        { limiter, initOrder ({}, "cde") },
    };
    for (const auto& k : kinds)
        if (k.id == id)
            return k;
    return kinds[0];
}

// The six kinds covered by the defaults and power loops; the clipper is exercised by its own curve
// tests further down.
constexpr FxId builtHere[] { lofi, odDist, folder, pulseMod, envShaper, limiter };

// Gathers everything expected to follow the power switch: the lane box, every described control,
// and each control's caption when it has one. A selector without a caption adds only itself.
std::vector<juce::Component*> powerFollowers (FX_TablePanel& panel)
{
    std::vector<juce::Component*> all { &panel.ctrlSeqTarget };
    for (const auto& row : panel.getDescription().controls)
    {
        all.push_back (panel.getControl (row.key));
        if (auto* caption = panel.getCaption (row.key))
            all.push_back (caption);
    }
    return all;
}
} // namespace

// Binding an empty unit tree writes every control's default as the double of its
// single-precision constant; initialize() writes the header keys and then the panel's
// keys in its own order, and the pulse modulator's rectifier is left as it was.
TEST (FxDistortionPanels, bindDefaultsAndInitialiseInTheirOrder)
{
    FxRackRig rig;
    for (const auto id : builtHere)
    {
        // Each kind gets its own reload, so properties from the previous kind cannot leak into
        // this one.
        auto* panel = openAlone (rig, id);
        ASSERT_NE (panel, nullptr) << id;
        const auto head = panel->getHead();
        auto unit = panel->getUnitTree();
        for (const auto& row : panel->getDescription().controls)
        {
            // Property names are the panel's head followed by the key; for the pulse modulator
            // this is "F_E4_" + "i0" (see the check below).
            const auto value = unit.getProperty (head + row.key);
            EXPECT_TRUE (value.isDouble()) << id << " " << row.key;
            // The stored double must equal the float default widened, not the decimal literal; for
            // example 0.84f is read back as 0.8399999737739563.
            EXPECT_EQ ((double) value, (double) row.defaultValue) << id << " " << row.key;
            if (row.bipolar)
            {
                // Bipolar rows mark their slider with the "biflag" property set to 1.
                EXPECT_EQ ((int) panel->getValueSlider (row.key)->getProperties()["biflag"], 1) << id << " " << row.key;
            }
        }

        // Emptying the tree means the names read back below are exactly what initialize() writes,
        // in the order it writes them.
        unit.removeAllProperties (nullptr);
        // The rectifier is preset to 2 so that initialize() can be shown to leave an existing
        // value untouched.
        if (id == pulseMod)
            unit.setProperty (head + "i0", 2.0, nullptr);
        panel->initialize();
        juce::StringArray written;
        // Strips the head so the names compare directly with the bare keys in kindOf.
        for (int i = 0; i < unit.getNumProperties(); ++i)
            written.add (unit.getPropertyName (i).toString().fromFirstOccurrenceOf (head, false, false));
        // The preset rectifier is already in the tree before initialize() runs, so it leads the
        // property order and must also still hold 2.
        auto expected = kindOf (id).initialised;
        if (id == pulseMod)
        {
            expected.insert (0, "i0");
            EXPECT_DOUBLE_EQ ((double) unit.getProperty ("F_E4_i0"), 2.0);
        }
        // StringArray equality compares order as well as content, so a reordered write fails here.
        EXPECT_EQ (written, expected) << id;
    }
    // After the loop, the unit under "F_G3_" still holds c0 as 0.84f widened to double.
    EXPECT_DOUBLE_EQ ((double) rig.unitTree ("F_G3_").getProperty ("F_G3_c0"), 0.8399999737739563);
}

// Every text example of the panels, to the character.
TEST (FxDistortionPanels, showTheirValuesAsTheUnitsDo)
{
    FxRackRig rig;
    // Each case gives a kind, key, normalised value and exact text. Note the boundaries: 0.5 shows
    // "0 dB" but 0.501 shows "+0 dB", 0.4999 shows "-0.1 dB", and lofi reaches "16 Bit" already at
    // 0.968. Float-cast inputs match the value a float default would hold.
    const FxValueTextCase cases[] {
        { lofi, "c0", 0.0, "100 Hz" },
        { lofi, "c0", 0.5, "2.1 kHz" },
        { lofi, "c0", 1.0, "44.1 kHz" },
        { lofi, "d0", 0.0, "1 Bit" },
        { lofi, "d0", 0.5, "8 Bit" },
        { lofi, "d0", 0.968, "16 Bit" },
        { lofi, "d0", 1.0, "16 Bit" },
        { lofi, "e0", 1.0, "100" },
        { lofi, "e0", 0.999, "99" },
        { lofi, "f0", 1.0, "100 %" },
        { lofi, "g0", 0.0, "OFF" },
        { lofi, "g0", 0.01, "20.8Hz" },
        { lofi, "g0", 1.0, "1500Hz" },
        { lofi, "h0", 0.0, "100Hz" },
        { lofi, "h0", 1.0, "OFF" },
        { limiter, "c0", 0.0, "-6 dB" },
        { limiter, "c0", 0.25, "-4.5 dB" },
        { limiter, "c0", (double) 0.84f, "-1 dB" },
        { limiter, "c0", 1.0, "0 dB" },
        { limiter, "d0", 0.0, "-12 dB" },
        { limiter, "d0", 0.5, "0 dB" },
        { limiter, "d0", 0.501, "+0 dB" },
        { limiter, "d0", 1.0, "+12 dB" },
        { limiter, "e0", 0.0, "0.1 ms" },
        { limiter, "e0", 0.25, "35.4 ms" },
        { limiter, "e0", 0.5, "176.6 ms" },
        { limiter, "e0", (double) 0.7f, "559.1 ms" },
        { limiter, "e0", 1.0, "3000 ms" },
        { odDist, "c0", 0.0, "0" },
        { odDist, "c0", 1.0, "100" },
        { odDist, "d0", 0.0, "-12 dB" },
        { odDist, "d0", 0.5, "0 dB" },
        { odDist, "d0", 1.0, "+12 dB" },
        { odDist, "e0", 1.0, "100 %" },
        { odDist, "j0", 0.0, "-10 dB" },
        { odDist, "k0", 0.25, "-5 dB" },
        { odDist, "l0", 0.5, "0 dB" },
        { odDist, "l0", 0.5001, "+0 dB" },
        { odDist, "j0", 0.4999, "-0.1 dB" },
        { odDist, "k0", 0.75, "+5 dB" },
        { odDist, "l0", 1.0, "+10 dB" },
        { pulseMod, "c0", 0.5, "50" },
        { pulseMod, "d0", 0.5, "50" },
        { pulseMod, "e0", (double) 0.8f, "80" },
        { pulseMod, "f0", 0.5, "0 dB" },
        { pulseMod, "g0", 1.0, "100 %" },
        { pulseMod, "j0", 0.0, "20 Hz" },
        { pulseMod, "j0", (double) 0.1033f, "30 Hz" },
        { pulseMod, "j0", 1.0, "1 kHz" },
        { pulseMod, "k0", 0.0, "800 Hz" },
        { pulseMod, "k0", (double) 0.96731f, "18 kHz" },
        { pulseMod, "k0", 1.0, "20 kHz" },
        { folder, "c0", 0.999, "99" },
        { folder, "c0", 1.0, "100" },
        { folder, "d0", 0.5, "0 dB" },
        { folder, "e0", 1.0, "100 %" },
        { folder, "f0", 0.0, "OFF" },
        { folder, "g0", 1.0, "OFF" },
        { envShaper, "c0", 0.0, "-100" },
        { envShaper, "c0", 0.5, "0" },
        { envShaper, "d0", 0.502, "+0" },
        { envShaper, "d0", 0.499, "-1" },
        { envShaper, "c0", 1.0, "+100" },
        { envShaper, "e0", 1.0, "100 %" },
    };
    // Cases are grouped by kind, so the rack is reloaded only when the kind changes, not once per
    // case.
    FxId open = -1;
    FX_TablePanel* panel = nullptr;
    for (const auto& c : cases)
    {
        if (c.id != open)
        {
            panel = openAlone (rig, c.id);
            open = c.id;
        }
        expectValueText (panel, c);
    }
}

// The layouts at 260 x 188 (inner area 29, 5, 226, 178) and, for the narrow panels, 120 x 188.
TEST (FxDistortionPanels, layOutTheirBodies)
{
    FxRackRig rig;
    using R = juce::Rectangle<int>;
    // Expected caption and control rectangles for one key. Keys without a caption use an empty
    // caption rectangle, which is never compared because the caption lookup fails for them.
    struct Case
    {
        FxId id;
        const char* key;
        R caption, control;
    };
    const Case cases[] {
        { lofi, "g0", { 34, 86, 24, 19 }, { 64, 86, 56, 19 } },
        { lofi, "h0", { 164, 86, 24, 19 }, { 194, 86, 56, 19 } },
        { lofi, "c0", { 31, 117, 51, 17 }, { 31, 135, 51, 47 } },
        { lofi, "f0", { 202, 117, 51, 17 }, { 202, 135, 51, 47 } },
        { lofi, "i0", {}, { 29, 5, 28, 73 } },
        { folder, "f0", { 34, 86, 25, 19 }, { 65, 86, 58, 19 } },
        { folder, "g0", { 161, 86, 25, 19 }, { 192, 86, 58, 19 } },
        { folder, "c0", { 28, 117, 72, 17 }, { 28, 135, 72, 47 } },
        { folder, "e0", { 184, 117, 72, 17 }, { 184, 135, 72, 47 } },
        { odDist, "j0", { 42, 11, 57, 13 }, { 42, 27, 57, 17 } },
        { odDist, "l0", { 184, 11, 57, 13 }, { 184, 27, 57, 17 } },
        { odDist, "f0", {}, { 34, 56, 99, 60 } },
        { odDist, "c0", { 149, 55, 101, 16 }, { 149, 72, 101, 45 } },
        { odDist, "d0", { 33, 121, 101, 17 }, { 33, 138, 101, 45 } },
        { odDist, "e0", { 149, 121, 101, 17 }, { 149, 138, 101, 45 } },
        { pulseMod, "j0", { 34, 14, 29, 19 }, { 64, 14, 69, 19 } },
        { pulseMod, "k0", { 151, 14, 29, 19 }, { 181, 14, 69, 19 } },
        { pulseMod, "i0", {}, { 32, 52, 67, 59 } },
        { pulseMod, "c0", { 108, 49, 67, 17 }, { 108, 67, 67, 47 } },
        { pulseMod, "g0", { 184, 118, 67, 18 }, { 184, 136, 67, 47 } },
        { limiter, "c0", { 29, 7, 86, 14 }, { 29, 22, 86, 41 } },
        { limiter, "e0", { 29, 125, 86, 14 }, { 29, 140, 86, 41 } },
        { envShaper, "d0", { 29, 66, 86, 14 }, { 29, 81, 86, 41 } },
    };
    for (const auto& c : cases)
    {
        auto* panel = openAlone (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        // The limiter and envelope shaper are laid out at the narrow 120-pixel width; all other
        // kinds use 260.
        const auto narrow = c.id == limiter || c.id == envShaper;
        panel->setBounds (0, 0, narrow ? 120 : 260, 188);
        if (auto* caption = panel->getCaption (c.key))
        {
            EXPECT_EQ (caption->getBounds(), c.caption) << c.id << " " << c.key;
        }
        EXPECT_EQ (panel->getControl (c.key)->getBounds(), c.control) << c.id << " " << c.key;
    }

    // Each display check reopens its kind and sets its bounds before measuring, since the loop
    // above left a different panel loaded.
    auto* lofiPanel = dynamic_cast<FX_LofiPnl*> (openAlone (rig, lofi));
    lofiPanel->setBounds (0, 0, 260, 188);
    EXPECT_EQ (lofiPanel->getDisplay().getBounds(), R (62, 6, 192, 71));
    auto* folderPanel = dynamic_cast<FX_WavefolderPnl*> (openAlone (rig, folder));
    folderPanel->setBounds (0, 0, 260, 188);
    EXPECT_EQ (folderPanel->getDisplayArea(), R (30, 6, 224, 71).toFloat());
    auto* box = dynamic_cast<FX_OdDistPnl*> (openAlone (rig, odDist));
    box->setBounds (0, 0, 260, 188);
    EXPECT_EQ (box->getBoxPath().getBounds(), R (29, 5, 226, 45).toFloat());

    // Minimised, a panel places nothing: its controls keep the last layout.
    const auto before = box->getControl ("c0")->getBounds();
    // A larger size is applied while minimised; c0 keeping its earlier rectangle shows that layout
    // was skipped.
    box->setMinimised (true);
    box->setBounds (0, 0, 400, 300);
    EXPECT_EQ (box->getControl ("c0")->getBounds(), before);
}

// The three-choice mode selectors: a click writes its index at once, and a change made
// elsewhere shows 100 ms later, an index beyond the buttons on the last one.
TEST (FxDistortionPanels, modeSelectorsFollowClicksAndTheirProperty)
{
    FxRackRig rig;
    struct Case
    {
        FxId id;
        const char* key;
    };
    // The three kinds whose selector has exactly three buttons, each starting on button 0.
    for (const auto& c : { Case { lofi, "i0" }, Case { odDist, "f0" }, Case { pulseMod, "i0" } })
    {
        auto* panel = openAlone (rig, c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        auto* selector = panel->getSelector (c.key);
        ASSERT_NE (selector, nullptr);
        ASSERT_EQ (selector->getNumButtons(), 3);
        auto unit = panel->getUnitTree();
        const juce::Identifier id (panel->getHead() + c.key);
        EXPECT_TRUE (selector->getButton (0).getToggleState()) << c.id;

        // The click must reach the unit tree as 2.0, and the selector's index must follow.
        selector->getButton (2).triggerClick();
        EXPECT_TRUE (pumpUntil ([&] { return (double) unit.getProperty (id) == 2.0; })) << c.id;
        EXPECT_EQ (selector->getCurrentIndex(), 2) << c.id;

        // Going by its use here, arrival captures what the selector shows when the property change
        // lands. Expecting 2 means the new value was not mirrored immediately, consistent with the
        // delayed update.
        const ShownWhenChangeArrives arrival (*selector);
        unit.setProperty (id, 1.0, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return selector->getButton (1).getToggleState(); })) << c.id;
        EXPECT_EQ (arrival.index(), 2) << c.id << ": mirrored before its delay";

        // 3.0 lies beyond buttons 0 to 2, and the selector shows it on the last button.
        unit.setProperty (id, 3.0, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return selector->getButton (2).getToggleState(); })) << c.id;
    }
}

// With the power off every caption and control and the lane box are disabled and the
// displays hidden, the dark boxes staying; the power back on restores them.
TEST (FxDistortionPanels, followTheUnitPower)
{
    FxRackRig rig;
    for (const auto id : builtHere)
    {
        auto* panel = openAlone (rig, id);
        ASSERT_NE (panel, nullptr) << id;
        // Waits for the rack to settle before reading enabled states, so the initial all-enabled
        // check is meaningful.
        ASSERT_TRUE (rig.awaitRack()) << id;
        auto unit = panel->getUnitTree();
        const auto followers = powerFollowers (*panel);
        // Only the lofi display and curve-display panels have something to hide. For every other
        // kind, displayShown counts as true, so the final check reduces to the enabled states.
        auto* lofiPanel = dynamic_cast<FX_LofiPnl*> (panel);
        auto* curvePanel = dynamic_cast<FX_CurveDisplayPanel*> (panel);
        auto displayShown = [&]
        {
            if (lofiPanel != nullptr)
                return lofiPanel->getDisplay().isVisible();
            return curvePanel == nullptr || curvePanel->isCurveShown();
        };
        // True only if every follower's enabled state matches the requested one.
        auto all = [&] (bool enabled) { return std::all_of (followers.begin(), followers.end(), [enabled] (auto* c) { return c->isEnabled() == enabled; }); };
        ASSERT_TRUE (all (true)) << id;

        // a0 is the power key; writing 0 through the full parameter id turns the unit off.
        unit.setProperty (panel->paramId ("a0"), 0, nullptr);
        EXPECT_TRUE (pumpUntil ([&] { return all (false); })) << id;
        if (lofiPanel != nullptr || curvePanel != nullptr)
        {
            EXPECT_FALSE (displayShown()) << id;
        }
        // Panels with a display strip keep their dark background path while switched off.
        if (auto* strip = dynamic_cast<FX_DisplayStripPanel*> (panel))
        {
            EXPECT_FALSE (strip->getBackgroundPath().isEmpty()) << id;
        }
        unit.setProperty (panel->paramId ("a0"), 1, nullptr);
        // Turning power back on must re-enable every follower and show the display again.
        EXPECT_TRUE (pumpUntil ([&] { return all (true) && displayShown(); })) << id;
    }
}

// The folding function: the input up to 1, then a triangle of period 2 between 0 and 1,
// through its 128-point table (which rounds the corners by up to 0.06).
TEST (FxDistortionPanels, wavefolderFoldsThroughItsTable)
{
    FxRackRig rig;
    auto* panel = dynamic_cast<FX_WavefolderPnl*> (openAlone (rig, folder));
    ASSERT_NE (panel, nullptr);
    struct Case
    {
        float a, folded;
    };
    // Negative inputs mirror positive ones: 2.5 lies midway on the triangle's falling-then-rising
    // stretch to 0.5, so -2.5 gives -0.5. The 0.06 tolerance covers the table's rounded corners.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.5f, 0.5f }, Case { -1.0f, -1.0f }, Case { 1.5f, 0.5f }, Case { 2.0f, 0.0f }, Case { 3.0f, 1.0f },
                           Case { -2.5f, -0.5f }, Case { 40.0f, panel->fold (8.1f) } })
        EXPECT_NEAR (panel->fold (c.a), c.folded, 0.06f) << c.a;
}

// The folder's curve follows the published drive while it can be seen, always filling its
// box; a drive that is no number draws as 0 and is not redrawn on every poll.
TEST (FxDistortionPanels, wavefolderDrawsThePublishedDrive)
{
    FxRackRig rig;
    auto* panel = dynamic_cast<FX_WavefolderPnl*> (openAlone (rig, folder));
    ASSERT_NE (panel, nullptr);
    panel->setBounds (0, 0, 260, 188);
    // The processor's published drive, a float the panel reads on its poll timer.
    auto& drive = rig.rig.processor.getFxData().wavefolderData.displayDrive;
    // The curve must reach within the top and bottom 11% of the display, with 2.5 pixels of slack.
    // With the 71-pixel-high area at y 6, the top must lie between 3.5 and 16.31 and the bottom
    // between 66.69 and 79.5.
    auto fillsItsBox = [&] (const juce::Path& curve)
    {
        const auto display = panel->getDisplayArea();
        const auto b = curve.getBounds();
        // The mitred peaks of a folded curve may reach a little beyond.
        return b.getY() < display.getY() + 0.11f * display.getHeight() + 2.5f && b.getY() > display.getY() - 2.5f
            && b.getBottom() > display.getY() + 0.89f * display.getHeight() - 2.5f && b.getBottom() < display.getBottom() + 2.5f;
    };
    // The curve for the initial drive, reused below as the reference for a drive shown as 0.
    const auto plain = panel->getCurvePath();
    EXPECT_TRUE (fillsItsBox (plain));

    // Publishing a drive before polling starts could go unseen, so the test first waits for the
    // poll timer.
    ASSERT_TRUE (pumpUntil ([&] { return panel->isPolling(); }));
    drive = 1.0f;
    ASSERT_TRUE (pumpUntil ([&] { return panel->getShownDrive() == 1.0f; }));
    const auto folded = panel->getCurvePath();
    EXPECT_NE (folded, plain);
    EXPECT_TRUE (fillsItsBox (folded));

    // Both NaN and infinity must be shown as drive 0 and redraw the plain curve.
    for (const auto weird : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        drive = weird;
        ASSERT_TRUE (pumpUntil ([&] { return panel->getShownDrive() == 0.0f; }));
        EXPECT_EQ (panel->getCurvePath(), plain);
    }
    drive = 3.0e38f; // finite: folded far beyond the table, still drawn
    ASSERT_TRUE (pumpUntil ([&] { return panel->getShownDrive() > 1.0f; }));
    EXPECT_TRUE (panel->getCurvePath().getBounds().isFinite());

    // Minimising stops polling, so a drive published during two poll periods stays unseen until
    // the panel is restored.
    panel->setMinimised (true);
    EXPECT_TRUE (pumpUntil ([&] { return ! panel->isPolling(); }));
    drive = 0.5f;
    pump (2 * FX_WavefolderPnl::pollMs);
    EXPECT_NE (panel->getShownDrive(), 0.5f);
    panel->setMinimised (false);
    EXPECT_TRUE (pumpUntil ([&] { return panel->getShownDrive() == 0.5f; }));
}

// A display laid out without height has no scale to fit its curve into: the clipper and
// the folder keep the curve they had instead of a path of NaN.
TEST (FxDistortionPanels, curvesSurviveADisplayWithoutHeight)
{
    FxRackRig rig;
    for (const auto id : { clipper, folder })
    {
        auto* panel = dynamic_cast<FX_CurveDisplayPanel*> (openAlone (rig, id));
        ASSERT_NE (panel, nullptr) << id;
        panel->setBounds (0, 0, 260, 188);
        const auto curve = panel->getCurvePath();
        ASSERT_FALSE (curve.isEmpty()) << id;
        // An 8-pixel-high panel leaves the display with zero height, as the next assertion
        // confirms.
        panel->setBounds (0, 0, 260, 8);
        ASSERT_EQ (panel->getDisplayArea().getHeight(), 0.0f) << id;
        EXPECT_EQ (panel->getCurvePath(), curve) << id;
        EXPECT_TRUE (panel->getCurvePath().getBounds().isFinite()) << id;
    }
}

// A stored clip mode beyond the buttons lights the last one and draws its curve.
TEST (FxDistortionPanels, clipperDrawsAStoredModeBeyondItsButtonsAsTheLast)
{
    FxRackRig rig;
    auto* panel = dynamic_cast<FX_ClipperPnl*> (openAlone (rig, clipper));
    ASSERT_NE (panel, nullptr);
    panel->setBounds (0, 0, 260, 188);
    auto unit = panel->getUnitTree();
    // Mode 3 lights button 3. The extra 50 ms lets the curve redraw before it is taken as the
    // reference.
    unit.setProperty ("F_E1_h0", 3.0, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return panel->getSelector ("h0")->getButton (3).getToggleState(); }));
    pump (50);
    const auto sine = panel->getCurvePath();

    // Mode 9 is stored in the selector as is, while the lit button stays the last one (3).
    unit.setProperty ("F_E1_h0", 9.0, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return panel->getSelector ("h0")->getCurrentIndex() == 9; })) << "the selector takes the stored mode";
    EXPECT_TRUE (panel->getSelector ("h0")->getButton (3).getToggleState());
    // Forcing a rebuild proves the out-of-range mode draws the same curve as mode 3, not merely
    // that no redraw happened.
    panel->createShapePath();
    EXPECT_EQ (panel->getCurvePath(), sine);
}

// The curves' fitting refuses what has no extent instead of scaling by 0 / 0, and their
// line is 1 in a box lower than 33.333336 pixels, then 3 % of its height up to 3.
TEST (FxDistortionPanels, curvePathsFitOnlyWhatHasAnExtent)
{
    juce::Path flat;
    flat.startNewSubPath (0.0f, 5.0f);
    flat.lineTo (10.0f, 5.0f);
    const auto before = flat;
    // A path with no vertical extent cannot be scaled, so fitInto reports false and leaves the
    // path unchanged.
    EXPECT_FALSE (FxCurvePaths::fitInto (flat, { 0.0f, 0.0f, 100.0f, 50.0f }));
    EXPECT_EQ (flat, before);

    juce::Path curve;
    curve.startNewSubPath (0.0f, 0.0f);
    curve.lineTo (10.0f, 4.0f);
    // Target boxes with zero or NaN height are refused in the same way.
    EXPECT_FALSE (FxCurvePaths::fitInto (curve, { 0.0f, 0.0f, 100.0f, 0.0f }));
    EXPECT_FALSE (FxCurvePaths::fitInto (curve, { 0.0f, 0.0f, 100.0f, std::numeric_limits<float>::quiet_NaN() }));
    ASSERT_TRUE (FxCurvePaths::fitInto (curve, { 2.0f, 3.0f, 100.0f, 50.0f }));
    // On success, the path's bounds land exactly on the target box, offset included.
    EXPECT_EQ (curve.getBounds(), juce::Rectangle<float> (2.0f, 3.0f, 100.0f, 50.0f));

    struct Case
    {
        float height, thickness;
    };
    // The thickness is 1 below 33.333336 pixels, 3% of the height from there (50 gives 1.5), and
    // capped at 3 (100 and 400 both give 3).
    for (const auto& c :
         { Case { 0.0f, 1.0f }, Case { 33.33333f, 1.0f }, Case { 33.333336f, 1.0f }, Case { 50.0f, 1.5f }, Case { 100.0f, 3.0f }, Case { 400.0f, 3.0f } })
        EXPECT_FLOAT_EQ (FxCurvePaths::thicknessFor (c.height), c.thickness) << c.height;
}
