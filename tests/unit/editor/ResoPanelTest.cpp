/*
 * Checks the 3BP filter tab inside a full EditorRig: its layout at the tab size and below it, the
 * frequency and knob texts, the mode selector mirroring a host parameter without writing back, the
 * values that initall and a load write into host parameters and filterMainTree, and how its
 * display picks shapes and redraws from running audio. The reset tests share two helpers. scramble
 * moves every checked value away from its default and waits until the controls show it, so a reset
 * counts as a change. expectValues then reads each value back from the host or the tree and checks
 * that the modulation slot properties are 0.
 */
#include "unit/editor/HostParams.h"
#include "unit/editor/Snapshots.h"
#include <gtest/gtest.h>

namespace
{
// Every test in this file works on the bp3Panel of the main panel's filter panel.
Filter_ResoPanel& resoPanelOf (EditorRig& rig)
{
    return rig.mainPanel().filterPanel.bp3Panel;
}

// One expected rectangle per component; the name labels a failing check.
struct Bounds
{
    juce::Component* c;
    juce::Rectangle<int> bounds;
    const char* name;
};

// EXPECT rather than ASSERT, so one wrong rectangle is reported by name and the remaining cases
// are still checked.
void expectBounds (std::initializer_list<Bounds> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.bounds) << c.name;
}

float treeValue (EditorRig& rig, const char* id)
{
    return (float) rig.processor.filterMainTree.getProperty (id);
}
} // namespace

TEST (ResoPanel, layoutAtTheTabSize)
{
    EditorRig rig;
    auto& panel = resoPanelOf (rig);
    // The expected rectangles below only hold at the 744 x 261 tab size, so the test stops if the
    // panel has another size.
    ASSERT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 744, 261));
    auto& lfo = panel.lfoPanel;
    auto& env = panel.envPanel;
    using E = Filter_ResoEnvCtrlPanel;

    // Each rectangle is relative to the component's parent; for example, the LFO title sits at 1,
    // 1 inside the LFO column, not inside the panel.
    expectBounds ({
        { &lfo, { 9, 11, 155, 118 }, "LFO column" },
        { &env, { 9, 141, 155, 112 }, "envelope column" },
        { &panel.bpModPanel, { 280, 168, 265, 55 }, "band modulation" },
        { &panel.display, { 187, 8, 451, 74 }, "display" },
        { &lfo.title, { 1, 1, 11, 116 }, "LFO title" },
        { &lfo.waveformButton, { 28, 6, 97, 36 }, "waveform" },
        { &lfo.bipolarButton, { 131, 15, 19, 18 }, "bipolar" },
        { &lfo.rateCtrl, { 22, 52, 67, 65 }, "rate" },
        { &lfo.amountLabel, { 97, 58, 53, 17 }, "Amt label" },
        { &lfo.amountKnob, { 97, 76, 53, 41 }, "LFO amount" },
        { &env.captions[E::inGain], { 28, 4, 55, 12 }, "InGain caption" },
        { &env.knobs[E::inGain], { 26, 18, 53, 37 }, "input gain" },
        { &env.captions[E::amount], { 95, 4, 55, 12 }, "Amt caption" },
        { &env.knobs[E::amount], { 93, 18, 53, 37 }, "env amount" },
        { &env.captions[E::attack], { 28, 59, 55, 12 }, "Attack caption" },
        { &env.knobs[E::attack], { 26, 73, 53, 37 }, "attack" },
        { &env.captions[E::release], { 95, 59, 54, 12 }, "Release caption" },
        { &env.knobs[E::release], { 93, 73, 53, 37 }, "release" },
        { &panel.bpModPanel.slots[0], { 104, 19, 25, 25 }, "band slot 1" },
        { &panel.bpModPanel.slots[1], { 136, 19, 25, 25 }, "band slot 2" },
    });
    // The route label takes no space at the tab size.
    EXPECT_TRUE (panel.routeLabel.getBounds().isEmpty());

    // Sizes smaller than the panel's margins; the layout must never give any child a negative
    // width or height, even at 0 x 0.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 2), juce::Point<int> (40, 10) })
    {
        panel.setSize (size.x, size.y);
        for (auto* c : panel.getChildren())
            EXPECT_TRUE (c->getWidth() >= 0 && c->getHeight() >= 0) << c->getName() << " at " << size.toString();
    }
}

