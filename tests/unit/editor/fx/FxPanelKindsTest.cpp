#include "data/FxDataHandler.h"
#include "panels/fx/FC_UtilityPanl.h"
#include "plugin/QoParamAttacher.h"
#include "support/IgnoreXErrors.h"
#include "unit/editor/fx/FxRackRig.h"
#include "unit/editor/fx/FxValueTextCase.h"

#include <gtest/gtest.h>

// What every panel of the reverbs, the stereo utilities and the scope must do with its
// table: its keys, defaults and their order, power enabling and unit presets.
namespace
{
struct Kind
{
    FxId id;
    const char* head;
    // The keys initialize() writes, in order; "x*" stands for x0 to x4.
    const char* keys;
};

const Kind kinds[] {
    { 31, "F_H0_", "0 a0 z0 k0 l0 c* d* e* f* g* h* i*" },
    { 32, "F_H1_", "0 a0 z0 k0 l0 m0 c* d* e* f* g* h* i* n* o*" },
    { 33, "F_H2_", "0 a0 z0 k0 l0 m0 q0 r0 c* d* e* f* g* h* i* n* o* p*" },
    { 34, "F_I0_", "0 a0 z0 c* d* e*" },
    { 35, "F_I1_", "0 a0 z0 c*" },
    { 36, "F_I2_", "0 a0 z0 c* d*" },
    { 37, "F_I3_", "0 a0 z0 c0 d0" },
};

juce::StringArray keysOf (const Kind& kind)
{
    juce::StringArray keys;
    for (const auto& key : juce::StringArray::fromTokens (kind.keys, false))
    {
        if (! key.endsWith ("*"))
            keys.add (key);
        else
            for (int i = 0; i <= 4; ++i)
                keys.add (key.dropLastCharacters (1) + juce::String (i));
    }
    return keys;
}

FX_TablePanel* open (FxRackRig& rig, FxId id)
{
    rig.load ("FX:10 " + juce::String ((id + 1) * 10));
    EXPECT_TRUE (rig.awaitRack()) << id;
    return rig.panel<FX_TablePanel> (id);
}

// The default initialize() writes for a key: the table's for a value key, 0 for a slot.
double defaultOf (const FX_TablePanel& panel, const juce::String& key)
{
    if (key == "a0")
        return 1.0;
    const auto* row = panel.getDescription().controls.find (key);
    return row != nullptr ? (double) row->defaultValue : 0.0;
}

// One rack for a table of cases in kind order: a case of another kind opens its panel.
struct OneKindAtATime
{
    FX_TablePanel* panelFor (FxId id)
    {
        if (id != openId)
        {
            panel = open (rig, id);
            openId = id;
        }
        return panel;
    }

    FxRackRig rig;
    FxId openId = -1;
    FX_TablePanel* panel = nullptr;
};

// Opens each kind alone in the rack and hands its panel and unit tree to check.
void forEachKind (const std::function<void (const Kind&, FX_TablePanel&, juce::ValueTree)>& check)
{
    FxRackRig rig;
    for (const auto& kind : kinds)
    {
        auto* panel = open (rig, kind.id);
        ASSERT_NE (panel, nullptr) << kind.id;
        check (kind, *panel, rig.unitTree (kind.head));
    }
}
} // namespace

// Binding creates every key with its default (toggles as integers), and initialize()
// writes the same keys back in the kind's order, every one as a double.
TEST (FxPanelKinds, bindAndInitialiseEveryKeyInOrder)
{
    forEachKind (
        [] (const Kind& kind, FX_TablePanel& panel, juce::ValueTree unit)
        {
            const auto keys = keysOf (kind);
            for (const auto& key : keys)
            {
                const auto value = unit.getProperty (kind.head + key);
                ASSERT_FALSE (value.isVoid()) << kind.id << " " << key;
                EXPECT_DOUBLE_EQ ((double) value, defaultOf (panel, key)) << kind.id << " " << key;
            }
            EXPECT_TRUE (unit.getProperty (kind.head + juce::String ("a0")).isInt()) << kind.id;

            unit.removeAllProperties (nullptr);
            panel.initialize();
            ASSERT_EQ (unit.getNumProperties(), keys.size()) << kind.id;
            for (int i = 0; i < keys.size(); ++i)
            {
                const auto key = keys[i];
                EXPECT_EQ (unit.getPropertyName (i).toString(), kind.head + key) << kind.id << " at " << i;
                EXPECT_TRUE (unit.getProperty (kind.head + key).isDouble()) << kind.id << " " << key;
                EXPECT_EQ ((double) unit.getProperty (kind.head + key), defaultOf (panel, key)) << kind.id << " " << key;
            }
        });
}

