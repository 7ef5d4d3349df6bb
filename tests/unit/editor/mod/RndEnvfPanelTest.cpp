/*
 * Tests the random and envelope unit panels inside the real editor rack, with the processor
 * rendering noise. Each fixture adds one unit and keeps the panel together with the unit's
 * ValueTree, so clicks and presets can be checked against stored properties. Changes made through
 * buttons or rendering reach the panels asynchronously, so tests pump messages with `pumpUntil`
 * before asserting.
 */
#include "panels/mod/Mod_EnvfPanel.h"
#include "panels/mod/Mod_RndPanel.h"
#include "unit/editor/mod/ModRackRig.h"

#include <gtest/gtest.h>

namespace
{
// Returns the text the knob's slider would show for its current value.
juce::String shown (QoModulatableKnob& knob)
{
    return knob.knob.getTextFromValue (knob.knob.getValue());
}

// Every stored property is named by the tree's type followed by the table key.
void expectDefaults (juce::ValueTree unit, ModKind kind)
{
    ASSERT_TRUE (unit.isValid());
    for (const auto& [key, value] : ModRackRig::defaultsOf (kind))
        EXPECT_DOUBLE_EQ ((double) unit[unit.getType().toString() + key], value) << key;
}

struct RndPanel : ::testing::Test
{
    ModRackRig rack;
    // Members are built in order, so the rack exists before `add` runs and the unit's tree exists
    // after it.
    Mod_RndPanel& rnd = rack.add<Mod_RndPanel> (10);
    juce::ValueTree unit = rack.unitTree ("M_B2_");
};

struct EnvfPanel : ::testing::Test
{
    ModRackRig rack;
    Mod_EnvfPanel& envf = rack.add<Mod_EnvfPanel> (14);
    juce::ValueTree unit = rack.unitTree ("M_C2_");
};
} // namespace

TEST_F (RndPanel, aNewUnitStartsFromItsDefaults)
{
    expectDefaults (unit, ModKind::rnd);
    EXPECT_EQ (rnd.titleLabel.getText(), "RND3");
    EXPECT_EQ (rnd.dragHandle.sourceName, "RND3");
    EXPECT_FALSE (rnd.ctrlSeqTarget.isVisible());
    EXPECT_FLOAT_EQ (rnd.getWidthFactor(), 0.8190955f);
    EXPECT_EQ (shown (rnd.numboxes.knobs[Mod_SahNumboxPanel::smooth]), "0%");
    EXPECT_EQ (shown (rnd.numboxes.knobs[Mod_SahNumboxPanel::output]), "100");

    rnd.switches.bipolarButton.triggerClick();
    rnd.switches.linearButton.triggerClick();
    // Both clicks are asynchronous; waiting for the second one's toggle covers the first as well.
    ASSERT_TRUE (pumpUntil ([this] { return rnd.switches.linearButton.getToggleState(); })) << "both clicks arrived";
    EXPECT_EQ ((int) unit["M_B2_c0"], 1);
    EXPECT_EQ ((int) unit["M_B2_d0"], 1);
    saveSnapshot (rnd, "mod-rnd-panel.png");
}

TEST_F (RndPanel, traceFollowsTheRunningEngineAndItsBipolarSwitch)
{
    EXPECT_FALSE (rnd.display.isLive()) << "nothing drawn before the engine ran";
    // Forty blocks of noise give the engine time to publish values the display can pick up.
    rack.render (40);
    EXPECT_TRUE (pumpUntil ([this] { return rnd.display.isLive() && ! rnd.display.getTracePath().isEmpty(); }));
    EXPECT_TRUE (rnd.display.isLive());
    EXPECT_FALSE (rnd.display.getTracePath().isEmpty());

    rnd.switches.bipolarButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return rnd.switches.bipolarButton.getToggleState(); }));
    rack.render (10);
    EXPECT_TRUE (pumpUntil ([this] { return rnd.display.showsCentreLine(); }));
}

