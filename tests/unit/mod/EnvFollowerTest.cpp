#include "engine/mod/EnvFollower.h"

#include <gtest/gtest.h>

namespace
{
juce::dsp::ProcessSpec specAt (double rate, int blockSize = 64) { return { rate, (juce::uint32) blockSize, 1 }; }
} // namespace

TEST (EnvFollower, gainInDecibels)
{
    struct Case { float decibels; float expectedGain; };
    const Case cases[] { { -100.0f, 0.0f }, { -120.0f, 0.0f }, { 0.0f, 1.0f }, { 24.0f, 15.848932f }, { -24.0f, 0.0630957f } };
    EnvFollower follower;
    for (const auto& c : cases)
    {
        follower.setGainDB (c.decibels);
        EXPECT_NEAR (follower.getInputGain(), c.expectedGain, c.expectedGain * 1.0e-5f) << c.decibels << " dB";
    }
    follower.setGainDB (-99.9f);
    EXPECT_GT (follower.getInputGain(), 0.0f);
}

TEST (EnvFollower, timeConstantReachesSixtyThreePercent)
{
    EnvFollower follower;
    follower.prepare (specAt (48000.0, 480));
    follower.setAtkTime (0.0f);
    EXPECT_NEAR (follower.getAttackCoef(), std::exp (-1.0023935f), 1.0e-3f) << "zero time is one sample";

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
    std::vector<float> left (8, -1.0f), right (8, -1.0f), out (8, 0.0f);
    float* inChannels[] { left.data(), right.data() };
    float* outChannels[] { out.data() };
    juce::dsp::AudioBlock<float> in (inChannels, 2, 8), outBlock (outChannels, 1, 8);
    for (int block = 0; block < 200; ++block)
        follower.processBlock (in, outBlock, 2, 8);
    EXPECT_NEAR (follower.getEnvelope(), 1.414f, 1.0e-3f);
}
