/*
 * Tests for how the engine builds its rack chain from a rack order string and what it then
 * outputs. Every order tried leaves only the main filter in the chain, exactly once, with a
 * latency above zero. An order that lacks the main filter sounds the same as "FX:10", with the
 * rack on or off. With the rack off, the output is the input delayed by the reported latency. Each
 * case builds its own EngineTestRig, so no order or setting carries over between cases.
 */
#include "unit/support/EngineTestRig.h"

#include <gtest/gtest.h>

namespace
{
// Gives repeatable noise in [-0.5, 0.5) seeded by channel and sample, so a sample can be
// regenerated later; e.g. channel 1, sample 5 always uses seed 100008.
float noiseAt (int channel, int sample)
{
    return juce::Random ((juce::int64) (channel * 100003 + sample)).nextFloat() - 0.5f;
}
} // namespace

TEST (RackChain, listsOnlyUnitsThatExistEachOnce)
{
    struct Case { const char* order; int numUnits; };
    // Unknown numbers, negative numbers, repeats, an empty list and an empty string all reduce to
    // the single main filter.
    const Case cases[] { { "FX:10", 1 }, { "FX:10 20", 1 }, { "FX:20 10 11", 1 }, { "FX:5 999 -10", 1 }, { "FX:", 1 }, { "", 1 } };
    for (const auto& c : cases)
    {
        EngineTestRig rig;
        rig.setRackOrder (c.order);
        // The chain and latency are read only after a block has been processed.
        rig.render (64, 64, noiseAt);
        EXPECT_EQ (rig.engine.rackChain.getNumUnits(), c.numUnits) << c.order;
        if (c.numUnits == 1)
        {
            EXPECT_EQ (rig.engine.rackChain.getUnitId (0), FxIds::mainFilter);
        }
        // A one-unit chain and a latency above zero must go together.
        EXPECT_EQ (rig.engine.getLatencySamples() > 0, c.numUnits == 1) << c.order;
    }
}

// An order naming no unit, or only units without a processor, still runs the main filter:
// the rack sounds as the default rack, on and off.
TEST (RackChain, anOrderWithoutTheMainFilterSoundsAsTheDefaultRack)
{
    for (const bool rackOn : { true, false })
    {
        const auto renderWith = [rackOn] (const char* order)
        {
            EngineTestRig rig;
            rig.set ("A0_f0", 1.0f);
            rig.set ("A1_a0", 0.1f); // a low-pass that would be heard
            rig.setRackOrder (order);
            rig.fxData.rackOn = rackOn;
            return rig.render (4096, 256, noiseAt);
        };
        // The "FX:10" render is the reference, and the other orders must equal it exactly (no
        // tolerance) on every seventh sample of channel 1.
        const auto expected = renderWith ("FX:10");
        for (const auto* order : { "FX:", "FX:20" })
        {
            const auto out = renderWith (order);
            for (int i = 0; i < 4096; i += 7)
                ASSERT_EQ (out.getSample (1, i), expected.getSample (1, i)) << order << (rackOn ? " on at " : " off at ") << i;
        }
    }
}

TEST (RackChain, powerOffGivesTheInputAlignedWithTheUnitsLatency)
{
    EngineTestRig rig;
    rig.set ("A0_f0", 1.0f);
    rig.set ("A1_a0", 0.1f); // a low-pass that would be heard
    rig.fxData.rackOn = false;
    // Only the second half is checked below, after the start of the render.
    const auto out = rig.render (8192, 256, noiseAt);
    const auto latency = rig.engine.getLatencySamples();
    ASSERT_GT (latency, 0);
    // Each output sample matches the noise from latency samples earlier; e.g. with a latency of
    // 64, sample 4096 must equal noiseAt (0, 4032).
    for (int i = 4096; i < 8192; i += 7)
        ASSERT_NEAR (out.getSample (0, i), noiseAt (0, i - latency), 1.0e-5f) << i;
}
