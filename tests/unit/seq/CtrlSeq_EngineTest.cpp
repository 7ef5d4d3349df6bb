/*
 * Tests CtrlSeq_Engine through a rig that owns the sequencer data, its tree and the engine. Ranges
 * are written as properties of the tree's pattern child and recalled into the data before the
 * engine reads them. Each run processes one block and then moves the host clock on by that block,
 * so every block sees the position at its start. steps condenses many blocks into one record per
 * step change, which the tests compare with the expected pattern positions and per-lane records.
 */
#include "engine/CtrlSeq_Engine.h"

#include "data/ModDataHandler.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 512;
// 120 BPM is two beats a second, so a sixteenth lasts an eighth of a second: 48000 / 8 = 6000
// samples.
constexpr int sixteenth = 6000;     // samples per step, synced sixteenths at 120 BPM
// 48000 / 64 = 750 samples.
constexpr int fastStep = 750;       // samples per step at the fastest free rate, 64 steps a second

using Events = std::array<CtrlSeqGateEvent, GateCtrlSeqData::numLanes>;

// The control sequencer with its switch on, fed patterns through the sequencer tree
// and a host clock that advances with every block, as the main engine writes it.
struct CtrlSeqRig
{
    CtrlSeqRig()
    {
        // The tree is attached and the switch set before prepare, and the host starts at ppq 0,
        // playing at 120 BPM.
        seqData.setValueTreeToCashedVt (tree);
        seqData.ctrlSeqOn = true;
        setHost (0.0, true, 120.0f);
        engine.prepare ({ sampleRate, (juce::uint32) maxBlock, 2 });
    }

    void setHost (double ppq, bool playing, float bpm)
    {
        seqData.ppqPos = ppq;
        seqData.isPlaying = playing;
        seqData.bpm = bpm;
    }

    void freeRunFast()
    {
        seqData.syncOn = false;
        seqData.freeRate = 1.0f;
    }

    // Lane (0-15) is on over steps [start, start + length) of pattern 1.
    void addRange (int lane, int start, int length)
    {
        auto grid = tree.getOrCreateChildWithName ("gridptrn1", nullptr);
        // Each call adds a property named after the current property count, so ranges accumulate
        // rather than replace one another; the text is lane_start_length.
        grid.setProperty ("G" + juce::String (grid.getNumProperties()),
                          juce::String (lane) + "_" + juce::String (start) + "_" + juce::String (length), nullptr);
        // Without this recall the engine would not see the new range.
        seqData.recallAllPatternData();
    }

    Events run (int n)
    {
        // The first argument is the engine's own enable switch, kept on here.
        engine.processBlock (true, n);
        if (seqData.isPlaying)
            seqData.ppqPos = seqData.ppqPos + n * seqData.bpm / (60.0 * sampleRate);
        // laneEvents is returned by value, so the records stay as this block left them.
        return seqData.laneEvents;
    }

    // Per step change over numSamples samples: the absolute sample where it was reported
    // (block start + record offset of `lane`, or -1) and the pattern position.
    struct Step
    {
        int position;
        CtrlSeqGateEvent event;
        int blockStart;
    };
    std::vector<Step> steps (int lane, int numSamples, int blockSize)
    {
        std::vector<Step> out;
        // The engine reports at least -1, so the first block always yields a Step.
        int lastPosition = -2;
        for (int done = 0; done < numSamples; done += blockSize)
        {
            const auto events = run (blockSize);
            // At most one Step per block: only when the position moved or the lane reported a
            // sample.
            if (engine.getPosition() != lastPosition || events[(size_t) lane].sampleOffset >= 0)
                out.push_back ({ engine.getPosition(), events[(size_t) lane], done });
            lastPosition = engine.getPosition();
        }
        return out;
    }

    juce::UndoManager undo;
    ModDataHandler modData { undo };
    GateCtrlSeqData seqData { undo };
    juce::ValueTree tree { "trigseq" };
    CtrlSeq_Engine engine { seqData, modData };
};

// Idle means off and carrying no sample.
bool isIdle (const CtrlSeqGateEvent& e) { return e.sampleOffset == -1 && ! e.state; }
} // namespace

