/*
 * Checks the XY pad and macro units and the control-sequencer gate they share through the engine
 * base, using the same rack fixture as the handler tests. XY outputs are the pad position shifted
 * by -0.5 and reached through a 512-sample linear glide, with modulation bounded at the pad's
 * edge. Macro units write one channel per macro, glide from 0, and turn a button above a threshold
 * into 0 or 1, shifted down by 0.5 when bipolar. The last test drives a sequencer lane event into
 * an XY unit and traces the 480-sample ramp that opens its outputs.
 */
#include "unit/support/ModRackFixture.h"

#include <gtest/gtest.h>

TEST (QoXyEngine, padPositionsSettleOnTheirChannels)
{
    struct Case { const char* unitToken; const char* head; int xChannel; float x; float y; float expectedX; float expectedY; };
    // Each output is the position minus 0.5 over a span of 0.9999998, so (1, 0) gives 0.4999999
    // and -0.4999999, and 0.75 gives about 0.2499999.
    const Case cases[] {
        { "MOD:170", "M_D0_", 16, 0.5f, 0.5f, 0.0f, 0.0f },
        { "MOD:170", "M_D0_", 16, 1.0f, 0.0f, 0.4999999f, -0.4999999f },
        { "MOD:190", "M_D2_", 20, 0.75f, 0.25f, 0.25f, -0.25f },
    };
    for (const auto& c : cases)
    {
        ModRackFixture rack;
        rack.set (juce::String (c.head) + "c0", c.x);
        rack.set (juce::String (c.head) + "d0", c.y);
        rack.setRack (c.unitToken);
        // Three full blocks run so the outputs are past the 512-sample glide from the start.
        for (int i = 0; i < 3; ++i)
            rack.run (512);
        EXPECT_NEAR (rack.sample (c.xChannel, 511), c.expectedX, 1.0e-6f);
        EXPECT_NEAR (rack.sample (c.xChannel + 1, 511), c.expectedY, 1.0e-6f);
    }
}

TEST (QoXyEngine, jumpGlidesLinearlyAcrossBlocksAndModulationIsLimited)
{
    ModRackFixture rack;
    rack.set ("M_D0_c0", 0.0f);
    rack.setRack ("MOD:170");
    for (int i = 0; i < 3; ++i)
        rack.run (512);

    rack.set ("M_D0_c0", 1.0f);
    const auto ramp = rack.collect (16, 6, 100);
    // Sample i of the glide is -0.4999999 plus (i + 1) 512ths of the span, so the first sample
    // already moves and sample 511 lands on 0.4999999.
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (ramp[(size_t) i], -0.4999999f + (i + 1) * (0.9999998f / 512.0f), 1.0e-5f) << i;
    EXPECT_NEAR (ramp[520], 0.4999999f, 1.0e-6f);
    // The display carries the unshifted position, 0.5 above the channel's value.
    EXPECT_NEAR (rack.modData.xyData[0].dispX.load(), 0.9999999f, 1.0e-6f);

    // a macro at 1 pushes X further: the channel stays at the pad's edge
    rack.set ("M_H0_e0", 1.0f);
    rack.set ("M_D0_c1", 41);
    rack.set ("M_D0_c2", 1.0f);
    // The macro's token comes first so the XY unit reads the macro's output of the same block.
    rack.setRack ("MOD:410 170");
    for (float v : rack.collect (16, 4, 512))
        ASSERT_LE (v, 0.5f);
}

TEST (QoMacroEngine, freshUnitDrivesOnlyItsFirstMacro)
{
    ModRackFixture rack;
    for (int channel = 41; channel <= 43; ++channel)
        juce::FloatVectorOperations::fill (rack.modSignals.getWritePointer (channel), 0.3f, 512);
    rack.setRack ("MOD:410");
    const auto first = rack.collect (40, 2, 512);
    // The first sample is one 512th of the way from 0 to the settled 0.0000001 reached by sample
    // 1000.
    EXPECT_NEAR (first[0], 0.0000001f / 512.0f, 1.0e-9f) << "glides up from 0";
    EXPECT_NEAR (first[1000], 0.0000001f, 1.0e-9f);
    for (int channel = 41; channel <= 43; ++channel)
        EXPECT_EQ (rack.sample (channel, 511), 0.3f) << "untouched channel " << channel;

    // With three more macros enabled, the same unit now overwrites channels 41 to 43.
    rack.set ("M_H0_y0", 3);
    rack.run (512);
    for (int channel = 41; channel <= 43; ++channel)
        EXPECT_NE (rack.sample (channel, 511), 0.3f) << "written channel " << channel;
}