TEST (ResoPanel, frequencyTexts)
{
    // The texts are truncated, not rounded: 99.999 gives 99.99Hz, 999.99 gives 999.9Hz, 457.49
    // gives 457.4Hz and 2079 gives 2.07kHz. From 1000 on the unit is kHz, and trailing zeros are
    // dropped (1kHz, 20kHz).
    const std::pair<double, const char*> cases[] = {
        { 99.999, "99.99Hz" }, { 100.0, "100Hz" },    { 999.99, "999.9Hz" }, { 1000.0, "1kHz" },
        { 1234.5, "1.23kHz" }, { 20000.0, "20kHz" }, { 457.49, "457.4Hz" }, { 2079.0, "2.07kHz" },
    };
    for (const auto& [hz, text] : cases)
        EXPECT_EQ (Filter_ResoPanel::getFreqStr (hz), text) << hz;

    EditorRig rig;
    auto& panel = resoPanelOf (rig);
    // A new state's range, then the range's own defaults, through the 128-point table.
    EXPECT_EQ (panel.getRangeText (false), "100Hz");
    EXPECT_EQ (panel.getRangeText (true), "10kHz");
    // The last argument keeps the other thumb from being nudged while one end moves.
    panel.rangeSlider.setMinValue (0.116784f, juce::sendNotificationSync, false);
    panel.rangeSlider.setMaxValue (0.8824f, juce::sendNotificationSync, false);
    // The caption changes only after messages are handled, so the test pumps until it leaves the
    // default.
    ASSERT_TRUE (pumpUntil ([&] { return panel.getRangeText (false) != "100Hz"; }));
    // The range defaults 0.116784 and 0.8824 read as 100.6Hz and 9.88kHz through the table, not
    // exactly as 100Hz and 10kHz.
    EXPECT_EQ (panel.getRangeText (false), "100.6Hz");
    EXPECT_EQ (panel.getRangeText (true), "9.88kHz");
    // A band slider's text is taken within the current range: 0.5 between 100.6Hz and 9.88kHz
    // reads 997.6Hz.
    EXPECT_EQ (panel.bandSliders[1].getTextFromValue (0.5), "997.6Hz");

    // The whole range; band positions then run from end to end.
    panel.rangeSlider.setMinValue (0.0, juce::sendNotificationSync, false);
    panel.rangeSlider.setMaxValue (1.0, juce::sendNotificationSync, false);
    // The full normalised range 0..1 spans 50Hz to 20kHz.
    ASSERT_TRUE (pumpUntil ([&] { return panel.getRangeText (false) == "50Hz"; }));
    EXPECT_EQ (panel.getRangeText (true), "20kHz");
    EXPECT_EQ (panel.bandSliders[0].getTextFromValue (0.0), "50Hz");
    // A2_w0 holds the lower end of the range and A2_x0 the upper end.
    EXPECT_EQ (treeValue (rig, "A2_w0"), 0.0f) << "the range is stored in the tree";
    EXPECT_EQ (treeValue (rig, "A2_x0"), 1.0f);

    // A load or undo that rewrites the tree moves the slider and the caption.
    rig.processor.filterMainTree.setProperty ("A2_x0", 0.5, nullptr);
    // Writing the tree directly, as a load does, must reach both the caption and the slider; an
    // upper end of 0.5 reads 1kHz.
    ASSERT_TRUE (pumpUntil ([&] { return panel.getRangeText (true) == "1kHz"; })) << panel.getRangeText (true).toStdString();
    EXPECT_EQ (panel.rangeSlider.getMaxValue(), 0.5);

    // Reads the text that the inner slider of a modulatable knob shows for a normalised value.
    auto text = [&] (QoModulatableKnob& knob, double v) { return knob.knob.getTextFromValue (v); };
    using R = Filter_ResoPanel;
    using E = Filter_ResoEnvCtrlPanel;
    struct Case
    {
        QoModulatableKnob* knob;
        double v;
        const char* text;
    };
    // The LFO amount, input gain and envelope amount are centred on 0.5. The exact centre shows an
    // unsigned 0, and values just off centre keep their sign: 0.504 gives +0% and 0.499 gives -1%.
    // The input gain spans -24 to +24 dB, and an envelope amount of 0.25 reads -50%.
    const Case knobCases[] = {
        { &panel.knobs[R::smooth], 0.3, "30%" },
        { &panel.knobs[R::spread], 0.5, "50" },
        { &panel.lfoPanel.amountKnob, 1.0, "+100%" },
        { &panel.lfoPanel.amountKnob, 0.75, "+50%" },
        { &panel.lfoPanel.amountKnob, 0.5, "0%" },
        { &panel.lfoPanel.amountKnob, 0.504, "+0%" },
        { &panel.lfoPanel.amountKnob, 0.499, "-1%" },
        { &panel.lfoPanel.amountKnob, 0.0, "-100%" },
        { &panel.envPanel.knobs[E::inGain], 1.0, "+24 dB" },
        { &panel.envPanel.knobs[E::inGain], 0.5, "0 dB" },
        { &panel.envPanel.knobs[E::inGain], 0.501, "+0 dB" },
        { &panel.envPanel.knobs[E::inGain], 0.499, "-0.1 dB" },
        { &panel.envPanel.knobs[E::inGain], 0.49, "-0.5 dB" },
        { &panel.envPanel.knobs[E::inGain], 0.0, "-24 dB" },
        { &panel.envPanel.knobs[E::attack], 0.3, "30" },
        { &panel.envPanel.knobs[E::amount], 0.25, "-50%" },
    };
    for (const auto& c : knobCases)
        EXPECT_EQ (text (*c.knob, c.v), c.text) << c.knob->knob.getName() << " at " << c.v;
}

