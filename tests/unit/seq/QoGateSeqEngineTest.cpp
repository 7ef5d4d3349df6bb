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
