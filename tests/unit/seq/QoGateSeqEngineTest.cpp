#include "SeqRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int channel = ModIds::firstGateSeq;

// Gate sequencer 1 in the rack, each cell at its own level (cell + 1) / 17.
struct GateSeq : SeqRig
{
    GateSeq()
    {
        for (int cell = 0; cell < 16; ++cell)
            setCell (cell, (float) (cell + 1) / 17.0f);
        setRack ("MOD:490");
    }

    void setCell (int cell, float level)
    {
        set (cell < 10 ? "M_I0_l" + juce::String (cell) : "M_I0_m" + juce::String (cell - 10), level);
    }

    // The cells played, in order, read back from the held levels.
    std::vector<int> cellsPlayed (int numSamples)
    {
        std::vector<int> cells;
        for (const auto& s : segments (play (channel, numSamples)))
            if (s.value > 0.0f)
                cells.push_back (juce::roundToInt (s.value * 17.0f) - 1);
        return cells;
    }
};
} // namespace

TEST (QoGateSeqEngine, opensAndClosesOnTheHostsSixteenths)
{
    GateSeq seq;
    for (int cell = 0; cell < 16; ++cell)
        seq.setCell (cell, cell % 2 == 0 ? 1.0f : 0.0f);

    // Defaults: synced sixteenths, 6000 samples each at 120 BPM; starting one beat in.
    seq.setHost (1.0, true, 120.0f);
    const auto signal = seq.play (channel, 6 * 6000, 64);
    const auto runs = GateSeq::segments (signal);

    ASSERT_GE (runs.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
    {
        EXPECT_NEAR (runs[k].start, (double) k * 6000.0, k == 0 ? 0.0 : 3.0) << "edge " << k;
        EXPECT_EQ (runs[k].value, k % 2 == 0 ? 1.0f : 0.0f) << "edge " << k; // beat 1 is cell 4, an open one
    }
}

TEST (QoGateSeqEngine, playsItsSequenceInEveryDirection)
{
    struct Case
    {
        int length, direction;
        bool reverse;
        std::vector<int> cells;
    };
    const Case cases[] = {
        { 16, 0, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1 } },
        { 5, 0, false, { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2 } }, // wraps across cycles
        { 4, 0, true, { 15, 14, 13, 12, 15, 14, 13, 12, 15, 14, 13, 12, 15, 14, 13, 12, 15, 14 } },
        { 16, 8, false, { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6, 0, 4 } },
        { 16, 4, false, { 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12, 0, 1 } },
        { 0, 0, false, { 0 } },                      // lengths out of range are brought to 1..16
        { 40, 0, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1 } },
        { 16, 99, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1 } }, // unknown direction: rows
    };

    for (const auto& c : cases)
    {
        GateSeq seq;
        seq.set ("M_I0_h0", 0);     // free running
        seq.set ("M_I0_k0", 1.0f);  // 64 steps a second: 750 samples a step
        seq.set ("M_I0_c0", c.length);
        seq.set ("M_I0_d0", c.direction);
        seq.set ("M_I0_e0", c.reverse ? 1 : 0);

        const auto cells = seq.cellsPlayed (18 * 750 - 375);
        EXPECT_EQ (cells, c.cells) << "length " << c.length << " direction " << c.direction << " reverse " << c.reverse;
        EXPECT_EQ ((int) seq.modData.gateSeqData[0].dispStep, c.cells.back());
    }
}

TEST (QoGateSeqEngine, swingStretchesTheFirstStepOfEveryPair)
{
    // Synced sixteenths at 120 BPM: a pair of steps is 12000 samples; full swing plays its
    // first step 1.49 steps long, full negative swing 0.51 (the warp is a 512-point table).
    struct Case
    {
        float swing;
        double firstOfPair;
    };
    for (const auto& c : { Case { 1.0f, 1.49 * 6000.0 }, Case { -1.0f, 0.51 * 6000.0 }, Case { 0.0f, 6000.0 } })
    {
        GateSeq seq;
        seq.set ("M_I0_n0", c.swing);
        seq.setHost (0.0, true, 120.0f);
        std::vector<int> starts; // where steps begin, from the second pair on
        for (const auto& run : GateSeq::segments (seq.play (channel, 5 * 6000, 500)))
            if (run.start > 11000)
                starts.push_back (run.start);
        ASSERT_GE (starts.size(), 3u) << c.swing;
        EXPECT_NEAR (starts[0], 12000.0, 90.0) << c.swing;
        EXPECT_NEAR (starts[1] - starts[0], c.firstOfPair, 90.0) << c.swing;
        EXPECT_NEAR (starts[2] - starts[0], 12000.0, 90.0) << c.swing;
    }
}

TEST (QoGateSeqEngine, switchedOffWritesSilenceAndShowsNoCell)
{
    GateSeq seq;
    seq.play (channel, 4000);
    EXPECT_GT (seq.sample (channel, 10), 0.0f);

    seq.set ("M_I0_a0", 0);
    const auto signal = seq.play (channel, 512);
    for (float v : signal)
        ASSERT_EQ (v, 0.0f);
    EXPECT_EQ ((int) seq.modData.gateSeqData[0].dispStep, -1);
}

TEST (QoGateSeqEngine, aStepInsideALaneFadeKeepsTheFadeContinuous)
{
    GateSeq seq;
    for (int cell = 0; cell < 16; ++cell)
        seq.setCell (cell, 1.0f);
    seq.set ("M_I0_0", 1);
    seq.seqData.ctrlSeqOn = true;
    seq.seqData.laneEvents[0] = { -1, true };
    seq.setHost (0.0, true, 120.0f);
    seq.play (channel, 5188);

    // The lane fades out from sample 400 of one block; the next sixteenth begins
    // inside the following block, while the fade goes on.
    seq.seqData.laneEvents[0] = { 400, false };
    const auto first = seq.play (channel, 512, 512);
    seq.seqData.laneEvents[0] = { -1, false };
    const auto second = seq.play (channel, 512, 512);

    ASSERT_GT (first.back(), 0.5f);
    EXPECT_NEAR (second.front(), first.back(), 0.01f);
    for (size_t i = 1; i < second.size(); ++i)
        ASSERT_LE (second[i], second[i - 1] + 1.0e-6f) << i; // one monotonic fade
}