TEST (QoMacroEngine, valuesSwitchesAndPolarity)
{
    // unit 2 (ModId 41) with four macros: macro j writes channel 44 + j
    struct Case { int mode; float knob; float button; bool bipolar; float expected; };
    // In button mode the switch lies between 0.49 and 0.5, giving 0 or 1, and bipolar subtracts
    // 0.5 from either.
    const Case cases[] {
        { 0, 1.0f, 0.0f, false, 0.9999999f }, { 0, 1.0f, 0.0f, true, 0.4999999f },
        { 1, 0.0f, 0.49f, false, 0.0f },      { 1, 0.0f, 0.5f, false, 1.0f },
        { 1, 0.0f, 0.49f, true, -0.5f },      { 1, 0.0f, 0.5f, true, 0.5f },
    };
    for (const auto& c : cases)
    {
        ModRackFixture rack;
        rack.set ("M_H4_y0", 3);
        rack.set ("M_H6_h0", c.mode);
        rack.set ("M_H6_e0", c.knob);
        rack.set ("M_H6_f0", c.button);
        rack.set ("M_H6_d0", c.bipolar ? 1 : 0);
        rack.set ("M_H5_c0", 0); // macro 2 of the unit switched off
        rack.setRack ("MOD:420");
        rack.run (512);
        if (c.mode == 0) // halfway through the glide from 0, shifted as it runs
        {
            // Sample 255 is the 256th of 512 glide steps, so half of 0.9999999, less 0.5 when
            // bipolar.
            EXPECT_NEAR (rack.sample (46, 255), 0.5f * 0.9999999f - (c.bipolar ? 0.5f : 0.0f), 1.0e-6f) << c.bipolar;
        }
        rack.run (512);
        EXPECT_NEAR (rack.sample (46, 511), c.expected, 1.0e-6f) << c.mode << " " << c.knob << " " << c.button;
        // Macro 2 is switched off, so its channel 45 reads 0.
        EXPECT_EQ (rack.sample (45, 511), 0.0f);
    }
}

TEST (QoModEngineBase, controlSequencerLaneGatesBothChannelsFromItsSwitchingSample)
{
    ModRackFixture rack;
    rack.set ("M_D0_c0", 1.0f);
    rack.set ("M_D0_d0", 1.0f);
    rack.set ("M_D0_0", 3); // lane 3
    rack.setRack ("MOD:170");
    for (int i = 0; i < 3; ++i)
        rack.run (512);

    rack.seqData.ctrlSeqOn = true;
    rack.seqData.laneEvents[2] = { 30, true }; // beyond a 16-sample block: switches at sample 14
    rack.run (16);
    for (int channel : { 16, 17 })
    {
        EXPECT_NEAR (rack.sample (channel, 13), 0.4999999f, 1.0e-6f);
        // The opening ramp lasts 480 samples, so each sample adds one 480th of the open value:
        // 1/480 at sample 14 and 2/480 at 15.
        EXPECT_NEAR (rack.sample (channel, 14), 0.4999999f / 480.0f, 1.0e-6f) << "a 10 ms ramp up from 0";
        EXPECT_NEAR (rack.sample (channel, 15), 2.0f * 0.4999999f / 480.0f, 1.0e-6f);
    }

    // A position of -1 leaves the lane's state for this block without a switch inside it.
    rack.seqData.laneEvents[2] = { -1, true };
    rack.run (512);
    EXPECT_NEAR (rack.sample (16, 511), 0.4999999f, 1.0e-6f) << "fully open after the ramp";

    rack.seqData.laneEvents[2] = { -1, false };
    for (int i = 0; i < 2; ++i)
        rack.run (512);
    EXPECT_EQ (rack.sample (17, 511), 0.0f);
}