TEST (CtrlSeq_Engine, switchedOffWritesIdleRecordsAndKeepsItsPlace)
{
    CtrlSeqRig rig;
    rig.addRange (0, 0, 16);
    rig.run (64);
    EXPECT_TRUE (rig.seqData.laneEvents[0].state);

    // The first pass switches the master off with the engine enabled, the second the reverse;
    // either one off must idle every lane and drop the position to -1.
    for (bool masterOn : { false, true })
    {
        rig.seqData.ctrlSeqOn = masterOn;
        const bool enabled = ! masterOn; // one of the two switches is off
        rig.engine.processBlock (enabled, 64);
        for (const auto& e : rig.seqData.laneEvents)
            EXPECT_TRUE (isIdle (e));
        EXPECT_EQ (rig.engine.getPosition(), -1);
    }

    // Switched on again, the lane is still on and the step has not changed.
    rig.seqData.ctrlSeqOn = true;
    const auto events = rig.run (64);
    // No sample and still on: resuming is not a new switch-on.
    EXPECT_EQ (events[0].sampleOffset, -1);
    EXPECT_TRUE (events[0].state);
}

TEST (CtrlSeq_Engine, lanesSwitchOnAtTheirRangesOnTheHostsSixteenths)
{
    CtrlSeqRig rig;
    rig.addRange (0, 0, 4);
    rig.addRange (0, 8, 4);

    // From ppq 0 at 64-sample blocks this covers steps 0 to 16; stopping 100 samples short keeps
    // step 17 from starting, and step 16 wraps to position 0.
    const auto steps = rig.steps (0, 17 * sixteenth - 100, 64);
    ASSERT_EQ (steps.size(), 17u);
    for (int k = 0; k < 17; ++k)
    {
        const auto& s = steps[(size_t) k];
        const int position = k % 16;
        EXPECT_EQ (s.position, position);
        const bool inRange = position < 4 || (position >= 8 && position < 12);
        const bool rangeStart = position == 0 || position == 8;
        EXPECT_EQ (s.event.state, inRange) << "step " << k;
        if (rangeStart)
            EXPECT_NEAR (s.blockStart + s.event.sampleOffset, k * sixteenth, 1.0) << "step " << k;
        else
            EXPECT_EQ (s.event.sampleOffset, -1) << "step " << k; // inside a range, and switching off, carry no sample
    }
}

TEST (CtrlSeq_Engine, stepBeginningInsideABlockGivesItsSample)
{
    CtrlSeqRig rig;
    rig.addRange (3, 5, 2);

    // Eight blocks in step 4 (past the clock's first rate glide); in the next one
    // step 5 begins at sample 37.
    rig.setHost ((5 * sixteenth - 37.5 - 8 * 64.0) / 24000.0, true, 120.0f);
    for (int b = 0; b < 8; ++b)
        rig.run (64);
    EXPECT_EQ (rig.engine.getPosition(), 4);
    const auto events = rig.run (64);
    EXPECT_EQ (rig.engine.getPosition(), 5);
    EXPECT_EQ (events[3].sampleOffset, 37);
    EXPECT_TRUE (events[3].state);
}

TEST (CtrlSeq_Engine, stepRateFollowsTempoFeelAndFreeRate)
{
    struct Case
    {
        bool synced;
        int rateMode, division;
        float bpm;
        double stepsPerSecond;
    };
    const Case cases[] = {
        { true, 0, 11, 120.0f, 8.0 },
        { true, 1, 11, 120.0f, 12.0 },
        { true, 2, 11, 120.0f, 8.0 / 1.5 },
        { true, 0, 14, 120.0f, 64.0 },  // 1/32 beat
        { true, 0, 9, 60.0f, 1.0 },
        { false, 0, 11, 120.0f, 64.0 },
    };
    for (const auto& c : cases)
    {
        CtrlSeqRig rig;
        rig.seqData.syncOn = c.synced;
        rig.seqData.rateMode = c.rateMode;
        rig.seqData.syncDivision = c.division;
        rig.seqData.freeRate = 1.0f;
        // The host is stopped, and the first block is run before counting.
        rig.setHost (-1.0, false, c.bpm);
        rig.run (maxBlock);
        // At 128-sample blocks even the fastest rate here, 750 samples a step, gives one step per
        // block, so the number of Steps is the number of steps in four seconds. The slack of 0.26
        // steps a second is about one step over the four seconds.
        const auto steps = rig.steps (0, 4 * 48000, 128);
        EXPECT_NEAR ((double) steps.size() / 4.0, c.stepsPerSecond, c.stepsPerSecond * 0.02 + 0.26)
            << "synced " << c.synced << " mode " << c.rateMode << " division " << c.division;
    }
}