TEST (ResoPanel, modeFollowsTheHostWithoutWritingBack)
{
    EditorRig rig;
    auto& panel = resoPanelOf (rig);
    auto& mode = panel.modeButton;
    // A2_a0 is the host parameter behind the mode selector.
    auto& param = *rig.processor.valueTreeState.getParameter ("A2_a0");
    // Lets startup messages run before the route label is read at its default mode.
    pump (250);
    EXPECT_EQ (panel.routeLabel.getText(), "LFO1 > BP1, BP2, BP3");

    WriteBackCounter counter (param);
    const ShownWhenChangeArrives arrival (mode);
    // A normalised value of 1.0 selects the third of the three modes, index 2.
    param.setValueNotifyingHost (1.0f); // mode 3
    // Taken after the host write, so only writes that the editor echoes back are counted.
    const int before = counter.writes;
    ASSERT_TRUE (pumpUntil ([&] { return mode.getButton (2).getToggleState(); }));
    EXPECT_EQ (arrival.index(), 0) << "mirrored before the delay";
    EXPECT_EQ (panel.routeLabel.getText(), "LFO1 > BP1, LFO1(inv) > BP2, LFO2 > BP3");
    // Well past any delayed update: the mirrored change must still not have been written back.
    pump (150);
    EXPECT_EQ (counter.writes, before);

    mode.getButton (2).triggerClick();
    pump (50);
    EXPECT_EQ (counter.writes, before) << "the lit button writes nothing";

    // setValue clamps to the three indices: -1 gives 0 and 2.7 gives 2. The host then holds index
    // / 2, so index 1 gives 0.5.
    const std::pair<float, int> values[] = { { -1.0f, 0 }, { 1.0f, 1 }, { 2.7f, 2 } };
    for (const auto& [v, index] : values)
    {
        mode.setValue (v);
        EXPECT_EQ (mode.getCurrentIndex(), index) << v;
        EXPECT_FLOAT_EQ (rig.hostValue ("A2_a0"), (float) index / 2.0f) << v;
        EXPECT_EQ (panel.routeLabel.getText(), ResoModeButton::routingText (index));
    }
}

namespace
{
// The 3BP settings that initall and an empty load restore, host parameters and tree
// properties alike.
struct Expected
{
    // host picks where the value is read: from the host parameter when true, otherwise from
    // filterMainTree.
    const char* id;
    float value;
    bool host;
};

void scramble (EditorRig& rig)
{
    for (auto* id : { "A2_a0", "A2_b0", "A2_c0", "A2_d0", "A2_e0", "A2_f0", "A2_g0", "A2_m0", "A2_n0" })
        setHost (rig, id, 0.9f);
    auto& tree = rig.processor.filterMainTree;
    tree.setProperty ("A2_r0", 5, nullptr);
    for (auto* id : { "A2_k0", "A2_p0", "A2_s0", "A2_t0", "A2_u0", "A2_v0", "A2_w0", "A2_x0" })
        tree.setProperty (id, 0.97, nullptr);
    for (auto* id : { "A2_h0", "A2_y0" })
        tree.setProperty (id, true, nullptr);
    tree.setProperty ("A2_j0", 3, nullptr);
    // Slot properties; expectValues checks that every one of them goes back to 0.
    for (auto* id : { "A2_b1", "A2_b3", "A2_f1", "A2_p1", "A2_k3", "A2_v1" })
        tree.setProperty (id, 5, nullptr);
    // Every control shows its scrambled value, those bound to the tree after a message and
    // the mode selector after its mirror: one that does not takes a reset as no change.
    ASSERT_TRUE (awaitPostedMessages() && pumpUntil ([&] { return resoPanelOf (rig).modeButton.getCurrentIndex() == 2; }));
}

// Each value must match within 1e-6.
void expectValues (EditorRig& rig, std::initializer_list<Expected> expected, const char* how)
{
    for (const auto& e : expected)
    {
        const float v = e.host ? rig.hostValue (e.id) : treeValue (rig, e.id);
        EXPECT_NEAR (v, e.value, 1.0e-6f) << how << " " << e.id;
    }
    for (auto* id : { "A2_b1", "A2_b3", "A2_f1", "A2_p1", "A2_k3", "A2_v1" })
        EXPECT_EQ (treeValue (rig, id), 0.0f) << how << ": slot " << id << " cleared";
}
} // namespace

