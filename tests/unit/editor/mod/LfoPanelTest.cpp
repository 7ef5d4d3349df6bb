/*
 * Drives a Mod_LfoPanel placed at index 2 of a ModRackRig, whose unit keys carry the M_A2_ prefix
 * and whose title reads LFO3. Tests act as a user or a state load would, by clicking, turning
 * knobs or writing the unit tree. They pump messages until the asynchronous follow-up lands, then
 * check both the tree and the widgets. Later tests run the engine to follow the display dot and,
 * last, route the LFO to the filter level and measure the gated audio.
 */
#include "panels/mod/Mod_LfoPanel.h"
#include "unit/editor/mod/ModRackRig.h"

#include <gtest/gtest.h>

namespace
{
// Members initialise in declaration order, so rack must stay above lfo and unit, whose
// initialisers use it.
struct LfoPanel : ::testing::Test
{
    // Returns what an expansion knob shows for its current value, so the checks cover the
    // formatting and not the raw stored number.
    juce::String text (int knob)
    {
        auto& slider = lfo.expansion.knobs[(size_t) knob].knob;
        return slider.getTextFromValue (slider.getValue());
    }

    ModRackRig rack;
    Mod_LfoPanel& lfo = rack.add<Mod_LfoPanel> (2);
    juce::ValueTree unit = rack.unitTree ("M_A2_");
};
} // namespace

TEST_F (LfoPanel, aNewUnitStartsFromItsDefaults)
{
    ASSERT_TRUE (unit.isValid());
    for (const auto& [key, value] : ModRackRig::defaultsOf (ModKind::lfo))
        EXPECT_DOUBLE_EQ ((double) unit["M_A2_" + key], value) << key;
    // k0's default reads back as the float nearest 0.3 widened to double, so the exact expected
    // value is 0.30000001192092896 rather than 0.3.
    EXPECT_DOUBLE_EQ ((double) unit["M_A2_k0"], 0.30000001192092896);

    EXPECT_EQ (lfo.titleLabel.getText(), "LFO3");
    EXPECT_EQ (lfo.dragHandle.sourceName, "LFO3");
    EXPECT_FALSE (lfo.ctrlSeqTarget.isVisible());
    EXPECT_EQ (lfo.waveformButton.getCurWaveformIndex(), 0);
    auto& rate = lfo.rateCtrl.syncRateKnob.knob;
    EXPECT_EQ (rate.getTextFromValue (rate.getValue()), "1/2");
    EXPECT_EQ (text (Mod_LfoExpansionPanel::phase), "0");
    EXPECT_EQ (text (Mod_LfoExpansionPanel::offset), "0");
    EXPECT_EQ (text (Mod_LfoExpansionPanel::smooth), "0%");
    EXPECT_EQ (text (Mod_LfoExpansionPanel::level), "100");
    EXPECT_FALSE (lfo.showButton.getToggleState());

    // Written straight into the tree with no undo manager, as a load would, the knobs follow with
    // no pump: offset 0.75 reads +50 and phase 0.25 reads 90.
    unit.setProperty ("M_A2_m0", 0.75, nullptr);
    unit.setProperty ("M_A2_l0", 0.25, nullptr);
    EXPECT_EQ (text (Mod_LfoExpansionPanel::offset), "+50");
    EXPECT_EQ (text (Mod_LfoExpansionPanel::phase), "90");
}

TEST_F (LfoPanel, showWidensThePanelInTheRack)
{
    // Folded, the width factor is about 0.754; showing the expansion sets z1 to 1 and raises it to
    // 1.135, so the laid-out width should grow by about 1.135 / 0.754 = 1.51, within 0.02.
    EXPECT_FLOAT_EQ (lfo.getWidthFactor(), 0.7537699937820435f);
    const int narrow = lfo.getWidth();
    lfo.showButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return lfo.expansion.isVisible() && lfo.getWidth() != narrow; })) << "the rack laid out again";
    EXPECT_EQ ((int) unit["M_A2_z1"], 1);
    EXPECT_FLOAT_EQ (lfo.getWidthFactor(), 1.135f);
    EXPECT_NEAR ((double) lfo.getWidth() / narrow, 1.135 / 0.7537699937820435, 0.02) << "the rack laid out again";
    EXPECT_TRUE (lfo.expansion.getBounds().getRight() <= lfo.getWidth());
    EXPECT_TRUE (lfo.expansion.isVisible());
    saveSnapshot (lfo, "mod-lfo-panel.png");

    lfo.showButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return ! lfo.expansion.isVisible(); })) << "folded away";
    EXPECT_EQ (lfo.getWidth(), narrow);
    EXPECT_FALSE (lfo.expansion.isVisible()) << "folded away, it covers nothing";
}

