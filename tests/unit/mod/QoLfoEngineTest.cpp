/*
 * Tests the LFO unit in the mod rack through ModRackFixture. RampLfo sets the ramp waveform, so
 * once the level has faded in the output is the phase itself, and measuredRate sums unwrapped
 * phase steps into Hz. The tests compare against SharedTable's free-rate curve, tempo-synced
 * divisions and host positions. They also cover the depth curve of a modulated level, output
 * ranges, display values and the smoothing of edges.
 */
#include "unit/support/ModRackFixture.h"

#include "dsp/SharedTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// All rates and sample counts below assume 48 kHz; at 120 BPM a beat is 24000 samples.
constexpr double sampleRate = 48000.0;

// An LFO 1 that outputs its phase (ramp waveform) at full level.
struct RampLfo : ModRackFixture
{
    RampLfo()
    {
        set ("M_A0_g0", 2);
        setRack ("MOD:10");
    }

    // A new unit's level rises from 0 over its first 512 samples.
    void finishLevelRamp() { run (512); }

    // Mean phase increment per sample over a steady stretch, in Hz.
    double measuredRate (int numBlocks = 30)
    {
        for (int i = 0; i < 4; ++i)
            run (512); // past the frequency glide and the level ramp
        double cycles = 0.0;
        float previous = sample (0, 511);
        for (int b = 0; b < numBlocks; ++b)
        {
            run (512);
            for (int i = 0; i < 512; ++i)
            {
                float step = sample (0, i) - previous;
                // A step below -0.5 is a wrap from near 1 back to near 0, so 1 is added; this
                // holds while the rate stays under half a cycle per sample.
                if (step < -0.5f)
                    step += 1.0f;
                cycles += step;
                previous = sample (0, i);
            }
        }
        // Cycles per sample times 48000 gives Hz: 0.64 cycles over 30 blocks (15360 samples) is 2
        // Hz.
        return cycles / (numBlocks * 512) * sampleRate;
    }
};
} // namespace

TEST (QoLfoEngine, freeRateFollowsTheRateCurve)
{
    const juce::SharedResourcePointer<SharedTable> table;
    for (float control : { 0.0f, 0.3f, 0.6f })
    {
        RampLfo lfo;
        lfo.set ("M_A0_k0", control);
        // Control 0 is raised to 1e-7 before the curve lookup, and its slow rate is measured over
        // 200 blocks to take in more of a cycle.
        const double expected = table->processSample (SharedTable::lfoFreeRate, juce::jmax (control, 0.0000001f));
        EXPECT_NEAR (lfo.measuredRate (control < 0.1f ? 200 : 30), expected, expected * 0.01) << control;
    }
}

TEST (QoLfoEngine, syncedRateFollowsDivisionTypeAndTempo)
{
    struct Case { float division; int syncType; float bpm; double expectedHz; };
    // At 120 BPM, division 9 gives one cycle per beat, 2 Hz; type 1 divides that by 0.666667 and
    // type 2 by 1.5. Division 11 gives 4 per beat, 6 Hz at 90 BPM, and 13.9 plays like 13: 16 per
    // beat is 16 Hz at 60 BPM, under the 20 Hz hold. A 5 BPM beat lasts 12 s, so division 7's 1/24
    // Hz is half a cycle per beat, and division -2 at 120 BPM gives 1/256 Hz.
    const Case cases[] {
        { 9, 0, 120.0f, 2.0 },   { 9, 1, 120.0f, 2.0 / 0.666667 }, { 9, 2, 120.0f, 2.0 / 1.5 },
        { 11, 0, 90.0f, 6.0 },   { 13, 0, 120.0f, 20.0 },          { 13.9f, 0, 60.0f, 16.0 },
        { 7, 0, 5.0f, 10.0 / 240.0 }, { -2, 0, 120.0f, 0.00390625 },
    };
    for (const auto& c : cases)
    {
        RampLfo lfo;
        // The host is stopped but still supplies the tempo.
        lfo.setHost (0.0, false, c.bpm);
        lfo.set ("M_A0_h0", 1);
        lfo.set ("M_A0_i0", c.syncType);
        lfo.set ("M_A0_j0", c.division);
        const double measured = lfo.measuredRate (c.expectedHz < 0.1 ? 400 : 30);
        EXPECT_NEAR (measured, c.expectedHz, c.expectedHz * 0.01) << c.division << " " << c.syncType << " " << c.bpm;
    }
}

