/*
 * Tests the gate sequencer through ModRackFixture, and its direction helper on its own.
 * GateSeqRack sets every cell's level to cell/16 so the output names the cell playing. play
 * advances the host position block by block and records each change of cell, and cellsOf keeps
 * only their order. GateSeqDirShapeHelper is checked for the cell each direction visits at each
 * position and for a non-empty arrow path.
 */
#include "ModRackFixture.h"

#include "engine/mod/GateSeqDirShapeHelper.h"

#include <gtest/gtest.h>

namespace
{
// Gate sequencer 1 with every cell's level naming the cell (cell / 16), played with the
// host running from position 0 at 120 BPM.
struct GateSeqRack : ModRackFixture
{
    GateSeqRack()
    {
        for (int cell = 0; cell < 16; ++cell)
            set ((cell < 10 ? "M_I0_l" + juce::String (cell) : "M_I0_m" + juce::String (cell - 10)), (float) cell / 16.0f);
        setRack ("MOD:490");
    }

    // Cells played in order and the sample at which each one's level appears.
    std::vector<std::pair<int, int>> play (int numBlocks, int blockSize = 500)
    {
        std::vector<std::pair<int, int>> cells;
        double ppq = 0.0;
        // At 120 BPM and 48 kHz a beat is 24000 samples, so each 500-sample block moves the host
        // on by 500/24000 of a beat.
        for (int b = 0; b < numBlocks; ++b, ppq += blockSize / 24000.0)
        {
            setHost (ppq, true, 120.0f);
            run (blockSize);
            for (int i = 0; i < blockSize; ++i)
            {
                // Output 48, the mod id the ModSrcHandler test names GATESEQ1, is read back as a
                // cell by rounding level * 16: 0.5 gives cell 8. A cell played twice in a row
                // would merge into one entry.
                const int cell = juce::roundToInt (sample (48, i) * 16.0f);
                // Each entry holds the first sample, counted from the start of play, at which a
                // new cell's level appears.
                if (cells.empty() || cells.back().first != cell)
                    cells.emplace_back (cell, b * blockSize + i);
            }
        }
        return cells;
    }
};

std::vector<int> cellsOf (const std::vector<std::pair<int, int>>& played)
{
    std::vector<int> cells;
    for (const auto& p : played)
        cells.push_back (p.first);
    return cells;
}
} // namespace

TEST (GateSeqDirShapeHelper, DirectionsVisitEveryCellOnce)
{
    const GateSeqDirShapeHelper helper;
    struct Case { int direction; bool reverse; std::array<int, 16> cells; };
    const Case cases[] {
        { 0, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { 1, false, { 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12 } },
        { 2, false, { 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15 } },
        { 3, false, { 3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12 } },
        { 4, false, { 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12 } },
        { 5, false, { 3, 2, 1, 0, 4, 5, 6, 7, 11, 10, 9, 8, 12, 13, 14, 15 } },
        { 8, false, { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 } },
        { 0, true, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 } },
        { 12, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
    };
    // Direction 12 gives the same plain row order as direction 0, and reverse with direction 0
    // plays 15 down to 0.
    for (const auto& c : cases)
        for (int position = 0; position < 16; ++position)
            EXPECT_EQ (helper.cellAt (position, c.direction, c.reverse), c.cells[(size_t) position]) << c.direction;

    for (int direction = 0; direction < 10; ++direction)
    {
        juce::Path arrow;
        // Directions 0 to 9 must each draw a non-empty arrow in a 100 by 100 box.
        helper.createShapePath (arrow, direction, { 0.0f, 0.0f, 100.0f, 100.0f });
        EXPECT_FALSE (arrow.isEmpty()) << direction;
    }
}

TEST (QoGateSeqEngine, PlaysItsSequenceInStepsOfTheDivision)
{
    // defaults: synced, 1/16 (a quarter beat, 6000 samples at 120 BPM), length 16, rows
    struct Case { int length; int direction; bool reverse; std::vector<int> cells; };
    const Case cases[] {
        { 16, 0, false, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1 } },
        { 5, 0, false, { 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2 } },
        { 4, 0, true, { 15, 14, 13, 12, 15, 14, 13, 12, 15, 14, 13, 12, 15, 14, 13, 12, 15, 14 } },
        { 16, 8, false, { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6, 0, 4 } },
    };
    for (const auto& c : cases)
    {
        GateSeqRack rack;
        rack.set ("M_I0_c0", c.length);
        rack.set ("M_I0_d0", c.direction);
        rack.set ("M_I0_e0", c.reverse ? 1 : 0);
        // 220 blocks of 500 are 110000 samples: 18 steps of 6000 and 2000 samples of a nineteenth.
        const auto played = rack.play (220); // 18 steps and a bit
        ASSERT_GE (played.size(), c.cells.size());
        auto cells = cellsOf (played);
        // Only the first 18 cells are compared. Length 5 wraps after cell 4, and length 4 reversed
        // plays the last four cells of the row order backwards.
        cells.resize (c.cells.size());
        EXPECT_EQ (cells, c.cells);
        // Step k should start at sample 6000k - 1, within one sample; step 2, for example, at
        // 11999.
        for (size_t k = 2; k < c.cells.size(); ++k)
        {
            if (c.cells[k] != c.cells[k - 1])
            {
                EXPECT_NEAR (played[k].second, 6000 * (int) k - 1, 1) << "one sample before the step";
            }
        }
    }
}

