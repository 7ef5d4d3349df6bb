/*
 * Tests the gate sequencer's data store. Grid text and probability properties written into a
 * cached value tree become per-lane ranges and lane probabilities, and setting IDs pick the
 * pattern and timing fields. The fixture attaches one tree before each test. Some writes reach the
 * records at once, while a pattern switch or a grid edit is applied later through the message
 * loop, so those tests pump it. The audio side takes a finished pattern through
 * takeChangedPattern, which must not allocate.
 */
#include "unit/support/AllocationCounter.h"
#include "data/GateCtrlSeqData.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace
{
struct SeqDataFixture : ::testing::Test
{
    juce::UndoManager undo;
    GateCtrlSeqData data { undo };
    juce::ValueTree tree { "trigseq" };

    SeqDataFixture() { data.setValueTreeToCashedVt (tree); }

    // Returns the child for stored pattern p; the checks below read the pattern-1 child as pattern
    // index 0.
    juce::ValueTree grid (int patternNumber)
    {
        return tree.getOrCreateChildWithName ("gridptrn" + juce::String (patternNumber), nullptr);
    }

    juce::ValueTree storedProbabilities (int patternNumber)
    {
        return tree.getOrCreateChildWithName ("probptrn", nullptr)
            .getOrCreateChildWithName ("ptrn" + juce::String (patternNumber), nullptr);
    }

    // Copies one lane's ranges into a vector so gtest can compare them with a braced list.
    static std::vector<juce::Range<int>> lane (const GateCtrlSeqData::PatternRanges& pattern, int laneIndex)
    {
        const auto& ranges = pattern[static_cast<size_t> (laneIndex)];
        return { ranges.begin(), ranges.end() };
    }
};
} // namespace

TEST_F (SeqDataFixture, freshDataHasEmptyPatternsAndFullProbabilities)
{
    EXPECT_DOUBLE_EQ (data.ppqPos, -1.0);
    EXPECT_FLOAT_EQ (data.bpm, 120.0f);
    EXPECT_FLOAT_EQ (data.bpmInv, 1.0f / 120.0f);
    EXPECT_TRUE (data.patternChanged);
    EXPECT_FALSE (data.ctrlSeqOn);
    for (int p = 0; p < GateCtrlSeqData::numPatterns; ++p)
    {
        const auto pattern = data.getGridRanges (p);
        for (int l = 0; l < GateCtrlSeqData::numLanes; ++l)
        {
            EXPECT_TRUE (pattern[static_cast<size_t> (l)].empty());
            EXPECT_FLOAT_EQ (data.laneProbs[static_cast<size_t> (p)][static_cast<size_t> (l)], 1.0f);
        }
    }
}

TEST_F (SeqDataFixture, gridSegmentsBecomeLaneRanges)
{
    // Each value reads lane_start_length and adds the range from start to start plus length, so
    // "3_4_2" gives lane 3 the range 4 to 6.
    auto g = grid (1);
    g.setProperty ("G0", "3_4_2", nullptr);
    // A negative length leaves an empty range at the start, 10 to 10.
    g.setProperty ("G1", "3_10_-2", nullptr);
    g.setProperty ("G2", "3_4_2", nullptr);      // duplicates stay
    g.setProperty ("G3", "5_1", nullptr);        // two tokens: skipped
    g.setProperty ("G4", "5_1_1_1", nullptr);    // four tokens: skipped
    g.setProperty ("G5", "6__3", nullptr);       // empty token reads 0
    g.setProperty ("G6", "16_0_4", nullptr);     // lane past the array: skipped
    // Lane -1 is skipped, so lane 0 ends up holding only the range from G9.
    g.setProperty ("G7", "-1_0_4", nullptr);
    g.setProperty ("G8", "2_x_3", nullptr);      // non-numeric reads 0
    g.setProperty ("G9", "\"1_2\"_3_4", nullptr); // a quoted "_" does not split; the quoted lane reads 0
    g.setProperty ("G10", "7_2000000000_99999999999", nullptr); // saturates instead of overflowing
    data.recallAllPatternData();

    const auto pattern = data.getGridRanges (0);
    EXPECT_EQ (lane (pattern, 3), (std::vector<juce::Range<int>> { { 4, 6 }, { 10, 10 }, { 4, 6 } }));
    // Both lane 5 entries have the wrong token count, so the lane stays empty.
    EXPECT_TRUE (pattern[5].empty());
    EXPECT_EQ (lane (pattern, 6), (std::vector<juce::Range<int>> { { 0, 3 } }));
    EXPECT_EQ (lane (pattern, 2), (std::vector<juce::Range<int>> { { 0, 3 } }));
    EXPECT_EQ (lane (pattern, 0), (std::vector<juce::Range<int>> { { 3, 7 } }));
    // Nothing from G6 may land in the last lane.
    EXPECT_TRUE (pattern[15].empty());
    // The length overflows int, and the end is held at the int maximum rather than wrapping.
    EXPECT_EQ (lane (pattern, 7), (std::vector<juce::Range<int>> { { 2000000000, std::numeric_limits<int>::max() } }));
}