TEST (CtrlSeq_Engine, probabilityDecidesOnceForAWholeRange)
{
    struct Case
    {
        float probability;
        double lo, hi; // share of ranges that switch on
    };
    // With at least 150 draws, a share outside 0.35 to 0.65 at probability 0.5 is very unlikely.
    const Case cases[] = { { 1.0f, 1.0, 1.0 }, { 0.0f, 0.0, 0.0 }, { 0.5f, 0.35, 0.65 } };
    for (const auto& c : cases)
    {
        CtrlSeqRig rig;
        rig.freeRunFast();
        // Lane 6 is on over steps 2 to 5, drawn at step 2.
        rig.addRange (6, 2, 4);
        rig.seqData.laneProbs[0][6] = c.probability;

        int rangesOn = 0, ranges = 0;
        bool on = false;
        // Blocks of 512 are shorter than a 750-sample step, so no step change is missed.
        for (const auto& s : rig.steps (6, 200 * 16 * fastStep, maxBlock))
        {
            if (s.position == 2)
            {
                ++ranges;
                on = s.event.state;
                rangesOn += on ? 1 : 0;
                // A sample is reported exactly when the range switches on.
                EXPECT_EQ (s.event.sampleOffset >= 0, on);
            }
            else if (s.position > 2 && s.position < 6)
                EXPECT_EQ (s.event.state, on) << "position " << s.position; // no new draw inside the range
            else
                EXPECT_FALSE (s.event.state);
        }
        ASSERT_GT (ranges, 150);
        const double share = (double) rangesOn / ranges;
        EXPECT_GE (share, c.lo) << c.probability;
        EXPECT_LE (share, c.hi) << c.probability;
    }
}

TEST (CtrlSeq_Engine, patternLengthWrapsThePositionAcrossCycles)
{
    struct Case
    {
        int lastStep;
        std::vector<int> positions;
    };
    const Case cases[] = {
        { 11, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7 } }, // restarts mid-cycle
        { 31, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 } },
        { 0, std::vector<int> (20, 0) },     // one step: its range starts, and draws, at every step
        { -7, std::vector<int> (20, 0) },    // from a bad state: one step
        { 99, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19 } }, // at most 32
    };
    for (const auto& c : cases)
    {
        CtrlSeqRig rig;
        rig.freeRunFast();
        rig.seqData.lastStep = c.lastStep;
        rig.addRange (0, 0, 32);

        std::vector<int> positions;
        // 20 fast steps less 100 samples in blocks of 50 gives twenty step changes.
        for (const auto& s : rig.steps (0, 20 * fastStep - 100, 50))
            positions.push_back (s.position);
        EXPECT_EQ (positions, c.positions) << "last step " << c.lastStep;
    }
}

TEST (CtrlSeq_Engine, twoStepsInOneBlockSkipTheOneBetween)
{
    CtrlSeqRig rig;
    for (int lane = 0; lane < 16; ++lane)
        rig.addRange (lane, lane, 1);
    // At 1000 BPM a beat is 2880 samples, and a thirty-second of it 90, so a 512-sample block
    // holds five or six step changes.
    rig.seqData.syncDivision = 14;        // 1/32 beat: 90 samples a step at 1000 BPM
    rig.setHost (0.0, true, 1000.0f);
    for (int b = 0; b < 4; ++b)
        rig.run (maxBlock);               // past the rate glide

    const int before = rig.engine.getPosition();
    const auto events = rig.run (maxBlock);
    const int after = rig.engine.getPosition();
    // Adding 16 before the modulo keeps the count positive across the pattern's wrap.
    const int stepsPassed = (after - before + 16) % 16;
    ASSERT_GE (stepsPassed, 4);

    for (int k = 1; k < stepsPassed; ++k)
        EXPECT_TRUE (isIdle (events[(size_t) ((before + k) % 16)])) << "skipped step " << (before + k) % 16;
    const auto& landed = events[(size_t) after];
    EXPECT_TRUE (landed.state);
    EXPECT_GE (landed.sampleOffset, 0);
    EXPECT_LT (landed.sampleOffset, 90); // the first change of the block, not the last
}