TEST (QoLfoEngine, syncedPhaseLocksToTheHostPositionAndFollowsLoopJumps)
{
    // 120 BPM: division 9 plays one cycle per beat, triplet 1.5, dotted 2/3; division 13
    // would play 16 but is held at the 20 Hz limit, 10 per beat
    struct Case { int division; int syncType; double ppq; double cyclesPerBeat; };
    const Case cases[] { { 9, 0, 10.5, 1.0 }, { 9, 1, 3.25, 1.0 / 0.666667 }, { 9, 2, 3.25, 1.0 / 1.5 },
                         { 9, 0, 1234567.3, 1.0 }, { 13, 0, 3.33, 10.0 }, { 9, 0, -0.3, 1.0 } }; // a count-in
    for (const auto& c : cases)
    {
        RampLfo lfo;
        lfo.set ("M_A0_h0", 1);
        lfo.set ("M_A0_i0", c.syncType);
        lfo.set ("M_A0_j0", c.division);
        lfo.finishLevelRamp();
        // Each position plays for three blocks; then the host jumps back 1.9 beats and forward
        // again, and the phase must follow each jump at once.
        for (double ppq : { c.ppq, c.ppq - 2.0 + 0.1, c.ppq }) // a loop jump back and forth
        {
            for (int block = 0; block < 3; ++block)
            {
                lfo.setHost (ppq + block * 512.0 / 24000.0, true, 120.0f);
                lfo.run (512);
                // The first sample written is one sample ahead of the block's position, which is
                // 1/24000 of a beat times the cycles per beat. For ppq -0.3 at one cycle per beat,
                // floor gives -1 and the expected phase is about 0.7.
                const double cycles = (ppq + block * 512.0 / 24000.0) * c.cyclesPerBeat + c.cyclesPerBeat / 24000.0;
                const double expected = cycles - std::floor (cycles);
                const double distance = std::abs (lfo.sample (0, 0) - expected);
                // Distance is measured around the cycle, so 0.999 and 0.001 are 0.002 apart.
                EXPECT_LT (std::min (distance, 1.0 - distance), 2.0e-3) << c.division << "/" << c.syncType << " at " << ppq;
            }
        }
    }
}

TEST (QoLfoEngine, unsyncedLfoStartsAtTheHostPositionOnce)
{
    RampLfo lfo;
    lfo.set ("M_A0_k0", 0.5f);
    lfo.setHost (0.0, false, 120.0f);
    lfo.run (64);
    const juce::SharedResourcePointer<SharedTable> table;
    const double hz = table->processSample (SharedTable::lfoFreeRate, 0.5f);
    const double expected = 0.05 * 24000.0 * hz / sampleRate;
    // The level fades in over 512 samples, so the first sample carries 1/512 of the full level
    // 0.9999999, and dividing by that recovers the phase.
    const double levelAtFirstSample = 0.9999999 / 512.0;
    EXPECT_NEAR (lfo.sample (0, 0) / levelAtFirstSample, expected, 1.0e-3);
    for (int i = 0; i < 8; ++i)
        lfo.run (64);

    // After 9 blocks of 64 (576 samples) the fade-in is over, so the output is the phase itself.
    // The next sample must move on from the last by exactly one sample's increment, with no jump
    // to the new host position.
    lfo.setHost (50.0, true, 120.0f); // free-running from now on: no further placement
    const float before = lfo.sample (0, 63);
    lfo.run (64);
    EXPECT_NEAR (lfo.sample (0, 0) - before, hz / sampleRate, 1.0e-6);
}

TEST (QoLfoEngine, depthCurveShapesTheAmountOfAModulatedLevel)
{
    // LFO level 0.5 modulated by macro 1 at 0.9999999; offset 1 holds the LFO at its level
    struct Case { float amount; float expectedLevel; };
    // The amount is curved: 0.25 adds 0.1035 and 0.5 adds 0.4061, about four times as much for
    // twice the amount, and negative amounts subtract the same. From 1 upward the level is held at
    // 0.9999999.
    const Case cases[] { { 0.0f, 0.5f }, { 0.5f, 0.5f + 0.4061f }, { -0.5f, 0.5f - 0.4061f }, { 0.25f, 0.6035f }, { 1.0f, 0.9999999f }, { 1.7f, 0.9999999f } };
    for (const auto& c : cases)
    {
        ModRackFixture rack;
        rack.set ("M_H0_e0", 1.0f);
        rack.set ("M_A0_m0", 1.0f);
        rack.set ("M_A0_o0", 0.5f);
        rack.set ("M_A0_o1", 41);
        rack.set ("M_A0_o2", c.amount);
        rack.setRack ("MOD:410 10");
        // Four blocks of 512 take the reading well past the 512-sample fade-in.
        for (int i = 0; i < 4; ++i)
            rack.run (512);
        EXPECT_NEAR (rack.sample (0, 511), c.expectedLevel, 2.0e-3f) << c.amount;
    }
}

