/*
 * Tests Filter_ResoEngine, a filter with three resonant bands, through ThreeBandRig, which fixes
 * the frequency range, the fastest glide and zero spread, so each test changes only what it
 * checks. Results are read as the gain at a frequency, as the band positions sent to the display,
 * as LFO phasor states and as the smoothed band positions after rendering. The transport test
 * instead runs the full engine in an EngineTestRig so that it can pass a play position.
 */
#include "EngineUnderTest.h"
#include "engine/Filter_ResoEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 44100.0;
constexpr float driveZeroGain = 1.0278f; // the drive stage at drive 0, small signals
// The Q at resonance 1; resonance 0 gives 0.707, as the resonance test shows.
constexpr float highQ = 12.0f;

struct ThreeBandRig : EngineUnderTest<Filter_ResoEngine>
{
    ThreeBandRig() : EngineUnderTest (fs, 512)
    {
        set ("A2_w0", 0.1158f); // range 100 Hz ..
        set ("A2_x0", 0.8843f); // .. 10 kHz
        set ("A2_m0", 0.0f);    // fastest band glide
        set ("A2_g0", 0.0f);    // no spread: every band at 0.707
    }

    // Positions are 0..1 within the range set by A2_w0 and A2_x0.
    void setPositions (float band1, float band2, float band3)
    {
        set ("A2_b0", band1);
        set ("A2_c0", band2);
        set ("A2_d0", band3);
    }

    /** Band positions as the display received them after the last block. */
    std::array<float, 3> shownPositions() const
    {
        const auto& shown = rig.filterData.bp3DispValues;
        // The display array stores band 1 at index 3 and band 3 at index 1, so the order is
        // reversed here to give band 1 first.
        return { shown[3].load(), shown[2].load(), shown[1].load() };
    }
};
} // namespace

TEST (ResoEngine, bandsSitWhereTheirPositionFallsInTheRange)
{
    struct Case { int band; float rangeLow, rangeHigh, position; double hz; };
    // Centres are spaced logarithmically over 100 Hz to 10 kHz: position 0.5 gives about 1 kHz,
    // 0.33 about 100 × 100^0.33 ≈ 457 Hz, and 0.66 about 2089 Hz.
    const Case cases[] {
        { 0, 0.1158f, 0.8843f, 0.33f, 457.6 },  { 1, 0.1158f, 0.8843f, 0.5f, 1000.2 },
        { 2, 0.1158f, 0.8843f, 0.66f, 2089.6 }, { 1, 0.5f, 0.8843f, 0.5f, 3162.0 },
        { 0, 0.1158f, 0.6f, 0.5f, 426.8 },
    };
    for (const auto& c : cases)
    {
        ThreeBandRig rig;
        rig.set ("A2_w0", c.rangeLow);
        rig.set ("A2_x0", c.rangeHigh);
        rig.set ("A2_e0", 1.0f);
        std::array<float, 3> positions {};
        for (int k = 0; k < 3; ++k) // the other bands out of the way, at the ends of the range
            positions[(size_t) k] = k == c.band ? c.position : (k < c.band ? 0.0f : 1.0f);
        rig.setPositions (positions[0], positions[1], positions[2]);

        const auto atCentre = rig.gainAt (c.hz);
        EXPECT_GT (atCentre, rig.gainAt (c.hz * 1.04)) << "band " << c.band << " at " << c.hz;
        // A true peak must be above the gain 4% higher and 4% lower in frequency.
        EXPECT_GT (atCentre, rig.gainAt (c.hz / 1.04)) << "band " << c.band << " at " << c.hz;
        // The expected peak is Q × the band's 0.707 channel weight × the drive gain: 12 × 0.707 ×
        // 1.0278 ≈ 8.72, within 5%.
        EXPECT_NEAR (atCentre / (highQ * 0.707f * driveZeroGain), 1.0f, 0.05f) << "band " << c.band << " at " << c.hz;
    }
}

