/*
 * Tests the QoEnvfEngine unit inside the mod rack through ModRackFixture. EnvfRack builds a
 * one-entry rack, runWith fills the main stereo input and the sidechain with constant levels block
 * by block, and the tests read the unit's output with sample(12, ...). Each test sets parameters
 * with set before running.
 */
#include "unit/support/ModRackFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
struct EnvfRack : ModRackFixture
{
    EnvfRack() { setRack ("MOD:130"); }

    // Runs blocks with the main input (both channels) and the sidechain held constant.
    float runWith (float mainLevel, float sidechainLevel, int numBlocks, int blockSize = 512)
    {
        for (int b = 0; b < numBlocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (audio.getWritePointer (ch), mainLevel, blockSize);
            juce::FloatVectorOperations::fill (sidechain.getWritePointer (0), sidechainLevel, blockSize);
            run (blockSize);
        }
        // Returns the last sample of the last block, after numBlocks * blockSize samples of
        // constant input.
        return sample (12, blockSize - 1);
    }
};
} // namespace

TEST (QoEnvfEngine, followsTheMainInputOrTheSidechain)
{
    struct Case { bool useSidechain; float mainLevel; float sidechainLevel; float expected; };
    const Case cases[] {
        { false, 0.5f / 1.414f, 0.0f, 0.5f },  // stereo sum times 0.707
        { false, 0.0f, 0.8f, 0.0f },
        { true, 0.0f, 0.5f, 0.5f },
        { true, 0.9f, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        EnvfRack rack;
        rack.set ("M_C0_c0", c.useSidechain ? 1 : 0);
        EXPECT_NEAR (rack.runWith (c.mainLevel, c.sidechainLevel, 40), c.expected, 0.005f) << c.useSidechain;
    }
}

TEST (QoEnvfEngine, aMissingOrShortSidechainReadsAsSilence)
{
    // what the sidechain does not supply must not replay an older block (which held 0.5
    // throughout): none at all decays to nothing, a fifth of each block gives a lower level
    struct Case { int supplied; float highest; };
    for (const auto& c : { Case { 0, 0.01f }, Case { 100, 0.3f } })
    {
        EnvfRack rack;
        rack.set ("M_C0_c0", 1);
        rack.set ("M_C0_f0", 0.0f); // the shortest fall
        // Settling first on a sidechain of 0.5 leaves an older block of 0.5 that must not be
        // replayed.
        EXPECT_NEAR (rack.runWith (0.0f, 0.5f, 40), 0.5f, 0.005f);
        auto sidechain = juce::dsp::AudioBlock<float> (rack.sidechain);
        // A default AudioBlock has no samples, while the sub-block supplies only the first 100 of
        // each 512.
        rack.seqData.sidechainBlock = c.supplied == 0 ? juce::dsp::AudioBlock<float>() : sidechain.getSubBlock (0, (size_t) c.supplied);
        EXPECT_LT (rack.runWith (0.0f, 0.5f, 40), c.highest) << c.supplied << " samples supplied";
    }
}

TEST (QoEnvfEngine, risesAndFallsWithItsTimesAndDecaysToZero)
{
    EnvfRack rack;
    rack.set ("M_C0_e0", 0.0f); // rise 0.1 ms
    rack.set ("M_C0_f0", 1.0f); // fall 1 s
    rack.runWith (0.5f, 0.0f, 40);

    const float settled = rack.sample (12, 511);
    // 94 blocks of 512 are 48128 samples, about 1.003 s at 48 kHz. One time constant leaves e^-1,
    // about 0.37, of the settled level, inside the 0.3 to 0.45 window.
    rack.runWith (0.0f, 0.0f, 94); // one second of silence
    const float afterOneSecond = rack.sample (12, 511);
    EXPECT_GT (afterOneSecond, 0.3f * settled) << "a 1 s release closes 63 % in a second";
    EXPECT_LT (afterOneSecond, 0.45f * settled);

    // About 21 s more must reach exactly zero.
    rack.runWith (0.0f, 0.0f, 2000);
    EXPECT_EQ (rack.sample (12, 511), 0.0f) << "no denormal tail";

    // decayed to nothing, it takes a new onset exactly as a fresh follower does
    EnvfRack fresh;
    fresh.set ("M_C0_e0", 0.0f);
    fresh.set ("M_C0_f0", 1.0f);
    // Two silent blocks give the fresh rack the same past of silence before both take identical
    // 100-sample blocks, which are compared bit for bit.
    fresh.runWith (0.0f, 0.0f, 2);
    for (int block = 0; block < 3; ++block)
    {
        rack.runWith (0.5f, 0.0f, 1, 100);
        fresh.runWith (0.5f, 0.0f, 1, 100);
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ (rack.sample (12, i), fresh.sample (12, i)) << "block " << block << " sample " << i;
    }
    EXPECT_GT (rack.sample (12, 99), 0.0f);
}

TEST (QoEnvfEngine, inputGainScalesAndTheDisplayIsLimited)
{
    struct Case { float gainControl; float expectedFactor; };
    // These factors are the EnvFollower test's gains for 0, +24 and -24 dB, so control 0.5 is
    // unity and the ends of the control give the ±24 dB gains.
    const Case cases[] { { 0.5f, 1.0f }, { 1.0f, 15.85f }, { 0.0f, 0.0631f } };
    for (const auto& c : cases)
    {
        EnvfRack rack;
        rack.set ("M_C0_d0", c.gainControl);
        const float envelope = rack.runWith (0.2f / 1.414f, 0.0f, 60);
        EXPECT_NEAR (envelope, 0.2f * c.expectedFactor, 0.2f * c.expectedFactor * 0.01f) << c.gainControl;
        // With control 1 the envelope is about 3.17, yet the display level stays at or below 1.
        EXPECT_LE (rack.modData.envfData[0].dispLevel.load(), 1.0f);
    }
}

TEST (QoEnvfEngine, delayMovesTheOnsetByItsTime)
{
    EnvfRack rack;
    rack.set ("M_C0_g0", 0.5f); // 24000 samples, applied from the next block
    rack.runWith (0.0f, 0.0f, 2);
    // Two silent blocks let the delay setting take hold before the input starts. The onset is
    // counted in samples from the first non-silent block, over at most 80 blocks (40960 samples).
    int onset = -1;
    for (int b = 0; b < 80 && onset < 0; ++b)
    {
        rack.runWith (0.5f, 0.0f, 1);
        for (int i = 0; i < 512 && onset < 0; ++i)
            if (rack.sample (12, i) > 0.01f)
                onset = b * 512 + i;
    }
    EXPECT_NEAR (onset, 24000, 600);
}

TEST (QoEnvfEngine, offSwitchWritesZerosAndResumesFromTheOldEnvelope)
{
    EnvfRack rack;
    const float on = rack.runWith (0.5f, 0.0f, 40);
    rack.set ("M_C0_a0", 0);
    // While off, the output is exactly zero even with input present.
    EXPECT_EQ (rack.runWith (0.5f, 0.0f, 1), 0.0f);
    rack.set ("M_C0_a0", 1);
    rack.runWith (0.5f, 0.0f, 1);
    // The first sample after switching back on is within 0.01 of the level settled before.
    EXPECT_NEAR (rack.sample (12, 0), on, 0.01f);
}

TEST (QoEnvfEngine, aSampleTooLargeToSquareCountsAsSilence)
{
    // a square beyond the float range would hold the mean at infinity for good
    for (float huge : { 1.0e20f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity() })
    {
        EnvfRack rack;
        // 600 blocks of 32 samples (19200) settle the level first.
        const float settled = rack.runWith (0.5f, 0.0f, 600, 32);
        // 1e20 squared is 1e40, above the float maximum of about 3.4e38, and so are the squares of
        // max and infinity.
        rack.audio.setSample (0, 5, huge);
        rack.audio.setSample (1, 5, huge);
        rack.run (32);
        EXPECT_TRUE (std::isfinite (rack.sample (12, 31))) << huge;
        // After the spike, the level must come back to within 1% of the settled value.
        EXPECT_NEAR (rack.runWith (0.5f, 0.0f, 600, 32), settled, 0.01f * settled) << huge;
    }
}