TEST (ResoPanel, initallWritesTheResetValues)
{
    EditorRig rig;
    scramble (rig);
    // initall runs on a scrambled state, so every expected default must actually be written.
    rig.mainPanel().initall();
    expectValues (rig,
                  { { "A2_a0", 0, true },       { "A2_b0", 0.33f, true },    { "A2_c0", 0.5f, true },
                    { "A2_d0", 0.66f, true },   { "A2_e0", 0, true },        { "A2_f0", 0, true },
                    { "A2_g0", 0.5f, true },    { "A2_m0", 0.3f, true },     { "A2_n0", 0, true },
                    { "A2_h0", 0, false },      { "A2_j0", 10, false },      { "A2_k0", 0.3f, false },
                    { "A2_p0", 0.5f, false },   { "A2_y0", 0, false },       { "A2_s0", 0, false },
                    { "A2_r0", 0, false },
                    { "A2_t0", 0, false },      { "A2_u0", 0.5f, false },    { "A2_v0", 0.5f, false },
                    { "A2_w0", 0.116784f, false }, { "A2_x0", 0.8824f, false } },
                  "initall");
}

TEST (ResoPanel, bothRangeEndsMoveTogether)
{
    // Set end by end, the lower end could not pass the old upper end (or the reverse).
    struct Case
    {
        double fromLow, fromHigh;
        const char* action;
        double low, high;
    };
    // In the first case, writing the lower end 0.116784 first would exceed the old upper end 0.05.
    // In the last case, writing the upper end 0.2 first would fall below the old lower end 0.9.
    // Only a move of both ends together reaches the expected pair.
    const Case cases[] = {
        { 0.0, 0.05, "initall", 0.116784, 0.8824 },
        { 0.0, 0.05, "load", 0.6, 0.9 },
        { 0.9, 1.0, "load", 0.1, 0.2 },
    };
    EditorRig rig;
    auto& tree = rig.processor.filterMainTree;
    // One rig serves all cases; each case starts by writing both ends of the range.
    for (const auto& c : cases)
    {
        tree.setProperty ("A2_w0", c.fromLow, nullptr);
        tree.setProperty ("A2_x0", c.fromHigh, nullptr);
        // Both ends must reach the range slider before the action, or the action would start from
        // the slider's previous range.
        ASSERT_TRUE (awaitPostedMessages()) << "the range slider takes both ends";
        if (juce::String (c.action) == "initall")
        {
            rig.mainPanel().initall();
        }
        else
        {
            // A minimal saved state: a filter root with a bp3 child that holds only the two range
            // ends.
            juce::ValueTree state ("filter");
            juce::ValueTree bp3 ("bp3");
            bp3.setProperty ("A2_w0", c.low, nullptr).setProperty ("A2_x0", c.high, nullptr);
            state.appendChild (bp3, nullptr);
            rig.mainPanel().filterPanel.loadMainFilterStateFromVt (state);
        }
        const auto from = juce::String (c.fromLow) + ".." + juce::String (c.fromHigh) + " " + c.action;
        EXPECT_NEAR (treeValue (rig, "A2_w0"), c.low, 1.0e-6) << from;
        EXPECT_NEAR (treeValue (rig, "A2_x0"), c.high, 1.0e-6) << from;
    }
}