TEST_F (SeqDataFixture, lanePropertiesEditTheCurrentPatternOnly)
{
    // Setting S_i0 to 5 makes pattern 5 current, so the A6_ writes land in that pattern only. The
    // final letter and digit name the lane: l0 is lane 0 and m2 is lane 12, as these checks read
    // them.
    data.setParamVal ("S_i0", 5.0f);
    tree.setProperty ("A6_m2", 0.25, nullptr);
    tree.setProperty ("A6_l0", 0.5, nullptr);
    tree.setProperty ("A6_m7", 0.1, nullptr); // lane 17: past the array

    EXPECT_FLOAT_EQ (data.laneProbs[5][12], 0.25f);
    EXPECT_FLOAT_EQ (data.laneProbs[5][0], 0.5f);
    EXPECT_FLOAT_EQ (data.laneProbs[0][12], 1.0f);
    EXPECT_FLOAT_EQ (data.laneProbs[5][15], 1.0f);
}

TEST_F (SeqDataFixture, settingsArriveByTheLetterAtPosition2)
{
    // Each case writes one ID and reads back the field that its letter at index 2 selects. Cases
    // run in order on one store, so the rejected S_i0 writes must leave the 11 from the case
    // before them. Values truncate, 0.5 leaves a switch off, and a non-finite swing reads 0.
    const struct { const char* id; float value; std::function<float()> field; float expected; } cases[] {
        { "S_b0", 0.5f, [this] { return data.syncOn ? 1.0f : 0.0f; }, 0 },
        { "S_c0", 2.7f, [this] { return float (data.rateMode); }, 2 },
        { "S_d0", 14.0f, [this] { return float (data.syncDivision); }, 14 },
        { "S_e0", 0.3f, [this] { return float (data.freeRate); }, 0.3f },
        { "S_f0", -0.4f, [this] { return float (data.swing); }, -0.4f },
        { "S_g0", 1.0f, [this] { return data.ctrlSeqOn ? 1.0f : 0.0f; }, 1 },
        { "S_h0", 7.0f, [this] { return float (data.lastStep); }, 7 },
        { "S_i0", 11.0f, [this] { return float (data.patternIndex); }, 11 },
        { "S_i0", 12.0f, [this] { return float (data.patternIndex); }, 11 },  // past the patterns: ignored
        { "S_i0", -1.0f, [this] { return float (data.patternIndex); }, 11 },
        { "S_f0", std::numeric_limits<float>::infinity(), [this] { return float (data.swing); }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Cleared first so that each case shows its own write raises it, even a rejected one.
        data.stateChanged = false;
        data.setParamVal (c.id, c.value);
        EXPECT_FLOAT_EQ (c.field(), c.expected);
        EXPECT_TRUE (data.stateChanged);
    }
}

TEST_F (SeqDataFixture, patternChangeReloadsItsStoredProbabilities)
{
    // Tree child ptrn4 holds pattern index 3, and prob1 to prob16 map to lanes 0 to 15.
    storedProbabilities (4).setProperty ("prob1", 0.2, nullptr);
    storedProbabilities (4).setProperty ("prob16", 0.7, nullptr);
    data.laneProbs[3][5] = 0.1f;
    // Cleared so the check below proves that the switch raised it again.
    data.patternChanged = false;

    data.setParamVal ("S_i0", 3.0f);
    EXPECT_TRUE (data.patternChanged);
    // The probabilities are reloaded a few milliseconds later, later still on a loaded machine.
    pumpUntil ([this] { return data.laneProbs[3][0] == 0.2f; });

    EXPECT_FLOAT_EQ (data.laneProbs[3][0], 0.2f);
    EXPECT_FLOAT_EQ (data.laneProbs[3][15], 0.7f);
    EXPECT_FLOAT_EQ (data.laneProbs[3][5], 1.0f); // missing property reads 1

    // Pattern 6 has no ptrn7 child, so switching to it resets every lane to 1 and overwrites this
    // 0.3.
    data.laneProbs[6][2] = 0.3f;
    data.setParamVal ("S_i0", 6.0f); // no stored child: all become 1
    pumpUntil ([this] { return data.laneProbs[6][2] == 1.0f; });
    EXPECT_FLOAT_EQ (data.laneProbs[6][2], 1.0f);
}

TEST_F (SeqDataFixture, fullRecallKeepsPatternsWithoutStoredProbabilities)
{
    // The probptrn child holds only ptrn2, which feeds pattern 1. Unlike a pattern switch, the
    // full recall leaves pattern 7, which has no child, at 0.3.
    tree.getOrCreateChildWithName ("probptrn", nullptr);
    storedProbabilities (2).setProperty ("prob3", 0.4, nullptr);
    data.laneProbs[7][2] = 0.3f;
    data.recallAllPatternData();
    EXPECT_FLOAT_EQ (data.laneProbs[1][2], 0.4f);
    EXPECT_FLOAT_EQ (data.laneProbs[7][2], 0.3f);
}

TEST_F (SeqDataFixture, gridEditReloadsTheCurrentPatternAndHandsItToTheSequencer)
{
    data.setParamVal ("S_i0", 2.0f);
    // Taking the switch clears patternChanged, so the later true can only come from the grid edit.
    EXPECT_TRUE (data.takeChangedPattern());
    EXPECT_FALSE (data.patternChanged);

    // gridptrn3 is the current pattern 2, and "1_0_8" puts the range 0 to 8 in lane 1.
    grid (3).setProperty ("G9", "1_0_8", nullptr);
    EXPECT_TRUE (pumpUntil ([this] { return data.patternChanged.load(); }));

    {
        // Counts heap allocations in this scope: the audio-side takeover must not allocate, and
        // the second take finds nothing new.
        ScopedAllocationCounter allocations;
        EXPECT_TRUE (data.takeChangedPattern());
        EXPECT_FALSE (data.takeChangedPattern());
        EXPECT_EQ (allocations.count(), 0u);
    }
    EXPECT_EQ (lane (data.activeRanges, 1), (std::vector<juce::Range<int>> { { 0, 8 } }));
}

TEST_F (SeqDataFixture, handLongLaneListsAreCutAtTheCapacity)
{
    auto g = grid (1);
    // Every entry is valid and in lane 0, with start i modulo 32 and length 1, and there are five
    // more entries than a lane can hold.
    for (int i = 0; i < GateCtrlSeqData::maxRangesPerLane + 5; ++i)
        g.setProperty ("G" + juce::String (i), "0_" + juce::String (i % 32) + "_1", nullptr);
    data.recallAllPatternData();
    EXPECT_EQ (data.getGridRanges (0)[0].size(), GateCtrlSeqData::maxRangesPerLane);
}