TEST (ResoEngine, resonanceSetsTheQOfAllThreeBands)
{
    // Three bands on one centre, each at 0.707: the peak is 3 x 0.707 x Q.
    struct Case { float resonance, q; };
    // Q is linear in resonance: the midpoint 0.5 gives (0.707 + 12) / 2 = 6.3535.
    for (const auto& c : { Case { 0.0f, 0.707f }, Case { 0.5f, 6.3535f }, Case { 1.0f, 12.0f } })
    {
        ThreeBandRig rig;
        rig.setPositions (0.5f, 0.5f, 0.5f);
        rig.set ("A2_e0", c.resonance);
        // Three bands on one centre add up, so the measured peak is divided by 3 × 0.707 × drive
        // before it is compared with Q.
        EXPECT_NEAR (rig.gainAt (1000.2) / (3.0f * 0.707f * driveZeroGain), c.q, 0.02f * c.q) << "resonance " << c.resonance;
    }
}

TEST (ResoEngine, spreadPlacesBandOneLeftAndBandThreeRight)
{
    struct Case { float spread, band1Left, band1Right, band3Left, band3Right; };
    // Each row keeps left² + right² = 1, e.g. 0.866² + 0.5² = 1; spread 1 puts band 1 fully left
    // and band 3 fully right.
    const Case cases[] {
        { 0.0f, 0.707f, 0.707f, 0.707f, 0.707f },
        { 0.5f, 0.866f, 0.5f, 0.5f, 0.866f },
        { 1.0f, 1.0f, 0.0f, 0.0f, 1.0f },
    };
    // With the 100 Hz to 10 kHz range, 100 × 100^0.2 ≈ 251 Hz and 100 × 100^0.8 ≈ 3981 Hz.
    const double band1Hz = 251.3, band3Hz = 3981.0; // positions 0.2 and 0.8
    for (const auto& c : cases)
    {
        ThreeBandRig rig;
        rig.setPositions (0.2f, 0.5f, 0.8f);
        rig.set ("A2_e0", 1.0f);
        rig.set ("A2_g0", c.spread);
        // The 0.707 is left out of the scale because the table's channel weights already include
        // it.
        const auto scale = highQ * driveZeroGain;
        EXPECT_NEAR (rig.gainAt (band1Hz, 0) / scale, c.band1Left, 0.04f) << "spread " << c.spread;
        EXPECT_NEAR (rig.gainAt (band1Hz, 1) / scale, c.band1Right, 0.04f) << "spread " << c.spread;
        EXPECT_NEAR (rig.gainAt (band3Hz, 0) / scale, c.band3Left, 0.04f) << "spread " << c.spread;
        EXPECT_NEAR (rig.gainAt (band3Hz, 1) / scale, c.band3Right, 0.04f) << "spread " << c.spread;
    }
}

TEST (ResoEngine, lfoRateFollowsTheTempoDivisionOrTheFreeRate)
{
    struct Case { bool synced; int clock; float division, freeRate; float hz; };
    // At 120 bpm, division 9 on clock 0 gives 2 Hz; clock 1 gives 1.5 times that and clock 2 two
    // thirds of it. Divisions 13 and 99 both give 20 Hz, the top rate, as does free rate 1, while
    // free rate 0 gives 0.01 Hz.
    const Case cases[] {
        { true, 0, 9.0f, 0.3f, 2.0f },     { true, 1, 9.0f, 0.3f, 3.0f },  { true, 2, 9.0f, 0.3f, 1.33333f },
        { true, 0, 0.0f, 0.3f, 0.00390625f }, { true, 0, 13.0f, 0.3f, 20.0f }, { true, 0, 99.0f, 0.3f, 20.0f },
        { false, 0, 9.0f, 0.0f, 0.01f },   { false, 0, 9.0f, 1.0f, 20.0f },
    };
    for (const auto& c : cases)
    {
        ThreeBandRig rig;
        rig.rig.seqData.bpm = 120.0f;
        rig.set ("A2_h0", c.synced ? 1.0f : 0.0f);
        rig.set ("A2_i0", (float) c.clock);
        rig.set ("A2_j0", c.division);
        rig.set ("A2_k0", c.freeRate);
        // One block is rendered so that the engine has read the settings before the phasors are
        // checked.
        rig.render (64, 64, [] (int, int) { return 0.0f; });
        const auto& lfo = rig.engine.getLfo();
        EXPECT_NEAR (lfo.getPhasor (0).getTargetFrequency(), c.hz, 1.0e-4f * c.hz) << c.synced << " " << c.clock << " " << c.division;
        // The second LFO always runs at 1.3 times the first.
        EXPECT_NEAR (lfo.getPhasor (1).getTargetFrequency(), 1.3f * c.hz, 1.3e-4f * c.hz) << "second LFO";
    }
}

