#include "unit/support/ModRackFixture.h"

#include "dsp/SharedTable.h"
#include "engine/mod/QoModEngineBase.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;

// Mean increment per sample of an LFO 1 ramp over a steady stretch, in Hz.
double measuredRate (ModRackFixture& rack)
{
    for (int i = 0; i < 4; ++i)
        rack.run (512); // past the frequency glide
    double cycles = 0.0;
    float previous = rack.sample (0, 511);
    for (int b = 0; b < 30; ++b)
    {
        rack.run (512);
        for (int i = 0; i < 512; ++i)
        {
            const float step = rack.sample (0, i) - previous;
            cycles += step < -0.5f ? step + 1.0f : step;
            previous = rack.sample (0, i);
        }
    }
    return cycles / (30.0 * 512.0) * sampleRate;
}
} // namespace

// The units keep their curve reads while a control stands still: a control that moves,
// and one that comes back, must still take effect on the next block.
TEST (QoModEngineBase, aRateControlThatMovesBetweenBlocksTakesEffect)
{
    const juce::SharedResourcePointer<SharedTable> table;
    ModRackFixture rack (sampleRate);
    rack.set ("M_A0_g0", 2); // ramp: the output is the phase
    rack.setRack ("MOD:10");
    for (const float control : { 0.3f, 0.6f, 0.3f })
    {
        rack.set ("M_A0_k0", control);
        const double expected = table->processSample (SharedTable::lfoFreeRate, control);
        EXPECT_NEAR (measuredRate (rack), expected, expected * 0.01) << control;
    }
}

// The units find the read sample once per block length: as blocks change length, a
// 2-D LFO reading LFO 1's ramp must read sample min(n - 1, 35) of this block behind it and
// the previous block's last sample ahead of it (held there by the rack).
TEST (QoModEngineBase, theReadSampleFollowsEveryChangeOfBlockLength)
{
    const juce::SharedResourcePointer<Scurve> curves;
    const float amount = curves->calcModDep (1.0f);
    for (const juce::String order : { "MOD:330 10", "MOD:10 330" })
    {
        ModRackFixture rack (sampleRate, 64);
        rack.set ("M_A0_g0", 2);
        rack.set ("M_A0_k0", 0.9f);
        rack.set ("M_G0_s0", 4); // circle, radius from the size slot
        rack.set ("M_G0_m0", 0.0f);
        rack.set ("M_G0_m1", 1);
        rack.set ("M_G0_m2", 1.0f);
        rack.setRack (order);
        const bool lfoFirst = order.startsWith ("MOD:10");
        int previous = 64;
        rack.run (previous);
        for (const int n : { 32, 32, 20, 64, 36, 36, 37, 1, 1, 50 })
        {
            const float lastOfPrevious = rack.sample (0, previous - 1);
            rack.run (n);
            const float read = lfoFirst ? rack.sample (0, juce::jmin (n - 1, 35)) : lastOfPrevious;
            const float radius = 0.5f * QoModEngineBase::limitedControl (amount * read);
            const int at = n - 1;
            ASSERT_NEAR (std::hypot (rack.sample (32, at), rack.sample (33, at)), radius, 1.0e-5f) << order << " block of " << n;
            previous = n;
        }
    }
}

// A signal block handed over after prepare takes the units' output from then on.
TEST (QoModEngineBase, unitsWriteANewSignalBlock)
{
    ModRackFixture rack (sampleRate);
    rack.set ("M_A0_g0", 2);
    rack.setRack ("MOD:10");
    rack.run (512);

    juce::AudioBuffer<float> other (ModIds::numSources, 512);
    other.clear();
    juce::dsp::AudioBlock<float> otherBlock (other);
    rack.handler.setModSigBlks (otherBlock);
    const float oldLast = rack.sample (0, 511);
    rack.run (64);
    EXPECT_EQ (rack.sample (0, 511), oldLast) << "the old block is left alone";
    EXPECT_GT (other.getSample (0, 63), other.getSample (0, 0)) << "the ramp runs on in the new one";
}

// A signal block narrower than the rack: a unit whose channels lie beyond it writes
// nothing (and nothing outside the block), while the units inside it still run.
TEST (QoModEngineBase, aUnitBeyondTheSignalBlocksChannelsWritesNothing)
{
    ModRackFixture rack (sampleRate, 64);
    rack.set ("M_A0_g0", 2);
    rack.setRack ("MOD:10 110 420");

    juce::AudioBuffer<float> narrow (3, 64);
    narrow.clear();
    juce::dsp::AudioBlock<float> narrowBlock (narrow);
    rack.handler.setModSigBlks (narrowBlock);
    for (const int n : { 64, 32, 1 })
    {
        rack.run (n);
        EXPECT_GT (narrow.getSample (0, n - 1), 0.0f) << "LFO 1 runs in a block of " << n;
        for (int channel = 1; channel < 3; ++channel)
            EXPECT_EQ (narrow.getSample (channel, n - 1), 0.0f) << "channel " << channel << " has no running unit";
    }
}