TEST_F (LfoPanel, displayFollowsTheSwitchesAndKnobs)
{
    // Half level with bipolar on should keep every drawn value within 0.25 to 0.75 around the 0.5
    // centre; the 1e-6 slack absorbs float rounding. A span above 0.4 then shows the wave is not
    // flat.
    lfo.expansion.knobs[Mod_LfoExpansionPanel::level].knob.setValue (0.5);
    lfo.switches.buttons[LfoCtrlButtonPanel::bipolar].triggerClick();
    const auto halfLevelAroundTheCentre = [this]
    {
        const auto& wave = lfo.display.getWaveValues();
        const auto [lowest, highest] = std::minmax_element (wave.begin(), wave.end());
        return ! wave.empty() && lfo.display.showsCentreLine() && *lowest >= 0.25f - 1.0e-6f && *highest <= 0.75f + 1.0e-6f;
    };
    EXPECT_TRUE (pumpUntil (halfLevelAroundTheCentre));
    const auto& values = lfo.display.getWaveValues();
    const auto [low, high] = std::minmax_element (values.begin(), values.end());
    EXPECT_GE (*low, 0.25f - 1.0e-6f);
    EXPECT_LE (*high, 0.75f + 1.0e-6f);
    EXPECT_GT (*high - *low, 0.4f);
    EXPECT_TRUE (lfo.display.showsCentreLine()) << "the data handler saw the bipolar switch";

    // Choosing waveform 5 must reach both the stored g0 and the state the display draws from, and
    // the latter is waited for by pumping.
    lfo.waveformButton.setWaveform (5);
    EXPECT_TRUE (pumpUntil ([this] { return lfo.getPramStatesForDrawPath().waveform == 5; }));
    EXPECT_EQ ((int) unit["M_A2_g0"], 5);
    EXPECT_EQ (lfo.getPramStatesForDrawPath().waveform, 5);
}

TEST_F (LfoPanel, dotFollowsTheRunningEngine)
{
    EXPECT_TRUE (lfo.display.isPolling());
    const auto plot = lfo.display.getPlotArea();
    const auto& record = rack.rig.processor.getModData().lfoData[2];
    // The dot's centre should sit at plot.x + dispPhase * plot.width within 0.01 px; with a plot
    // 200 wide at x 10 and phase 0.25, that is x 60. Rendering a second time proves it keeps
    // tracking.
    const auto dotFollows = [&] { return std::abs (lfo.display.getDotPath().getBounds().getCentreX() - (plot.getX() + record.dispPhase.load() * plot.getWidth())) < 0.01f; };
    rack.render (40);
    ASSERT_GT (record.dispPhase.load(), 0.0f) << "the engine ran";
    EXPECT_TRUE (pumpUntil (dotFollows));

    rack.render (40);
    EXPECT_TRUE (pumpUntil (dotFollows));
}

TEST_F (LfoPanel, powerOffDisablesAllButTheHeader)
{
    // Power off writes a0 = 0, disables the listed children and stops the display polling, while
    // power and minimise stay usable so the unit can be switched back on.
    lfo.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return ! lfo.display.isPolling(); })) << "the panel follows its power";
    EXPECT_EQ ((int) unit["M_A2_a0"], 0);
    for (juce::Component* c : std::initializer_list<juce::Component*> { &lfo.display, &lfo.showButton, &lfo.expansion,
                                                                        &lfo.waveformButton, &lfo.rateCtrl,
                                                                        &lfo.switches, &lfo.dragHandle })
        EXPECT_FALSE (c->isEnabled());
    EXPECT_TRUE (lfo.powerButton.isEnabled());
    EXPECT_TRUE (lfo.minimiseButton.isEnabled());
    EXPECT_FALSE (lfo.display.isPolling());
}

TEST_F (LfoPanel, powerRestoredByUndoEnablesTheControlsAgain)
{
    // Opening a transaction first makes the power click a single undo step, so one undo() restores
    // a0 to 1.
    rack.undo().beginNewTransaction();
    lfo.powerButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return ! lfo.rateCtrl.isEnabled(); }));

    rack.undo().undo();
    // The controls follow the restored power once its change reaches the switch.
    ASSERT_TRUE (pumpUntil ([this] { return lfo.rateCtrl.isEnabled(); }));
    EXPECT_EQ ((int) unit["M_A2_a0"], 1);
    EXPECT_TRUE (lfo.rateCtrl.isEnabled());
    EXPECT_TRUE (lfo.display.isPolling());

    // Without an undo manager, as a load writes it, the controls must still follow the power going
    // off.
    unit.setProperty ("M_A2_a0", 0, nullptr); // as a state load writes it
    EXPECT_TRUE (pumpUntil ([this] { return ! lfo.rateCtrl.isEnabled(); }));
}

