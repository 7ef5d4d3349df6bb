/*
 * Tests the main engine through EngineTestRig: the master input and output gains and their linear
 * ramp, how host play-head data (playing state, tempo, position) reaches the shared data handlers,
 * and that the output does not change when a long host block is cut into pieces, when the host
 * uses other block sizes, or when an empty block comes in. GainRig switches the filter off and
 * feeds a constant input, so an output sample divided by that input reads as the total gain. Each
 * case builds fresh rigs, so no state carries over between them.
 */
#include "unit/support/EngineTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Constant input level; output / dc is the gain applied to the signal.
constexpr float dc = 0.1f;

// Host data for a running transport at ppq quarter notes and the given tempo; every other field
// stays unset.
juce::AudioPlayHead::PositionInfo playingAt (double ppq, double bpm = 120.0)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (true);
    info.setPpqPosition (ppq);
    info.setBpm (bpm);
    return info;
}

// Host data for a stopped transport, with no tempo or position set, so the engine must keep its
// last tempo.
juce::AudioPlayHead::PositionInfo stopped()
{
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (false);
    return info;
}

/** Filter off, so the output is the input (delayed) times the two master gains. */
struct GainRig : EngineTestRig
{
    // The fade-in render runs before any test sets a gain, so the gain ramps measured later start
    // from a steady unity signal.
    GainRig()
    {
        set ("A0_a0", 0.0f);
        render (4096, 512, [] (int, int) { return dc; }); // copy fully faded in
    }

    // A default Position gives the engine no play head, which the no-play-head test relies on.
    juce::AudioBuffer<float> renderDc (int numSamples, int blockSize = 512, Position position = {})
    {
        return render (numSamples, blockSize, [] (int, int) { return dc; }, position);
    }
};
} // namespace

