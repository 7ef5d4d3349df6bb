/*
 * Tests EnvFollower on its own. setGainDB sets the gain that getInputGain reports, and prepare
 * with the time setters derives the attack and release coefficients. processBlock rectifies the
 * gained input, with a stereo pair summed and scaled by 0.707, into a one-pole envelope whose
 * state carries across blocks of any size.
 */
#include "engine/mod/EnvFollower.h"

#include <gtest/gtest.h>

namespace
{
// Builds a one-channel spec; each test passes its own channel count to processBlock.
juce::dsp::ProcessSpec specAt (double rate, int blockSize = 64) { return { rate, (juce::uint32) blockSize, 1 }; }
} // namespace

TEST (EnvFollower, gainInDecibels)
{
    struct Case { float decibels; float expectedGain; };
    // The tolerance is relative, so -100 and -120 dB must give exactly 0, while 24 dB gives
    // 10^(24/20) = 15.848932.
    const Case cases[] { { -100.0f, 0.0f }, { -120.0f, 0.0f }, { 0.0f, 1.0f }, { 24.0f, 15.848932f }, { -24.0f, 0.0630957f } };
    EnvFollower follower;
    for (const auto& c : cases)
    {
        follower.setGainDB (c.decibels);
        EXPECT_NEAR (follower.getInputGain(), c.expectedGain, c.expectedGain * 1.0e-5f) << c.decibels << " dB";
    }
    // Just above -100 dB the gain is no longer cut to zero, so the cutoff sits at -100 dB itself.
    follower.setGainDB (-99.9f);
    EXPECT_GT (follower.getInputGain(), 0.0f);
}

TEST (EnvFollower, timeConstantReachesSixtyThreePercent)
{
    EnvFollower follower;
    follower.prepare (specAt (48000.0, 480));
    follower.setAtkTime (0.0f);
    EXPECT_NEAR (follower.getAttackCoef(), std::exp (-1.0023935f), 1.0e-3f) << "zero time is one sample";

    // 0.01 s at 48 kHz is 480 samples, one time constant, so a step of ones should reach 1 - e^-1,
    // about 0.632, on its last sample.
    follower.setAtkTime (0.01f); // 480 samples
    std::vector<float> ones (480, 1.0f), out (480, 0.0f);
    float* inChannels[] { ones.data() };
    float* outChannels[] { out.data() };
    juce::dsp::AudioBlock<float> in (inChannels, 1, 480), outBlock (outChannels, 1, 480);
    follower.processBlock (in, outBlock, 1, 480);
    EXPECT_NEAR (out.back(), 0.633f, 0.005f);
}

TEST (EnvFollower, stereoSumIsScaledBy0707AndRectified)
{
    EnvFollower follower;
    follower.prepare (specAt (48000.0, 8));
    follower.setAtkTime (0.0f);
    // Both channels at -1 sum to -2, which times 0.707 gives -1.414 and rectifies to 1.414; with
    // zero attack, 200 blocks of 8 settle on it.
    std::vector<float> left (8, -1.0f), right (8, -1.0f), out (8, 0.0f);
    float* inChannels[] { left.data(), right.data() };
    float* outChannels[] { out.data() };
    juce::dsp::AudioBlock<float> in (inChannels, 2, 8), outBlock (outChannels, 1, 8);
    for (int block = 0; block < 200; ++block)
        follower.processBlock (in, outBlock, 2, 8);
    EXPECT_NEAR (follower.getEnvelope(), 1.414f, 1.0e-3f);
}

TEST (EnvFollower, everySampleTakesTheBranchOfItsOwnDirection)
{
    // Rising and falling stretches, single-sample spikes and flat runs of both signs, cut
    // into uneven blocks: the envelope of the gained, rectified input follows the rule
    // e = x + (e - x) * (rising ? a : r) within float rounding of it (worked in double here).
    EnvFollower follower;
    follower.prepare (specAt (48000.0, 512));
    follower.setAtkTime (0.001f);
    follower.setRelTime (0.05f);
    // A 6 dB gain, about 1.995, lifts the spikes of 1 well above unity, so the tolerance below
    // turns relative there.
    follower.setGainDB (6.0f);
    const auto gain = follower.getInputGain();
    const auto a = follower.getAttackCoef(), r = follower.getReleaseCoef();

    juce::Random random (5);
    std::vector<float> input (4000);
    for (size_t i = 0; i < input.size(); ++i)
    {
        const auto swell = (float) std::abs (std::sin (0.004 * (double) i));
        // Every 97th sample is a spike of 1, and samples 1000-1499 and 2500-2999 hold a flat 0.3.
        // The rest follow a rectified sine with seeded random wobble. Every third sample is made
        // negative so the rectifier is exercised.
        const auto level = (i % 97 == 0) ? 1.0f : (i / 500) % 3 == 2 ? 0.3f : swell * (0.8f + 0.2f * random.nextFloat());
        input[i] = i % 3 == 0 ? -level : level;
    }

    std::vector<float> output (input.size());
    // Sizes cycle through 32, 7, 512, 1 and 100, so the carried envelope meets one-sample blocks
    // as well as blocks as long as the prepared 512.
    const int blockSizes[] { 32, 7, 512, 1, 100 };
    for (size_t start = 0, b = 0; start < input.size(); ++b)
    {
        const auto length = std::min ((size_t) blockSizes[b % std::size (blockSizes)], input.size() - start);
        float* inChannels[] { input.data() + start };
        float* outChannels[] { output.data() + start };
        juce::dsp::AudioBlock<float> in (inChannels, 1, length), out (outChannels, 1, length);
        follower.processBlock (in, out, 1, (int) length);
        start += length;
    }

    double e = 0.0;
    for (size_t i = 0; i < input.size(); ++i)
    {
        const auto x = std::abs ((double) (gain * input[i]));
        // x > e picks the attack coefficient; when x equals e, either branch leaves e at x.
        e = x + (e - x) * (x > e ? a : r);
        // float rounding grows with the level; the plain serial form in float strays as far
        ASSERT_NEAR (output[i], e, 1.0e-5 * std::max (1.0, e)) << "sample " << i;
    }
}