// With the power off every control and caption of the table is disabled, and the
// lane box with them; switching it on enables them again.
TEST (FxPanelKinds, powerEnablesEveryControl)
{
    forEachKind (
        [] (const Kind& kind, FX_TablePanel& panel, juce::ValueTree)
        {
            for (const auto on : { false, true })
            {
                panel.powerButton.setToggleState (on, juce::sendNotificationSync);
                for (const auto& row : panel.getDescription().controls)
                {
                    ASSERT_NE (panel.getControl (row.key), nullptr) << kind.id << " " << row.key;
                    EXPECT_EQ (panel.getControl (row.key)->isEnabled(), on) << kind.id << " " << row.key;
                    if (auto* caption = panel.getCaption (row.key))
                    {
                        EXPECT_EQ (caption->isEnabled(), on) << kind.id << " " << row.key;
                    }
                }
                EXPECT_EQ (panel.ctrlSeqTarget.isEnabled(), on) << kind.id;
                EXPECT_TRUE (panel.titleLabel.isEnabled()) << kind.id;
            }
        });
}

// A unit preset sets the sound: never the power, minimise, lane or the modulation
// slots (but the tremolo reverb's synced rate's, which belong to its sound).
TEST (FxPanelKinds, presetsLoadTheSoundOnly)
{
    forEachKind (
        [] (const Kind& kind, FX_TablePanel& panel, juce::ValueTree unit)
        {
            auto id = [&kind] (const juce::String& key) { return juce::Identifier (kind.head + key); };
            unit.setProperty (id ("0"), 3, nullptr);

            juce::ValueTree preset ("Preset");
            preset.setProperty ("a0", 0, nullptr);
            preset.setProperty ("z0", 1, nullptr);
            preset.setProperty ("_0", 7, nullptr);
            for (const auto& row : panel.getDescription().controls)
            {
                preset.setProperty (row.key, row.high, nullptr);
                if (row.hasSlots())
                    for (int s = 1; s <= 4; ++s)
                        preset.setProperty (row.letter() + juce::String (s), s % 2 == 1 ? 9 : -0.25, nullptr);
            }
            panel.loadUnitStateFromVt (preset);

            EXPECT_EQ ((int) unit.getProperty (id ("a0")), 1) << kind.id;
            EXPECT_EQ ((int) unit.getProperty (id ("z0")), 0) << kind.id;
            EXPECT_EQ ((int) unit.getProperty (id ("0")), 3) << kind.id;
            for (const auto& row : panel.getDescription().controls)
            {
                EXPECT_DOUBLE_EQ ((double) unit.getProperty (id (row.key)), row.high) << kind.id << " " << row.key;
                if (row.hasSlots())
                    for (int s = 1; s <= 4; ++s)
                    {
                        const auto slotKey = row.letter() + juce::String (s);
                        const auto expected = row.slotsFromPreset ? (s % 2 == 1 ? 9.0 : -0.25) : 0.0;
                        EXPECT_DOUBLE_EQ ((double) unit.getProperty (id (slotKey)), expected) << kind.id << " " << slotKey;
                    }
            }
            EXPECT_TRUE (panel.isUnitOn()) << kind.id;
            EXPECT_FALSE (panel.isMinimised()) << kind.id;
        });
}