TEST (CtrlSeq_Engine, recordsStayValidForEveryBlockLength)
{
    CtrlSeqRig rig;
    rig.freeRunFast();
    for (int lane = 0; lane < 16; ++lane)
    {
        rig.addRange (lane, lane % 5, 1 + lane % 3);
        rig.addRange (lane, 9 + lane % 4, 3);
        rig.seqData.laneProbs[0][(size_t) lane] = 0.7f;
    }

    ScopedAllocationCounter allocations;
    // Lengths 0 and above the prepared 512 are included; the bounds below use jmin (n, maxBlock),
    // so a block of 0 must report no sample at all.
    const int lengths[] = { 0, 1, 2, 3, 17, 511, 512, 4096, 1, 0, 333 };
    // No Steps are collected here, so any allocation counted must come from the engine's
    // processing.
    for (int repeat = 0; repeat < 300; ++repeat)
        for (int n : lengths)
        {
            const auto events = rig.run (n);
            const int written = juce::jmin (n, maxBlock);
            for (const auto& e : events)
            {
                ASSERT_GE (e.sampleOffset, -1);
                ASSERT_LT (e.sampleOffset, juce::jmax (written, 0));
                if (e.sampleOffset >= 0)
                {
                    ASSERT_TRUE (e.state); // only switching on carries a sample
                }
            }
            const int position = rig.engine.getPosition();
            ASSERT_TRUE (position >= -1 && position < 16);
        }
    EXPECT_EQ (allocations.count(), 0u);
}

TEST (CtrlSeq_Engine, resetStartsThePatternAgainWithEveryLaneOff)
{
    CtrlSeqRig rig;
    rig.freeRunFast();
    rig.addRange (2, 0, 16);
    rig.addRange (4, 3, 1);
    // 20 × 512 = 10240 samples, about 13.7 fast steps.
    for (int b = 0; b < 20; ++b)
        rig.run (maxBlock);
    ASSERT_GT (rig.engine.getPosition(), 0);

    rig.engine.reset();
    EXPECT_EQ (rig.engine.getPosition(), -1);
    const auto events = rig.run (64);
    EXPECT_EQ (rig.engine.getPosition(), 0);
    // After the reset the first step starts at the block's first sample.
    EXPECT_EQ (events[2].sampleOffset, 0); // the range starts again at its first step
    EXPECT_TRUE (events[2].state);
    // Lane 4 only turns on at step 3, which the first block after the reset does not reach.
    EXPECT_TRUE (isIdle (events[4]));
}

TEST (CtrlSeq_Engine, switchingPatternsTakesTheNewRanges)
{
    CtrlSeqRig rig;
    rig.freeRunFast();
    rig.addRange (0, 0, 16);
    auto second = rig.tree.getOrCreateChildWithName ("gridptrn2", nullptr);
    second.setProperty ("G0", "7_0_16", nullptr);
    rig.seqData.recallAllPatternData();

    rig.run (64);
    EXPECT_TRUE (rig.seqData.laneEvents[0].state);

    // Writing S_i selects the pattern by index, so 1 is the second pattern.
    rig.seqData.setParamVal ("S_i", 1.0f);   // pattern 2
    rig.seqData.setParamVal ("S_i", 40.0f);  // out of range: ignored
    rig.seqData.laneProbs[1][7] = 1.0f;
    // 40 × 512 = 20480 samples, about 27 fast steps, enough to wrap past step 0 where lane 7's
    // range begins.
    for (int b = 0; b < 40; ++b)
        rig.run (maxBlock);                  // through the next range start
    EXPECT_FALSE (rig.seqData.laneEvents[0].state);
    EXPECT_TRUE (rig.seqData.laneEvents[7].state);
}