TEST_F (RndPanel, minimisingOnlyStopsTheDisplay)
{
    const auto rateBounds = rnd.rateCtrl.getBounds();
    rnd.minimiseButton.triggerClick();
    // Minimising disables and stops the display but leaves the controls' layout in place.
    ASSERT_TRUE (pumpUntil ([this] { return rnd.isMinimised() && ! rnd.display.isPolling(); }));
    EXPECT_FALSE (rnd.display.isEnabled());
    EXPECT_EQ (rnd.rateCtrl.getBounds(), rateBounds);

    rnd.minimiseButton.triggerClick();
    EXPECT_TRUE (pumpUntil ([this] { return rnd.display.isPolling(); }));
}

TEST_F (RndPanel, presetsKeepTheModulationAssignments)
{
    unit.setProperty ("M_B2_l1", 3, nullptr);
    juce::ValueTree preset ("Preset");
    for (const auto& [name, value] : { std::pair<const char*, const char*> { "c0", "1" }, { "d0", "1" }, { "h0", "1" },
                                       { "i0", "1" }, { "j0", "4" }, { "k0", "0.5" }, { "l0", "0.2" }, { "m0", "0.6" },
                                       { "l1", "9" }, { "k3", "2" }, { "j1", "5" } })
        preset.setProperty (name, value, nullptr);
    rnd.loadUnitStateFromVt (preset);

    // The preset tries to set `l1` to 9, `k3` to 2 and `j1` to 5, yet they end as 3, 0 and 0: the
    // unit keeps its own assignments. The other entries are loaded from their string values.
    for (const auto& [suffix, value] : { std::pair<const char*, double> { "c0", 1 }, { "d0", 1 }, { "h0", 1 },
                                         { "i0", 1 }, { "j0", 4 }, { "k0", 0.5 }, { "l0", 0.2 }, { "m0", 0.6 },
                                         { "l1", 3 }, { "k3", 0 }, { "j1", 0 } })
        EXPECT_DOUBLE_EQ ((double) unit[juce::String ("M_B2_") + suffix], value) << suffix;
}

TEST_F (EnvfPanel, aNewUnitStartsFromItsDefaults)
{
    expectDefaults (unit, ModKind::envf);
    EXPECT_EQ (envf.titleLabel.getText(), "ENV3");
    EXPECT_EQ (envf.dragHandle.sourceName, "ENV3");
    EXPECT_FLOAT_EQ (envf.getWidthFactor(), 0.75f);
    EXPECT_EQ (shown (envf.numboxes.knobs[Mod_EnvfNumboxPanel::inGain]), "0 dB");
    EXPECT_EQ (shown (envf.numboxes.knobs[Mod_EnvfNumboxPanel::fall]), "30%");
    EXPECT_EQ (shown (envf.numboxes.knobs[Mod_EnvfNumboxPanel::delay]), "0 ms");
    EXPECT_FALSE (envf.extButton.getToggleState());

    envf.extButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return envf.extButton.getToggleState(); })) << "the click arrived";
    EXPECT_EQ ((int) unit["M_C2_c0"], 1);
    saveSnapshot (envf, "mod-envf-panel.png");
}

TEST_F (EnvfPanel, traceRisesWithTheInput)
{
    const auto plot = envf.display.getPlotRect();
    const auto trace = [this] { return envf.display.getTracePath().getBounds(); };
    // Rendering silence must settle the trace at the plot bottom.
    rack.render (20, 0.0f);
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (trace().getBottom() - plot.getBottom()) < 0.01f; }));
    EXPECT_NEAR (trace().getBottom(), plot.getBottom(), 0.01f) << "silence sits at 0";

    rack.render (40, 1.6f);
    // A louder input must lift the trace more than a tenth of the plot height above the bottom.
    EXPECT_TRUE (pumpUntil ([&] { return trace().getY() < plot.getBottom() - 0.1f * plot.getHeight(); }));
}

TEST_F (EnvfPanel, powerOffDisablesTheControls)
{
    envf.powerButton.triggerClick();
    // The power click reaches the panel asynchronously, so the test waits for the numboxes to turn
    // off before checking the other controls.
    ASSERT_TRUE (pumpUntil ([this] { return ! envf.numboxes.isEnabled(); })) << "the panel follows its power";
    for (juce::Component* c : std::initializer_list<juce::Component*> { &envf.display, &envf.extButton, &envf.numboxes,
                                                                        &envf.dragHandle })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_FALSE (envf.display.isPolling());
}
