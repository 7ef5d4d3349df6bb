/*
 * Runs the math units of a modulation rack against operand channels held at fixed values, and
 * checks what they write. It covers how sources, operators, amounts and the level combine, the
 * one-block lag when a source unit runs after the math unit, the smoother's step response, and
 * that non-finite operands still give a finite output within ±1. Each case builds a fresh
 * ModRackFixture, sets parameters, picks the unit order with setRack, then runs blocks and reads
 * samples.
 */
#include "unit/support/ModRackFixture.h"

#include <gtest/gtest.h>

namespace
{
// Channels 28-31 belong to shapers, which this rack does not run: they hold what the test writes.
void holdChannel (ModRackFixture& rack, int channel, float value)
{
    // Writes every sample of the channel, so whatever sample index the unit reads in the next run
    // sees the held value.
    juce::FloatVectorOperations::fill (rack.modSignals.getWritePointer (channel), value, rack.modSignals.getNumSamples());
}
} // namespace

TEST (QoMathEngine, combinesItsOperands)
{
    // Expected values follow the operands. With operator 0, source 30 at amount 0.5 adds 0.3 × 0.5
    // = 0.15 to an empty first operand. Operator 2 multiplies, so the same operand against 0 gives
    // 0, and 0.3 × (0.3 × 2) gives 0.18. Operator 1 subtracts: 0 − 1 = −1. The sum 0.8 + 0.8 is
    // limited to 1, and source 99 counts as no operand (0 + 0.3 = 0.3).
    struct Case
    {
        // Source numbers are channel + 1, with 0 meaning none, so 54 reads channel 53, the unit's
        // own output. There that operand is the result so far: 0.075 × (0.075 × 2) = 0.01125, and
        // (0.075 + 0.08) − 0.155 × 0.5 = 0.0775.
        int source1, source2, source3;
        int op2, op3;
        // Amounts scale each operand before it is combined, and a negative amount flips it: 0.3 ×
        // −2 = −0.6.
        float amount1, amount2, amount3;
        // The level scales the combined result: 0.3 × 0.5 = 0.15.
        float level;
        float expected;
    };
    // sources are channel + 1: 29 holds 0.3, 30 holds 0.8, 31 holds 1.0
    const Case cases[] {
        { 0, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f },
        { 0, 30, 0, 0, 0, 1.0f, 0.5f, 1.0f, 1.0f, 0.15f },
        { 0, 30, 0, 2, 0, 1.0f, 0.5f, 1.0f, 1.0f, 0.0f },
        { 30, 30, 0, 2, 0, 1.0f, 2.0f, 1.0f, 1.0f, 0.18f },
        { 31, 31, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
        { 0, 32, 0, 1, 0, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f },
        { 30, 32, 31, 3, 1, 1.0f, 1.0f, 0.5f, 1.0f, -0.1f },
        { 30, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0.5f, 0.15f },
        { 30, 0, 0, 0, 0, -2.0f, 1.0f, 1.0f, 1.0f, -0.6f },
        { 99, 30, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f, 0.3f },
        { 30, 54, 0, 2, 0, 0.25f, 2.0f, 1.0f, 1.0f, 0.01125f }, // its own channel as operand 2 is the running result
        { 30, 31, 54, 0, 1, 0.25f, 0.1f, 0.5f, 1.0f, 0.0775f },
    };
    for (const auto& c : cases)
    {
        ModRackFixture rack;
        holdChannel (rack, 29, 0.3f);
        holdChannel (rack, 30, 0.8f);
        holdChannel (rack, 31, 1.0f);
        rack.set ("M_J1_c0", c.source1);
        rack.set ("M_J1_d0", c.source2);
        rack.set ("M_J1_e0", c.source3);
        rack.set ("M_J1_f0", c.op2);
        rack.set ("M_J1_g0", c.op3);
        rack.set ("M_J1_i0", c.amount1);
        rack.set ("M_J1_j0", c.amount2);
        rack.set ("M_J1_k0", c.amount3);
        rack.set ("M_J1_l0", c.level);
        // The rack holds only this math unit, whose output the test reads from channel 53.
        rack.setRack ("MOD:540");
        rack.run (64);
        EXPECT_NEAR (rack.sample (53, 0), c.expected, 1.0e-6f) << c.source1 << " " << c.source2 << " " << c.source3;
        // The first and last samples must both match, so with steady operands the result is steady
        // across the block.
        EXPECT_NEAR (rack.sample (53, 63), c.expected, 1.0e-6f);
        // Channel 29 must still hold the value written before the run.
        EXPECT_EQ (rack.sample (29, 63), 0.3f) << "operands are only read";
    }
}

// With the math unit first, it reads LFO 1's last sample of the previous block and holds it for
// the whole block. With the LFO first, it follows the LFO sample by sample.
TEST (QoMathEngine, operandAfterTheMathUnitArrivesOneBlockLate)
{
    for (const char* order : { "MOD:10 530", "MOD:530 10" })
    {
        ModRackFixture rack;
        rack.set ("M_A0_g0", 2);   // LFO 1 ramp
        rack.set ("M_A0_k0", 0.9f);
        rack.set ("M_J0_c0", 1);   // math 1 = LFO 1
        rack.setRack (order);
        // Warm-up blocks before lfoLast is taken as the reference.
        for (int i = 0; i < 4; ++i)
            rack.run (256);
        const float lfoLast = rack.sample (0, 255);
        rack.run (256);
        const bool mathFirst = juce::String (order).startsWith ("MOD:530");
        if (mathFirst)
        {
            EXPECT_EQ (rack.sample (52, 0), lfoLast);
            EXPECT_EQ (rack.sample (52, 255), lfoLast) << "constant within the block";
        }
        else
        {
            for (int i : { 0, 100, 255 })
                EXPECT_EQ (rack.sample (52, i), rack.sample (0, i));
        }
    }
}

TEST (QoMathEngine, smoothingSoftensASteppedOperand)
{
    ModRackFixture rack;
    holdChannel (rack, 29, 0.0f);
    rack.set ("M_J0_c0", 30);
    rack.set ("M_J0_h0", 1.0f); // 380 ms
    rack.setRack ("MOD:530");
    rack.run (512);
    holdChannel (rack, 29, 1.0f);
    rack.run (512);
    // Expected one-pole step response: the coefficient is e^(−2π / (0.38 × 48000)), so 512 samples
    // after a step from 0 to 1 the output is 1 − coef^512.
    const float coef = std::exp (-6.2831855f / (0.38f * 48000.0f));
    const float smoothed = 1.0f - std::pow (coef, 512.0f);
    EXPECT_NEAR (rack.sample (52, 511), smoothed, 0.01f);

    // the level scales the smoothed signal, not the smoother's input
    rack.set ("M_J0_l0", 0.5f);
    rack.run (512);
    // By now the smoother has run 1024 samples since the step. Halving the level halves that
    // value, which shows the level acts after the smoother.
    const float twice = 1.0f - std::pow (coef, 1024.0f);
    EXPECT_NEAR (rack.sample (52, 511), 0.5f * twice, 0.01f);
}

// A non-finite operand is limited like any other, four samples at a time, sample by sample
// (a block's last few) and where an operand is the running result: the output stays finite.
TEST (QoMathEngine, nonFiniteOperandsAreLimited)
{
    struct Case
    {
        float held;
        int source2; // 0 none, 53 the unit's own channel
        int blockSize;
    };
    const Case cases[] {
        { std::numeric_limits<float>::quiet_NaN(), 0, 64 },
        { std::numeric_limits<float>::quiet_NaN(), 0, 7 },
        { std::numeric_limits<float>::quiet_NaN(), 53, 64 },
        { std::numeric_limits<float>::infinity(), 53, 7 },
        { -std::numeric_limits<float>::infinity(), 0, 33 },
    };
    // Each case multiplies (operator 2) a held NaN or infinity by nothing or by the running
    // result. Block sizes 64, 7 and 33 cover full groups of four as well as leftover samples.
    for (const auto& c : cases)
    {
        ModRackFixture rack;
        holdChannel (rack, 29, c.held);
        rack.set ("M_J0_c0", 30);
        rack.set ("M_J0_d0", c.source2);
        rack.set ("M_J0_f0", 2); // multiply
        rack.setRack ("MOD:530");
        rack.run (c.blockSize);
        for (int i = 0; i < c.blockSize; ++i)
        {
            const auto out = rack.sample (52, i);
            // isfinite is false for NaN and infinities alike, so both are caught here.
            ASSERT_TRUE (std::isfinite (out)) << "held " << c.held << " source 2 " << c.source2 << " block " << c.blockSize << " sample " << i;
            ASSERT_LE (std::abs (out), 1.0f);
        }
    }
}