TEST (QoLfoEngine, outputStaysInItsRangeAndOffSwitchWritesZeros)
{
    struct Case { bool bipolar; float offset; float low; float high; };
    // Whatever the offset, unipolar output stays within 0 to 1 and bipolar output within -0.5 to
    // 0.5.
    const Case cases[] { { false, 0.5f, 0.0f, 1.0f }, { true, 0.5f, -0.5f, 0.5f }, { false, 1.0f, 0.0f, 1.0f }, { true, 0.0f, -0.5f, 0.5f } };
    for (const auto& c : cases)
    {
        RampLfo lfo;
        lfo.set ("M_A0_g0", 0);
        lfo.set ("M_A0_k0", 0.9f);
        lfo.set ("M_A0_c0", c.bipolar ? 1 : 0);
        lfo.set ("M_A0_m0", c.offset);
        lfo.set ("M_A0_e0", 1);
        lfo.set ("M_A0_f0", 1);
        float low = 1.0f, high = -1.0f;
        for (float v : lfo.collect (0, 40, 512))
        {
            low = std::min (low, v);
            high = std::max (high, v);
        }
        EXPECT_GE (low, c.low);
        EXPECT_LE (high, c.high);
        EXPECT_GT (high - low, 0.1f) << "the wave still moves";

        // Switching off writes exact zeros from the next block on.
        lfo.set ("M_A0_a0", 0);
        lfo.run (100);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ (lfo.sample (0, i), 0.0f);
    }
}

TEST (QoLfoEngine, bipolarSineSpansItsFullRange)
{
    RampLfo lfo;
    lfo.set ("M_A0_g0", 0);
    lfo.set ("M_A0_c0", 1);
    lfo.set ("M_A0_k0", 0.9f);
    const auto samples = lfo.collect (0, 40, 512);
    // The first 2048 samples, four blocks, are skipped so the fade-in is over; waveform 0 must
    // then reach both ends of -0.5 to 0.5.
    const auto [low, high] = std::minmax_element (samples.begin() + 2048, samples.end());
    EXPECT_NEAR (*low, -0.5f, 1.0e-3f);
    EXPECT_NEAR (*high, 0.5f, 1.0e-3f);
}

TEST (QoLfoEngine, displayShowsTheFirstSampleAndThePhase)
{
    RampLfo lfo;
    lfo.set ("M_A0_k0", 0.7f);
    for (int i = 0; i < 5; ++i)
        lfo.run (256);
    // dispValue is exactly the first sample of the last block, and dispPhase matches its last
    // sample, which with the ramp at full level is the phase.
    EXPECT_EQ (lfo.modData.lfoData[0].dispValue.load(), lfo.sample (0, 0));
    EXPECT_NEAR (lfo.modData.lfoData[0].dispPhase.load(), lfo.sample (0, 255), 1.0e-5f);
}

namespace
{
// Samples a slow rectangle takes, from the top of its falling edge, to fall below half its
// height: 1 without smoothing, about the smoothing time with it.
int samplesToFallAtTheEdge (ModRackFixture& lfo, double rate)
{
    // At 48 kHz this is 112 blocks, 57344 samples; at 96 kHz it is 225 blocks.
    const int numBlocks = (int) (rate / 512.0 * 1.2); // 1.2 s, more than a cycle
    const auto samples = lfo.collect (0, numBlocks, 512);
    const auto top = *std::max_element (samples.begin(), samples.end());
    size_t i = 0;
    // The first loop finds the first sample in the top 1%, and the second walks to the last sample
    // of that high run. The count starts there, so an edge that falls within one sample gives 1.
    while (i < samples.size() && samples[i] < 0.99f * top) // up to the high half
        ++i;
    while (i + 1 < samples.size() && samples[i + 1] >= 0.99f * top)
        ++i;
    int n = 0;
    while (i + (size_t) n < samples.size() && samples[i + (size_t) n] >= 0.5f * top)
        ++n;
    return n;
}
} // namespace

TEST (QoLfoEngine, smoothingFollowsItsControlAndTheSampleRate)
{
    ModRackFixture lfo;
    lfo.set ("M_A0_g0", 5);    // rectangle
    lfo.set ("M_A0_k0", 0.5f); // about 1 Hz
    lfo.setRack ("MOD:10");
    lfo.run (512); // past the level's fade-in
    EXPECT_EQ (samplesToFallAtTheEdge (lfo, sampleRate), 1);

    lfo.set ("M_A0_n0", 0.4f);
    const int smoothed = samplesToFallAtTheEdge (lfo, sampleRate);
    EXPECT_GT (smoothed, 10);

    lfo.set ("M_A0_n0", 0.0f); // off again
    EXPECT_EQ (samplesToFallAtTheEdge (lfo, sampleRate), 1);

    // the same control, kept across a change of rate, smooths over twice the samples at twice the rate
    lfo.set ("M_A0_n0", 0.4f);
    lfo.run (512);
    // Preparing at twice the rate keeps the smoothing control, so its time in seconds stays the
    // same and its length in samples doubles, within 2.
    lfo.handler.prepare ({ 2.0 * sampleRate, 512, 2 });
    lfo.run (512);
    EXPECT_NEAR (samplesToFallAtTheEdge (lfo, 2.0 * sampleRate), 2 * smoothed, 2) << smoothed;
}