TEST (ResoEngine, lfoModeRoutesTheLfosToTheBands)
{
    // Deviations of the three bands from their bases, block by block: LFO 1, its
    // inversion and LFO 2 (1.3 times as fast) distributed by the mode.
    struct Case { int mode; bool bipolar; };
    // Mode 0 moves all bands with LFO 1; mode 1 moves bands 1 and 3 with LFO 1 and band 2 with LFO
    // 2; mode 2 moves band 2 as the mirror of band 1 and band 3 with LFO 2.
    for (const auto& c : { Case { 0, false }, Case { 1, false }, Case { 2, false }, Case { 2, true } })
    {
        ThreeBandRig rig;
        rig.setPositions (0.5f, 0.5f, 0.5f);
        rig.set ("A2_a0", (float) c.mode);
        rig.set ("A2_y0", c.bipolar ? 1.0f : 0.0f);
        rig.set ("A2_k0", 0.8f); // a few Hz
        rig.set ("A2_p0", 0.7f); // positive depth, about 0.24
        // 512 samples are rendered before the blocks that are checked.
        rig.render (512, 64, [] (int, int) { return 0.0f; });

        // smallest starts at 1, so the first band-1 deviation replaces it.
        float firstPlusSecond = 0.0f, smallest = 1.0f, largestLfo2Gap = 0.0f;
        for (int block = 0; block < 400; ++block)
        {
            rig.render (64, 64, [] (int, int) { return 0.0f; });
            const auto shown = rig.shownPositions();
            const std::array<float, 3> dev { shown[0] - 0.5f, shown[1] - 0.5f, shown[2] - 0.5f };
            smallest = juce::jmin (smallest, dev[0]);
            switch (c.mode)
            {
                case 0:
                    ASSERT_FLOAT_EQ (dev[1], dev[0]);
                    ASSERT_FLOAT_EQ (dev[2], dev[0]);
                    break;
                case 1:
                    ASSERT_FLOAT_EQ (dev[2], dev[0]);
                    largestLfo2Gap = juce::jmax (largestLfo2Gap, std::abs (dev[1] - dev[0]));
                    break;
                default:
                    if (block == 0)
                        firstPlusSecond = dev[0] + dev[1];
                    ASSERT_NEAR (dev[0] + dev[1], firstPlusSecond, 1.0e-5f) << "band 2 mirrors band 1";
                    largestLfo2Gap = juce::jmax (largestLfo2Gap, std::abs (dev[2] - dev[0]));
                    break;
            }
        }
        if (c.mode > 0)
        {
            EXPECT_GT (largestLfo2Gap, 0.05f) << "LFO 2 runs apart from LFO 1, mode " << c.mode;
        }
        if (c.mode == 2)
        {
            // In mode 2, the band-1 and band-2 deviations sum to a constant: about the depth,
            // 0.24, when unipolar, and zero when bipolar.
            EXPECT_NEAR (firstPlusSecond, c.bipolar ? 0.0f : 0.24f, 0.02f) << "bipolar " << c.bipolar;
        }
        // Only the bipolar LFO may take band 1 more than 0.05 below its base.
        EXPECT_EQ (smallest < -0.05f, c.bipolar) << "a unipolar LFO with positive depth only raises the bands";
    }
}