// Every value text the kinds show, to the character: defaults, ends, the roundings
// and cuts at the edges.
TEST (FxPanelKinds, showEveryValueInItsUnit)
{
    const FxValueTextCase cases[] {
        // The reverb section.
        { 31, "c0", 0.0, "0 ms" },
        { 31, "c0", 1.0, "500 ms" },
        { 31, "d0", 0.5, "50" },
        { 31, "d0", 0.999, "99" },
        { 31, "e0", 0.0, "-12 dB" },
        { 31, "e0", 0.5, "0 dB" },
        { 31, "e0", 1.0, "12 dB" },
        { 31, "f0", 0.0, "20 Hz" },
        { 31, "f0", 0.1, "30.37 Hz" },
        { 31, "f0", 1.0, "1.3 kHz" },
        { 31, "g0", 0.0, "300 Hz" },
        { 31, "g0", 1.0, "20 kHz" },
        { 31, "h0", 0.3f, "30 %" },
        { 31, "k0", 0.0, "0" },
        { 31, "k0", 0.125, "12" },
        { 31, "l0", 0.0, "20ms" },
        { 31, "l0", 0.5, "142ms" },
        { 31, "l0", 0.915, "998.4ms" },
        { 31, "l0", 0.9153, "999.8ms" },
        { 31, "l0", 0.9154, "1s" },
        { 31, "l0", 0.95, "1.18s" },
        { 31, "l0", 1.0, "1.5s" },
        { 32, "l0", 0.5, "142ms" },
        { 33, "c0", 1.0, "500 ms" },
        // The modulated reverb's column.
        { 32, "n0", 0.0, "0.05 Hz" },
        { 32, "n0", 0.3f, "0.12 Hz" },
        { 32, "n0", 1.0, "5    Hz" },
        { 32, "o0", 0.3f, "30 %" },
        // The tremolo reverb's column.
        { 33, "n0", 0.0, "0.05 Hz" },
        { 33, "n0", 0.5, "1.89 Hz" },
        { 33, "n0", 1.0, "20   Hz" },
        { 33, "o0", 0.5, "50 %" },
        // Utility: the sign follows v, not the rounded value; only the exact centre is "C".
        { 34, "c0", 0.0, "-12 dB" },
        { 34, "c0", 0.25, "-6 dB" },
        { 34, "c0", 0.4999, "-0.1 dB" },
        { 34, "c0", 0.5, "0 dB" },
        { 34, "c0", 0.5001, "+0 dB" },
        { 34, "c0", 1.0, "+12 dB" },
        { 34, "d0", 0.0, "L: 100" },
        { 34, "d0", 0.25, "L: 50" },
        { 34, "d0", 0.4999, "L: 0" },
        { 34, "d0", 0.5, "C" },
        { 34, "d0", 0.5001, "R: 0" },
        { 34, "d0", 1.0, "R: 100" },
        { 34, "e0", 0.0, "0 %" },
        { 34, "e0", 0.5, "100 %" },
        { 34, "e0", 1.0, "200 %" },
        // Haas.
        { 35, "c0", 0.0, "L: 40 ms" },
        { 35, "c0", 0.25, "L: 20 ms" },
        { 35, "c0", 0.49, "L: 0 ms" },
        { 35, "c0", 0.5, "---" },
        { 35, "c0", 0.51, "R: 0 ms" },
        { 35, "c0", 0.75, "R: 20 ms" },
        { 35, "c0", 1.0, "R: 40 ms" },
        // Bass mono.
        { 36, "c0", 0.0, "50 Hz" },
        { 36, "c0", 0.1, "63 Hz" },
        { 36, "c0", 0.3, "99.8 Hz" },
        { 36, "c0", 0.5, "158 Hz" },
        { 36, "c0", 0.75, "281 Hz" },
        { 36, "c0", 1.0, "500 Hz" },
        { 36, "d0", 0.0, "-12 dB" },
        { 36, "d0", 0.4999, "-0.1 dB" },
        { 36, "d0", 0.5001, "+0 dB" },
        { 36, "d0", 0.75, "+6 dB" },
        // Scope: the zoom's hundredths are cut.
        { 37, "d0", 0.0, "x0" },
        { 37, "d0", 1.0, "x1" },
        { 37, "d0", 1.239, "x1.23" },
        { 37, "d0", 4.0, "x4" },
    };
    OneKindAtATime opened;
    for (const auto& c : cases)
    {
        expectValueText (opened.panelFor (c.id), c);
    }

    // The pre-delay's top reads 500 ms only on JUCE's fast exponential, which gives
    // 19.98 for e^ln 20: the exact exponential would read 500.52 ms.
    const auto exact = std::floor ((std::exp (2.995732273553991) - 1.0) * 2634.368421052631) * 0.01;
    EXPECT_EQ (juce::String (exact) + " ms", "500.52 ms");
}

