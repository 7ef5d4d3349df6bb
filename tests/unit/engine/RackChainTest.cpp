#include "unit/support/EngineTestRig.h"

#include <gtest/gtest.h>

namespace
{
float noiseAt (int channel, int sample)
{
    return juce::Random ((juce::int64) (channel * 100003 + sample)).nextFloat() - 0.5f;
}
} // namespace

TEST (RackChain, listsOnlyUnitsThatExistEachOnce)
{
    struct Case { const char* order; int numUnits; };
    const Case cases[] { { "FX:10", 1 }, { "FX:10 20", 1 }, { "FX:20 10 11", 1 }, { "FX:5 999 -10", 0 }, { "FX:", 0 }, { "", 0 } };
    for (const auto& c : cases)
    {
        EngineTestRig rig;
        rig.setRackOrder (c.order);
        rig.render (64, 64, noiseAt);
        EXPECT_EQ (rig.engine.rackChain.getNumUnits(), c.numUnits) << c.order;
        if (c.numUnits == 1)
        {
            EXPECT_EQ (rig.engine.rackChain.getUnitId (0), FxIds::mainFilter);
        }
        EXPECT_EQ (rig.engine.getLatencySamples() > 0, c.numUnits == 1) << c.order;
    }
}

TEST (RackChain, emptyRackPassesTheInputUnchanged)
{
    EngineTestRig rig;
    rig.setRackOrder ("FX:");
    for (const bool rackOn : { true, false })
    {
        rig.fxData.rackOn = rackOn;
        const auto out = rig.render (8192, 256, noiseAt);
        for (int i = 4096; i < 8192; i += 7)
            ASSERT_NEAR (out.getSample (1, i), noiseAt (1, i), 1.0e-6f) << i;
    }
}

TEST (RackChain, powerOffGivesTheInputAlignedWithTheUnitsLatency)
{
    EngineTestRig rig;
    rig.set ("A0_f0", 1.0f);
    rig.set ("A1_a0", 0.1f); // a low-pass that would be heard
    rig.fxData.rackOn = false;
    const auto out = rig.render (8192, 256, noiseAt);
    const auto latency = rig.engine.getLatencySamples();
    ASSERT_GT (latency, 0);
    for (int i = 4096; i < 8192; i += 7)
        ASSERT_NEAR (out.getSample (0, i), noiseAt (0, i - latency), 1.0e-5f) << i;
}
