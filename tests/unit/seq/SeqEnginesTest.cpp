#include "SeqRig.h"

#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
// One unit of each of this folder's engines: its rack token, property head and the
// channels it writes.
struct Unit
{
    const char* name;
    const char* rack;
    const char* head;
    int channel, numChannels;
};

const Unit units[] = {
    { "step sequencer", "MOD:250", "M_E0_", ModIds::firstStepSeq, 1 },
    { "shaper", "MOD:290", "M_F0_", ModIds::firstShaper, 1 },
    { "2-D LFO", "MOD:330", "M_G0_", ModIds::firstTwodLfo, 2 },
    { "gate sequencer", "MOD:490", "M_I0_", ModIds::firstGateSeq, 1 },
};

// A rig with the unit in its rack and every output busy (non-zero and moving).
struct UnitRig : SeqRig
{
    explicit UnitRig (const Unit& u) : unit (u)
    {
        setHost (0.0, true, 120.0f);
        for (int cell = 0; cell < 10; ++cell)
        {
            set (juce::String ("M_I0_l") + juce::String (cell), 1.0f);
            set (juce::String ("M_E0_l") + juce::String (cell), 1.0f);
        }
        set ("M_G0_s0", 4);
        setRack (unit.rack);
        play (unit.channel, 4096);
    }

    void setUnit (const char* suffix, const juce::var& v) { set (juce::String (unit.head) + suffix, v); }

    float peak (int numSamples)
    {
        float result = 0.0f;
        for (int ch = 0; ch < unit.numChannels; ++ch)
            for (float v : play (unit.channel + ch, numSamples))
                result = juce::jmax (result, std::abs (v));
        return result;
    }

    const Unit& unit;
};
} // namespace

TEST (SeqEngines, runWithoutAllocatingWhateverTheBlockLength)
{
    for (const auto& unit : units)
    {
        UnitRig rig (unit);
        rig.seqData.ctrlSeqOn = true;
        rig.setUnit ("0", 3);                                  // follows lane 3
        rig.modData.shaperData[0].handOverPoints ({ { 0.0f, 0.3f, 0.5f }, { 0.4f, 0.9f, -0.5f } });

        // The rack texts are parsed on the writer's side; the audio side's rebuilds, the
        // unit's restart when it comes back and every block are counted.
        std::size_t allocations = 0, frees = 0;
        const auto count = [&] (auto&& audioWork)
        {
            ScopedAllocationCounter counting;
            audioWork();
            allocations += counting.count();
            frees += counting.frees();
        };
        rig.setRack ("MOD:10");
        count ([&] { rig.run (64); });
        rig.setRack (unit.rack);
        count ([&] {
            for (int n : { 0, 1, 2, 3, 7, 64, 511, 512, 13, 1 })
                for (int repeat = 0; repeat < 20; ++repeat)
                {
                    rig.seqData.laneEvents[2] = { repeat % 5 - 1, repeat % 2 == 0 };
                    rig.run (n);
                }
        });
        EXPECT_EQ (allocations, 0u) << unit.name;
        EXPECT_EQ (frees, 0u) << unit.name;
    }
}

TEST (SeqEngines, switchedOffWritesZeroThenResumes)
{
    for (const auto& unit : units)
    {
        UnitRig rig (unit);
        rig.setHost (0.0, false, 120.0f); // free running, so only the unit moves its phase
        ASSERT_GT (rig.peak (512), 0.1f) << unit.name;

        rig.setUnit ("a0", 0);
        EXPECT_EQ (rig.peak (4096), 0.0f) << unit.name;
        rig.setUnit ("a0", 1);
        EXPECT_GT (rig.peak (2048), 0.1f) << unit.name;
    }
}

TEST (SeqEngines, followTheirControlSequencerLane)
{
    for (const auto& unit : units)
    {
        UnitRig rig (unit);
        rig.seqData.ctrlSeqOn = true;
        rig.seqData.laneEvents[4] = { -1, false };

        // Lane 0 never reads a record.
        EXPECT_GT (rig.peak (2048), 0.1f) << unit.name;

        // On lane 5 the unit fades out within 10 ms and stays silent.
        rig.setUnit ("0", 5);
        rig.play (unit.channel, 512);
        EXPECT_LT (rig.peak (2048), 1.0e-6f) << unit.name;

        rig.seqData.laneEvents[4] = { 10, true };
        rig.play (unit.channel, 64);
        rig.seqData.laneEvents[4] = { -1, true };
        EXPECT_GT (rig.peak (2048), 0.1f) << unit.name;

        // Lanes are 1 to 16: any other number, from a hand-edited state, follows none.
        for (auto& event : rig.seqData.laneEvents)
            event = { -1, false };
        for (const int noLane : { 17, -3 })
        {
            rig.setUnit ("0", noLane);
            EXPECT_GT (rig.peak (2048), 0.1f) << unit.name << " on lane " << noLane;
        }
    }
}

TEST (SeqEngines, sequencerStepRatesFollowTempoFeelAndFreeRate)
{
    struct Case
    {
        const char* sync;   // "1" synced, "0" free
        int syncType;
        float bpm, freeRate;
        double stepsPerSecond;
    };
    const Case cases[] = {
        { "1", 0, 120.0f, 0.5f, 8.0 },      // sixteenths
        { "1", 1, 120.0f, 0.5f, 12.0 },     // triplet
        { "1", 2, 120.0f, 0.5f, 8.0 / 1.5 }, // dotted
        { "1", 0, 90.0f, 0.5f, 6.0 },
        { "0", 0, 120.0f, 1.0f, 64.0 },     // fastest free rate
    };
    for (const auto& unit : { units[0], units[3] })
        for (const auto& c : cases)
        {
            UnitRig rig (unit);
            for (int step = 0; step < 16; ++step) // alternate levels, so every step is an edge
            {
                const auto value = step % 2 == 0 ? 1.0f : 0.5f;
                rig.set (juce::String (unit.head) + (step < 10 ? "l" : "m") + juce::String (step % 10), value);
            }
            rig.setUnit ("h0", c.sync);
            rig.setUnit ("i0", c.syncType);
            rig.setUnit ("k0", c.freeRate);
            rig.setHost (-1.0, false, c.bpm);
            rig.play (unit.channel, 4800);

            const auto runs = SeqRig::segments (rig.play (unit.channel, 2 * 48000, 256));
            ASSERT_GT (runs.size(), 4u) << unit.name;
            const double seconds = (runs.back().start - runs[1].start) / SeqRig::rate;
            EXPECT_NEAR ((double) (runs.size() - 2) / seconds, c.stepsPerSecond, c.stepsPerSecond * 0.01)
                << unit.name << " sync " << c.sync << " type " << c.syncType << " bpm " << c.bpm;
        }
}