// A panel bound late (after its first 100 ms) still applies its power once bound:
// nothing disables its controls before the power toggle holds the stored state.
TEST (FxPanelKinds, lateBindingStillFollowsThePower)
{
    ignoreXErrors();
    juce::UndoManager undo;
    FxDataHandler data { undo };
    QoParamAttacher attacher;
    attacher.paramUndoManager = &undo;
    juce::ValueTree rack ("fxmain");
    FC_UtilityPanl panel (34, data);
    pump (FX_UnitPanelBase::powerFollowDelayMs + 100);
    panel.prepareParams (rack, attacher);
    ASSERT_TRUE (pumpUntil ([&] { return panel.isFollowingPower(); }));
    EXPECT_TRUE (panel.isUnitOn());
    for (const auto* key : { "c0", "d0", "e0" })
        EXPECT_TRUE (panel.getControl (key)->isEnabled()) << key;

    rack.getChild (0).setProperty ("F_I0_a0", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! panel.getControl ("c0")->isEnabled(); }));
    EXPECT_FALSE (panel.getControl ("c0")->isEnabled());
}

// The column kinds at one size: utility's three rows and bass mono's two blocks centred
// with their gaps, Haas's knob in the middle third; each caption a gap above its knob.
// With no height every row of the utility starts at the same place, 0 high.
TEST (FxPanelKinds, columnKindsStackTheirKnobs)
{
    struct Case
    {
        FxId id;
        const char* key;
        juce::Rectangle<int> caption, knob; // relative to the body
    };
    const Case cases[] {
        { 34, "c0", { 6, 7, 63, 15 }, { 6, 23, 63, 44 } },    { 34, "d0", { 6, 70, 63, 15 }, { 6, 86, 63, 44 } },
        { 34, "e0", { 6, 133, 63, 15 }, { 6, 149, 63, 44 } }, { 35, "c0", { 6, 68, 63, 16 }, { 6, 85, 63, 47 } },
        { 36, "c0", { 6, 29, 63, 15 }, { 6, 45, 63, 46 } },   { 36, "d0", { 6, 109, 63, 15 }, { 6, 125, 63, 46 } },
    };
    OneKindAtATime opened;
    for (const auto& c : cases)
    {
        auto* panel = opened.panelFor (c.id);
        ASSERT_NE (panel, nullptr) << c.id;
        panel->setSize (100, 200);
        ASSERT_EQ (panel->getBodyArea().getHeight(), 200);
        ASSERT_EQ (panel->getBodyArea().getWidth(), 75);
        const auto origin = panel->getBodyArea().getPosition();
        EXPECT_EQ (panel->getCaption (c.key)->getBounds() - origin, c.caption) << c.id << " " << c.key;
        EXPECT_EQ (panel->getControl (c.key)->getBounds() - origin, c.knob) << c.id << " " << c.key;
    }

    auto* utility = opened.panelFor (34);
    ASSERT_NE (utility, nullptr);
    utility->setSize (100, 0);
    for (const auto* key : { "c0", "d0", "e0" })
    {
        EXPECT_EQ (utility->getCaption (key)->getBounds(), juce::Rectangle<int> (1, 1, 98, 0)) << key;
        EXPECT_EQ (utility->getControl (key)->getBounds(), juce::Rectangle<int> (1, 1, 98, 0)) << key;
    }
}