TEST (ResoPanel, loadingAStateWithoutPropertiesGivesTheDefaults)
{
    EditorRig rig;
    scramble (rig);
    juce::ValueTree state ("filter");
    state.setProperty ("A0_e0", "1", nullptr);
    // A bp3 child without any properties: every value must come from the load's defaults, not stay
    // scrambled.
    state.appendChild (juce::ValueTree ("bp3"), nullptr);
    rig.mainPanel().filterPanel.loadMainFilterStateFromVt (state);
    // Unlike initall, the release and division take their stored defaults.
    expectValues (rig,
                  { { "A2_a0", 0, true },       { "A2_b0", 0.33f, true },    { "A2_c0", 0.5f, true },
                    { "A2_d0", 0.66f, true },   { "A2_e0", 0, true },        { "A2_m0", 0.3f, true },
                    { "A2_g0", 0.5f, true },    { "A2_n0", 0, true },        { "A2_h0", 0, false },
                    { "A2_j0", 10, false },     { "A2_k0", 0.3f, false },    { "A2_p0", 0.5f, false },
                    { "A2_y0", 0, false },      { "A2_r0", 0, false },      { "A2_t0", 0.3f, false },    { "A2_u0", 0.5f, false },
                    { "A2_w0", 0.116784f, false }, { "A2_x0", 0.8824f, false } },
                  "empty load");

    // Stored values load as they are.
    state.getChildWithName ("bp3").setProperty ("A2_c0", "0.25", nullptr).setProperty ("A2_t0", "0.75", nullptr);
    // Loading the same state again, now with two stored values; they are strings and arrive as
    // numbers.
    rig.mainPanel().filterPanel.loadMainFilterStateFromVt (state);
    EXPECT_FLOAT_EQ (rig.hostValue ("A2_c0"), 0.25f);
    EXPECT_FLOAT_EQ (treeValue (rig, "A2_t0"), 0.75f);
}

TEST (ResoDisplay, resonancePicksOneOfSixtyFourShapes)
{
    // Resonance picks one of 64 shapes: 0.5 gives 32 and 63/64 gives 63. Values at or above 1,
    // below 0, and NaN are clamped to 63 or 0.
    const std::pair<float, int> cases[] = {
        { 0.0f, 0 }, { 0.5f, 32 }, { 63.0f / 64.0f, 63 }, { 1.0f, 63 }, { -0.2f, 0 }, { 7.0f, 63 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const auto& [reso, shape] : cases)
        EXPECT_EQ (ResoDispPanel::shapeIndexFor (reso), shape) << reso;
}

TEST (ResoDisplay, bandsFollowTheRunningEngine)
{
    EditorRig rig;
    // The display only polls while it is on screen.
    showOnScreen (rig);
    // A0_e0 at 0.2 selects the 3BP tab, whose display is under test.
    setHost (rig, "A0_e0", 0.2f); // 3BP
    auto& display = resoPanelOf (rig).display;
    runAudio (rig);
    ASSERT_TRUE (pumpUntil ([&] { return ! display.bands.getPath().isEmpty(); }));
    saveSnapshot (*rig.editor, rig.mainPanel().filterPanel, "filter-3bp.png");

    for (auto change : { std::pair<const char*, float> { "A2_e0", 0.9f }, { "A2_c0", 0.1f } })
    {
        // Waits until the display has drawn the latest data, so before holds the settled path
        // rather than a path that is still changing.
        ASSERT_TRUE (pumpUntil ([&] { return display.hasDrawnLatest(); })) << change.first;
        const auto before = display.bands.getPath();
        setHost (rig, change.first, change.second);
        // Runs audio so that the engine publishes bands for the new value.
        runAudio (rig, 40);
        EXPECT_TRUE (pumpUntil ([&] { return display.bands.getPath() != before; })) << change.first;
        const auto bounds = display.bands.getPath().getBounds();
        // The new path must have finite bounds.
        EXPECT_TRUE (std::isfinite (bounds.getX()) && std::isfinite (bounds.getBottom()));
    }

    // The same values again cause no redraw.
    ASSERT_TRUE (pumpUntil ([&] { return display.hasDrawnLatest(); }));
    const auto settled = display.bands.getPath();
    auto& data = rig.processor.getFilterData();
    // Raising the flag without new values must leave the drawn path unchanged.
    data.bp3DispChanged = true;
    ASSERT_TRUE (pumpUntil ([&] { return display.hasDrawnLatest(); }));
    EXPECT_EQ (display.bands.getPath(), settled);
}