TEST (QoGateSeqEngine, RateFollowsDivisionTypeSwingAndFreeRate)
{
    // Mean step lengths in samples over pairs of steps, and the first step of a pair alone;
    // the swing warp is a 512-point table, so swung steps land within a few dozen samples.
    struct Case { const char* id; float value; double pairLength; double firstOfPair; double tolerance; };
    // Triplet steps are 6000 * 2/3 = 4000 and dotted steps 6000 * 1.5 = 9000. Full swing splits a
    // pair of 12000 into 8940 then 3060, in the other order for -1, so the pair length stays the
    // same.
    const Case cases[] {
        { "M_I0_i0", 1.0f, 8000.0, 4000.0, 2.0 },          // triplet: 12 steps a second
        { "M_I0_i0", 2.0f, 18000.0, 9000.0, 2.0 },         // dotted: about 5.33
        { "M_I0_n0", 1.0f, 12000.0, 1.49 * 6000.0, 90.0 }, // full swing: 1.49 and 0.51 steps
        { "M_I0_n0", -1.0f, 12000.0, 0.51 * 6000.0, 90.0 },
    };
    for (const auto& c : cases)
    {
        GateSeqRack rack;
        rack.set (c.id, c.value);
        const auto played = rack.play (240);
        ASSERT_GE (played.size(), 7u) << c.id;
        // Entries 4 and 5 are the two steps of one pair, and entry 6 starts the next.
        EXPECT_NEAR (played[6].second - played[4].second, c.pairLength, c.tolerance) << c.id << " " << c.value;
        EXPECT_NEAR (played[5].second - played[4].second, c.firstOfPair, c.tolerance) << c.id << " " << c.value;
    }

    GateSeqRack fast;
    fast.set ("M_I0_h0", 0);
    fast.set ("M_I0_k0", 1.0f); // 64 steps a second
    const auto played = fast.play (100);
    // 64 steps a second at 48 kHz is 750 samples a step, so the eight steps from entry 2 to entry
    // 10 span 6000 samples, within 8.
    EXPECT_NEAR (played[10].second - played[2].second, 8 * 750.0, 8.0);
}

TEST (QoGateSeqEngine, OffSwitchWritesZerosAndShowsNoCell)
{
    GateSeqRack rack;
    rack.play (30);
    // After 30 blocks the display shows a cell, 0 or above.
    EXPECT_GE (rack.modData.gateSeqData[0].dispStep.load(), 0);
    rack.set ("M_I0_a0", 0);
    // No new host position is set here; the 200-sample block must be all zeros and the display
    // step -1.
    rack.run (200);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (rack.sample (48, i), 0.0f);
    EXPECT_EQ (rack.modData.gateSeqData[0].dispStep.load(), -1);
}