TEST_F (LfoPanel, presetsSetTheSoundNotTheUnitsOwnState)
{
    unit.setProperty ("M_A2_k1", 4, nullptr);
    juce::ValueTree preset ("Preset");
    const std::pair<const char*, juce::var> attributes[] {
        { "a0", "0" },  { "z0", "1" },   { "z1", "1" },  { "_0", "3" },   { "k1", "9" },  { "l1", "7" },
        { "g0", "3" },  { "k0", "0.7" }, { "c0", "1" },  { "j0", "99" },  { "m0", "-2" }, { "o0", "0.4" },
        { "h0", "1" },  { "i0", "2" },   { "presetname", "Slow" },
    };
    for (const auto& [name, value] : attributes)
        preset.setProperty (name, value, nullptr);

    // After the load, g0, k0, c0, o0, h0 and i0 carry the preset's values; a0, z0, z1, l1 and k1
    // (which stays at the 4 written above) keep the unit's own, the _0 attribute's 3 does not
    // reach M_A2_0, j0's 99 lands as 13 and m0's -2 as 0.
    lfo.loadUnitStateFromVt (preset);
    const std::pair<const char*, double> expected[] {
        { "a0", 1 }, { "z0", 0 },  { "z1", 0 },  { "0", 0 },    { "k1", 4 }, { "l1", 0 }, { "g0", 3 }, { "k0", 0.7 },
        { "c0", 1 }, { "j0", 13 }, { "m0", 0 },  { "o0", 0.4 }, { "h0", 1 }, { "i0", 2 },
    };
    for (const auto& [suffix, value] : expected)
        EXPECT_DOUBLE_EQ ((double) unit[juce::String ("M_A2_") + suffix], value) << suffix;
}

// The whole way a user goes: the unit is added in the rack, its drag handle dropped on
// the filter level's slot, the slot's amount turned down, and the audio follows.
TEST (LfoPanelInTheEditor, anAddedLfoDroppedOnTheLevelSlotGatesTheOutput)
{
    ModRackRig rack;
    auto& lfo = rack.add<Mod_LfoPanel> (0);
    // Rectangle waveform with sync gives a tempo-tied square, so the gated level shows as distinct
    // open and closed windows.
    lfo.waveformButton.setWaveform (5); // rectangle
    lfo.rateCtrl.syncButton.triggerClick();
    auto& slot = rack.rig.mainPanel().filterPanel.panLevPanel.levelKnob.modKnobs[0];
    // Dropping the handle on the level knob's first mod slot with amount -1 routes the LFO there;
    // the router order M_Z0_b0 and the filter's A0_d1 record it.
    const auto drag = dragFrom (&lfo.dragHandle, lfo.dragHandle.sourceName);
    ASSERT_TRUE (slot.isInterestedInDragSource (drag));
    slot.itemDropped (drag);
    slot.setValue (-1.0f);
    ASSERT_TRUE (pumpUntil ([&] { return lfo.rateCtrl.syncButton.getToggleState(); })) << "the click turned sync on";

    EXPECT_EQ (rack.rig.processor.modMainTree["M_Z0_b0"].toString(), "MOD:10");
    EXPECT_EQ ((int) rack.rig.processor.filterMainTree["A0_d1"], 1);

    // 50 ms windows over two seconds: one cycle a second at the default 120 BPM.
    rack.render (48000 / ModRackRig::blockSize);
    // Each of the 40 windows holds 2400 samples, 50 ms at 48 kHz, processed as ten 240-sample
    // blocks of noise within ±0.05; only channel 0 feeds the RMS.
    std::vector<double> rms;
    for (int w = 0; w < 40; ++w)
    {
        juce::AudioBuffer<float> buffer (rack.rig.processor.getTotalNumInputChannels(), 2400);
        juce::MidiBuffer midi;
        double sum = 0.0;
        for (int start = 0; start < 2400; start += 240)
        {
            // This block points into the window's own channels from sample start on, so processing
            // writes back into buffer without a copy.
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, 240);
            for (int ch = 0; ch < block.getNumChannels(); ++ch)
                for (int i = 0; i < 240; ++i)
                    block.setSample (ch, i, 0.1f * (rack.random.nextFloat() - 0.5f));
            rack.rig.processor.processBlock (block, midi);
            for (int i = 0; i < 240; ++i)
                sum += block.getSample (0, i) * block.getSample (0, i);
        }
        rms.push_back (std::sqrt (sum / 2400.0));
    }
    const auto [low, high] = std::minmax_element (rms.begin(), rms.end());
    EXPECT_GT (*high, 0.005);
    EXPECT_LT (*low, 0.05 * *high) << "the level closes for half of each cycle";
    // Counts crossings of half the loudest RMS between neighbouring windows; two square cycles
    // give about four edges, and 3 to 5 allows for where the first window falls in a cycle.
    int changes = 0;
    for (size_t i = 1; i < rms.size(); ++i)
        changes += (rms[i] > 0.5 * *high) != (rms[i - 1] > 0.5 * *high) ? 1 : 0;
    EXPECT_GE (changes, 3);
    EXPECT_LE (changes, 5) << "two cycles in two seconds";
}