TEST (ResoEngine, envelopeAndBandOneModulationMoveAllBands)
{
    // Source 1 held at 0.25: full depth on the band-1 slot offsets every band by 0.25.
    struct Case { float envAmount; float band1Depth; float band1Value; std::array<float, 3> shown; };
    const Case cases[] {
        { 0.5f, 1.0f, 0.33f, { 0.58f, 0.75f, 0.91f } },
        { 0.5f, 1.0f, 0.5f, { 0.75f, 0.75f, 0.91f } },
        { 0.5f, -1.0f, 0.33f, { 0.08f, 0.25f, 0.41f } },
        { 0.5f, 1.0f, 0.9f, { 1.0f, 0.75f, 0.91f } }, // limited to the top of the range
    };
    for (const auto& c : cases)
    {
        ThreeBandRig rig;
        rig.setPositions (c.band1Value, 0.5f, 0.66f);
        rig.set ("A2_v0", c.envAmount);
        rig.set ("A2_b1", 1.0f);
        rig.set ("A2_b2", c.band1Depth);
        rig.holdSource (1, 0.25f);
        rig.render (4096, 256, [] (int, int i) { return TestSignals::sine (300.0, fs, i, 0.5f); });
        const auto shown = rig.shownPositions();
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR (shown[k], c.shown[k], 1.0e-5f) << "band " << k + 1 << " depth " << c.band1Depth;
    }

    // A loud input raises the bands for an amount above 0.5 and lowers them below it.
    for (const float amount : { 0.0f, 0.5f, 1.0f })
    {
        ThreeBandRig rig;
        rig.setPositions (0.5f, 0.5f, 0.5f);
        rig.set ("A2_v0", amount);
        rig.render (8192, 256, [] (int, int i) { return TestSignals::sine (300.0, fs, i, 0.5f); });
        const auto moved = rig.shownPositions()[1] - 0.5f;
        // Amount 0.5 must leave the bands exactly in place; for the other amounts, moved × (amount
        // - 0.5) > 0.05 means a move of more than 0.1 in the direction of amount - 0.5.
        if (amount == 0.5f)
            EXPECT_EQ (moved, 0.0f);
        else
            EXPECT_GT (moved * (amount - 0.5f), 0.05f) << "amount " << amount;
    }
}

TEST (ResoEngine, bandsGlideFromTheBottomAfterResetAtTheSmoothingRate)
{
    struct Case { float smooth, coefficient; };
    // The coefficient is the share of the remaining distance covered per 64-sample sub-block; e.g.
    // smooth 0.3 gives 0.5 × 0.1386 ≈ 0.069 after one, then 0.5 × (1 - 0.8614²) ≈ 0.129 after two.
    for (const auto& c : { Case { 0.3f, 0.1386f }, Case { 0.0f, 0.196f }, Case { 1.0f, 0.0168f } })
    {
        ThreeBandRig rig;
        rig.setPositions (0.33f, 0.5f, 0.66f);
        rig.set ("A2_m0", c.smooth);
        rig.render (4096, 256, [] (int, int) { return 0.0f; });
        rig.engine.reset();
        // reset must put band 2 at position 0 and the LFO phase at 0, so the glide starts from the
        // bottom.
        EXPECT_EQ (rig.engine.getSmoothedPosition (1), 0.0f);
        EXPECT_EQ (rig.engine.getLfo().getPhasor (0).phase, 0.0f);

        rig.render (64, 64, [] (int, int) { return 0.0f; }); // one sub-block
        EXPECT_NEAR (rig.engine.getSmoothedPosition (1), 0.5f * c.coefficient, 0.002f) << "smooth " << c.smooth;
        // Four 16-sample host blocks must advance the glide by exactly one more sub-block, the
        // same step as one 64-sample block.
        rig.render (64, 16, [] (int, int) { return 0.0f; }); // the next, in four host blocks
        const auto afterTwo = 0.5f * (1.0f - (1.0f - c.coefficient) * (1.0f - c.coefficient));
        EXPECT_NEAR (rig.engine.getSmoothedPosition (1), afterTwo, 0.003f) << "smooth " << c.smooth;
    }
}