TEST (MainEngine, masterGainsSpanMinus12ToPlus12Decibels)
{
    struct Case { float masterIn, masterOut, gain; };
    // Controls 0, 0.5 and 1 map to -12, 0 and +12 dB (10^(-12/20) = 0.2512, 10^(12/20) = 3.981);
    // in and out multiply, so +12 dB in and -12 dB out cancel to 1.0.
    const Case cases[] {
        { 0.0f, 0.5f, 0.2512f }, { 0.5f, 0.5f, 1.0f }, { 1.0f, 0.5f, 3.981f },
        { 0.5f, 0.0f, 0.2512f }, { 0.5f, 1.0f, 3.981f }, { 1.0f, 0.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        GainRig rig;
        rig.set ("A0_h0", c.masterIn);
        rig.set ("A0_i0", c.masterOut);
        // 8192 samples are enough for both ramps to end, so sample 8191 shows the settled gain.
        const auto out = rig.renderDc (8192);
        EXPECT_NEAR (out.getSample (0, 8191) / dc, c.gain, 0.001f) << c.masterIn << " " << c.masterOut;
        EXPECT_NEAR (out.getSample (1, 8191) / dc, c.gain, 0.001f);
    }
}

TEST (MainEngine, masterGainRampsLinearlyOver1919SamplesAt48k)
{
    // Master Out acts after the filter, so its ramp is not delayed by the filter's latency.
    GainRig rig;
    rig.set ("A0_i0", 1.0f);
    const auto out = rig.renderDc (4096, 64);
    const float target = 3.98107f;
    for (const int k : { 0, 500, 959, 1500, 1918 })
    {
        // The ramp reaches the target on its 1919th sample: at k = 959 the gain is 1 + 2.981 x 960
        // / 1919, about 2.491, roughly halfway.
        const float expected = 1.0f + (target - 1.0f) * (float) (k + 1) / 1919.0f;
        EXPECT_NEAR (out.getSample (0, k) / dc, expected, 0.0005f) << "sample " << k;
    }
    EXPECT_NEAR (out.getSample (0, 1919) / dc, target, 0.001f);
    EXPECT_NEAR (out.getSample (0, 4000) / dc, target, 0.001f);
}

TEST (MainEngine, firstPlayingBlockAfterStopResetsGainsToTheirTargets)
{
    GainRig rig;
    rig.set ("A0_i0", 1.0f);
    // Only 256 of the 1919 ramp samples pass here, so the gain is still well below the target when
    // the transport starts.
    rig.renderDc (256, 256, stopped()); // ramp under way while stopped
    auto out = rig.renderDc (256, 256, playingAt (0.0));
    EXPECT_NEAR (out.getSample (0, 0) / dc, 3.981f, 0.001f) << "the transport start jumps to the target";

    rig.set ("A0_i0", 0.5f);
    // The target moves back to unity, but this block is not the first one after a stop, so its
    // first sample still holds the old 3.98 gain.
    out = rig.renderDc (256, 256, playingAt (0.1));
    EXPECT_GT (out.getSample (0, 0) / dc, 3.9f) << "a later playing block ramps instead of resetting";
}

TEST (MainEngine, withoutPlayHeadNothingResetsAndNoTempoIsHandedOn)
{
    GainRig rig;
    rig.set ("A0_i0", 1.0f);
    // After 512 samples with no play head the gain is about 1 + 2.981 x 257 / 1919, near 1.4,
    // still far below 3.0, so nothing jumped to the target.
    rig.renderDc (256, 256);
    const auto out = rig.renderDc (256, 256);
    EXPECT_LT (out.getSample (0, 0) / dc, 3.0f) << "the ramp continues";
    EXPECT_FALSE (rig.seqData.isPlaying.load());
    // 120 BPM is the tempo the handlers hold before any host has given one.
    EXPECT_FLOAT_EQ (rig.filterData.bpm, 120.0f);
    EXPECT_FLOAT_EQ (rig.seqData.bpm, 120.0f);
}

TEST (MainEngine, playingHostHandsTempoAndPositionToTheDataHandlers)
{
    EngineTestRig rig;
    rig.render (512, 512, [] (int, int) { return 0.0f; }, playingAt (3.5, 133.3));
    EXPECT_TRUE (rig.seqData.isPlaying.load());
    EXPECT_DOUBLE_EQ (rig.seqData.ppqPos, 3.5);
    for (const float bpm : { rig.filterData.bpm.load(), rig.modData.bpm.load(), rig.fxData.bpm.load(), rig.seqData.bpm.load() })
        EXPECT_FLOAT_EQ (bpm, 133.3f);
    // The inverse is stored as well, so readers can multiply by it instead of dividing.
    EXPECT_FLOAT_EQ (rig.seqData.bpmInv, 1.0f / 133.3f);

    // A stopped block clears isPlaying but passes no tempo, so the tempo from the playing block
    // stays.
    rig.render (512, 512, [] (int, int) { return 0.0f; }, stopped());
    EXPECT_FALSE (rig.seqData.isPlaying.load());
    EXPECT_FLOAT_EQ (rig.seqData.bpm, 133.3f) << "stopped, the last tempo stays";
}

TEST (MainEngine, piecesOfALongBlockAreClockedAtTheirOwnPositions)
{
    // 1100 samples with 512 prepared: pieces start at 0, 512 and 1024 samples, which at
    // 120 BPM and 48 kHz are 512 / 24000 quarter notes apart. The host's own position
    // is left as it gave it.
    EngineTestRig rig (48000.0, 512);
    juce::Optional<juce::AudioPlayHead::PositionInfo> position = playingAt (3.5);
    position->setTimeInSamples (1000);
    juce::AudioBuffer<float> buffer (2, 1100);
    buffer.clear();
    juce::dsp::AudioBlock<float> block (buffer);
    rig.engine.process (juce::dsp::ProcessContextReplacing<float> (block), position);
    // At 120 BPM and 48 kHz a quarter note lasts 24000 samples, so the last piece, starting at
    // sample 1024, is clocked at 3.5 + 0.0427 quarters.
    EXPECT_NEAR (rig.seqData.ppqPos, 3.5 + 1024.0 / 24000.0, 1.0e-9) << "the last piece's position";
    // The engine moves a copy of the host position for each piece, so the caller's position still
    // reads 3.5.
    EXPECT_DOUBLE_EQ (*position->getPpqPosition(), 3.5);

    // The move itself: samples, seconds and, with a tempo, quarter notes.
    position->setTimeInSeconds (2.0);
    // 4800 samples at 48 kHz are 0.1 s; at 120 BPM that is 0.2 quarters, so the samples go 1000 to
    // 5800, the seconds 2.0 to 2.1 and the ppq 3.5 to 3.7.
    MainEngine::advancePosition (position, 4800, 48000.0);
    EXPECT_EQ (*position->getTimeInSamples(), 5800);
    EXPECT_DOUBLE_EQ (*position->getTimeInSeconds(), 2.1);
    EXPECT_DOUBLE_EQ (*position->getPpqPosition(), 3.7);
}

TEST (MainEngine, tempoThatIsNotAPositiveNumberKeepsTheLastOne)
{
    // Zero, negative, NaN and infinite tempos are all rejected; the 100 BPM from the previous
    // block must stay, and so must its inverse, 0.01.
    for (const double bad : { 0.0, -90.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        EngineTestRig rig;
        rig.render (512, 512, [] (int, int) { return 0.0f; }, playingAt (1.0, 100.0));
        const auto out = rig.render (512, 512, [] (int, int) { return 0.1f; }, playingAt (1.1, bad));
        for (const float bpm : { rig.filterData.bpm.load(), rig.modData.bpm.load(), rig.fxData.bpm.load(), rig.seqData.bpm.load() })
            EXPECT_FLOAT_EQ (bpm, 100.0f) << bad;
        EXPECT_FLOAT_EQ (rig.seqData.bpmInv, 0.01f) << bad;
        // A rejected tempo must not reach the DSP as a NaN or infinite value.
        EXPECT_TRUE (std::isfinite (out.getSample (0, 511))) << bad;
    }
}

TEST (MainEngine, controlSequencerWritesIdleLaneRecordsEveryBlock)
{
    EngineTestRig rig;
    // Entry 3 is set to a pending event first, so the test shows that a block with no sequencer
    // activity writes over it.
    rig.seqData.laneEvents[3] = { 12, true };
    rig.render (64, 64, [] (int, int) { return 0.0f; });
    for (const auto& event : rig.seqData.laneEvents)
    {
        EXPECT_EQ (event.sampleOffset, -1);
        EXPECT_FALSE (event.state);
    }
}

namespace
{
// Sets non-default values for the filter type, mix, pan, level, master in, SVF settings and the
// dual-filter data fields, so the state carried across block edges affects the partition test.
void setNonDefaultFilter (EngineTestRig& rig, int filterType)
{
    rig.set ("A0_e0", (float) filterType);
    rig.set ("A0_f0", 0.7f);  // mix
    rig.set ("A0_c0", 0.3f);  // pan
    rig.set ("A0_d0", 0.8f);  // level
    rig.set ("A0_h0", 0.6f);  // master in
    rig.set ("A1_a0", 0.6f);  // SVF cutoff
    rig.set ("A1_b0", 0.6f);  // reso
    rig.set ("A1_c0", 0.3f);  // morph
    rig.set ("A1_d0", 0.4f);  // drive
    rig.set ("A1_e0", 0.7f);  // offset
    rig.set ("A1_f0", 0.2f);  // smooth
    rig.filterData.dualFilter[1].kind = 1;
    rig.filterData.dualFilter[0].param2.value = 0.5f;
    rig.filterData.dualRouting = 1;
}
} // namespace

TEST (MainEngine, outputDoesNotDependOnTheHostsBlockPartition)
{
    juce::Random random (7);
    // The seeded Random gives the same noise on every run, so each block size and the reference
    // get identical input.
    std::vector<float> noise (2 * 24000);
    for (auto& v : noise)
        v = random.nextFloat() - 0.5f;
    const auto input = [&noise] (int ch, int i) { return noise[(size_t) (ch * 24000 + i)]; };

    for (const int filterType : { 0, 1, 2 })
    {
        EngineTestRig reference;
        setNonDefaultFilter (reference, filterType);
        const auto expected = reference.render (24000, 512, input);

        // Sizes of 1, 7 and 129 do not divide the reference's 512, and 1000 is larger than the
        // prepared 512 and must be cut into pieces.
        for (const int blockSize : { 1, 7, 64, 129, 1000 })
        {
            EngineTestRig rig;
            setNonDefaultFilter (rig, filterType);
            const auto out = rig.render (24000, blockSize, input);
            float worst = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < 24000; ++i)
                    worst = juce::jmax (worst, std::abs (out.getSample (ch, i) - expected.getSample (ch, i)));
            // Up to 1e-4 of difference is allowed between two block partitions of the same input.
            EXPECT_LT (worst, 1.0e-4f) << "type " << filterType << ", blocks of " << blockSize;
        }
    }
}

TEST (MainEngine, emptyBlockChangesNothing)
{
    const auto input = [] (int, int i) { return TestSignals::sine (440.0, 48000.0, i, 0.3f); };
    EngineTestRig reference, rig;
    const auto expected = reference.render (2048, 256, input);

    juce::AudioBuffer<float> empty (2, 0);
    EngineTestRig::Position none;
    juce::dsp::AudioBlock<float> emptyBlock (empty);
    auto out = rig.render (1024, 256, input);
    // Processing a zero-length block between the two halves must leave the state untouched.
    rig.engine.process (juce::dsp::ProcessContextReplacing<float> (emptyBlock), none);

    juce::AudioBuffer<float> rest (2, 1024);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 1024; ++i)
            rest.setSample (ch, i, input (ch, 1024 + i));
    rig.process (rest, 256);
    for (int i = 0; i < 1024; ++i)
        ASSERT_FLOAT_EQ (rest.getSample (0, i), expected.getSample (0, 1024 + i)) << i;
}