TEST (ResoEngine, transportStartSendsTheBandsBackToTheBottom)
{
    EngineTestRig rig (48000.0, 512);
    rig.set ("A0_e0", 1.0f);
    rig.set ("A0_f0", 1.0f);
    rig.set ("A2_b0", 0.5f);
    rig.set ("A2_c0", 0.5f);
    rig.set ("A2_d0", 0.5f);
    rig.set ("A2_e0", 1.0f);
    rig.set ("A2_w0", 0.1158f);
    rig.set ("A2_x0", 0.8843f);

    auto tone = [] (int, int i) { return TestSignals::sine (1000.2, 48000.0, i, 0.01f); };
    auto stopped = rig.render (48000, 512, tone);
    // The reference level is taken over the second half second, after the bands have settled at
    // 1000.2 Hz.
    const auto settled = TestSignals::amplitudeAt (stopped, 0, 1000.2, 48000.0, 24000, 48000);

    juce::AudioPlayHead::PositionInfo playing;
    playing.setIsPlaying (true);
    playing.setBpm (120.0);
    playing.setPpqPosition (0.0);
    // Sample indices continue from 48000, so the tone runs on without a break when the transport
    // starts.
    auto started = rig.render (48000, 512, [&] (int ch, int i) { return tone (ch, 48000 + i); }, playing);
    const auto rightAfter = TestSignals::amplitudeAt (started, 0, 1000.2, 48000.0, 0, 480);
    const auto later = TestSignals::amplitudeAt (started, 0, 1000.2, 48000.0, 24000, 48000);
    // Within the first 10 ms after the start the level must be under 30% of the settled level, and
    // in the second half second it must be back within 2%.
    EXPECT_LT (rightAfter, 0.3f * settled) << "the bands restart from 100 Hz";
    EXPECT_NEAR (later / settled, 1.0f, 0.02f) << "and glide back";
}

TEST (ResoEngine, driveActsBeforeTheBandsOrOnTheirSum)
{
    struct Case { int position; bool peakWithinOne; };
    // With drive before the bands (position 0) the peak must exceed 1; with drive on their sum
    // (position 1) it must stay at or below 1.0001.
    for (const auto& c : { Case { 0, false }, Case { 1, true } })
    {
        ThreeBandRig rig;
        rig.setPositions (0.5f, 0.5f, 0.5f);
        rig.set ("A2_e0", 1.0f);
        rig.set ("A2_f0", 1.0f);
        rig.set ("A2_n0", (float) c.position);
        const auto out = rig.render (16384, 256, [] (int, int i) { return TestSignals::sine (1000.2, fs, i, 0.5f); });
        // The peak is measured only over the second half of the render.
        const auto peak = out.getMagnitude (0, 8192, 8192);
        EXPECT_EQ (peak <= 1.0001f, c.peakWithinOne) << "position " << c.position << " peak " << peak;
    }
}

TEST (ResoEngine, anLfoAtNoDepthKeepsItsPhasesMoving)
{
    // Raised later, the LFO must pick up where it would be had it been heard all along.
    ThreeBandRig silent, heard;
    silent.set ("A2_p0", 0.5f); // no depth
    heard.set ("A2_p0", 0.9f);
    // Both rigs get the same rate, input and block sizes, so any difference in phase could come
    // only from the depth.
    for (auto* rig : { &silent, &heard })
    {
        rig->set ("A2_k0", 0.8f);
        rig->render (10000, 100, [] (int, int) { return 0.1f; });
    }
    for (int k = 0; k < 2; ++k)
    {
        EXPECT_GT (heard.engine.getLfo().getPhasor (k).phase, 0.0f) << "LFO " << k;
        // The phases must be exactly equal, not merely close.
        EXPECT_EQ (silent.engine.getLfo().getPhasor (k).phase, heard.engine.getLfo().getPhasor (k).phase) << "LFO " << k;
    }
}
