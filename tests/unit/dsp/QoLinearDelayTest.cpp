#include "dsp/QoLinearDelay.h"

#include <gtest/gtest.h>

#include <limits>

// The delay stands in for JUCE's linear-interpolating DelayLine in the Haas stage, the
// envelope follower's detector and the plain model of the resonator's strings: every sample must match it, with the delay
// moving every sample, sitting on whole and fractional values, and held at either end of
// its range.
TEST (QoLinearDelay, delaysAsJucesDelayLineDoesSampleForSample)
{
    constexpr int maxDelay = 50;
    const float fixedDelays[] { 0.0f, 1.0f, 2.5f, 49.75f, 50.0f, 80.0f, -3.0f };

    for (int channels = 1; channels <= 2; ++channels)
    {
        QoLinearDelay ours;
        ours.prepare (channels, maxDelay);
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> juces;
        juces.setMaximumDelayInSamples (maxDelay);
        juces.prepare ({ 48000.0, 64, (juce::uint32) channels });
        EXPECT_EQ (ours.getMaximumDelayInSamples(), juces.getMaximumDelayInSamples());

        juce::Random random (5);
        for (int block = 0; block < 8; ++block)
            for (int ch = 0; ch < channels; ++ch)
                for (int i = 0; i < 200; ++i)
                {
                    // odd blocks glide the delay every sample, even ones hold a fixed value
                    const auto delay = block % 2 == 1 ? 25.0f + 24.9f * std::sin (0.013f * (float) i)
                                                      : fixedDelays[(size_t) (block / 2 + ch) % std::size (fixedDelays)];
                    const auto x = random.nextFloat() - 0.5f;
                    ours.pushSample (ch, x);
                    juces.pushSample (ch, x);
                    ours.setDelay (delay);
                    juces.setDelay (juce::jlimit (0.0f, (float) maxDelay, delay));
                    ASSERT_EQ (ours.popSample (ch), juces.popSample (ch))
                        << channels << " channels, block " << block << ", channel " << ch << ", sample " << i << ", delay " << delay;
                }
    }
}

// The block form fills the ring by copies in runs; runs must not overwrite samples still to
// be read, so the table holds delays up to the longest, runs longer than the ring, and
// delays changed between blocks (the ring's contents carry over).
TEST (QoLinearDelay, blockFormMatchesPushThenPopPerSample)
{
    constexpr int maxDelay = 40;
    struct Case { float delay; int blockLength; };
    const Case cases[] { { 0.0f, 7 }, { 0.0f, 130 }, { 1.0f, 41 }, { 2.5f, 64 }, { 17.25f, 5 },
                         { 39.5f, 100 }, { 40.0f, 42 }, { 40.0f, 1 }, { 0.75f, 300 } };

    QoLinearDelay blockwise, perSample;
    blockwise.prepare (1, maxDelay);
    perSample.prepare (1, maxDelay);

    juce::Random random (11);
    std::vector<float> samples;
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& c : cases)
        {
            samples.resize ((size_t) c.blockLength);
            for (auto& x : samples)
                x = random.nextFloat() - 0.5f;
            auto expected = samples;

            perSample.setDelay (c.delay);
            for (auto& x : expected)
            {
                perSample.pushSample (0, x);
                x = perSample.popSample (0);
            }
            blockwise.setDelay (c.delay);
            blockwise.process (0, samples.data(), c.blockLength);

            for (size_t i = 0; i < samples.size(); ++i)
                ASSERT_EQ (samples[i], expected[i]) << "pass " << pass << ", delay " << c.delay
                                                    << ", block of " << c.blockLength << ", sample " << i;
        }
}

TEST (QoLinearDelay, varyingFormMatchesSetThenPushThenPopPerSample)
{
    constexpr int maxDelay = 40;
    QoLinearDelay varying, perSample;
    varying.prepare (1, maxDelay);
    perSample.prepare (1, maxDelay);

    // A glide across the whole range and past both ends, over runs that wrap the ring.
    juce::Random random (13);
    float delay = -2.0f;
    const auto next = [&delay] { return delay += 0.37f; };
    for (int run = 0; run < 6; ++run)
    {
        std::vector<float> samples (23);
        for (auto& x : samples)
            x = random.nextFloat() - 0.5f;
        auto expected = samples;

        const auto start = delay;
        for (auto& x : expected)
        {
            perSample.pushSample (0, x);
            perSample.setDelay (next());
            x = perSample.popSample (0);
        }
        delay = start;
        varying.processVarying (0, samples.data(), (int) samples.size(), next);

        for (size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ (samples[i], expected[i]) << "run " << run << ", sample " << i;
    }
}

TEST (QoLinearDelay, aNanDelayCountsAsNone)
{
    QoLinearDelay delay;
    delay.prepare (1, 40);
    delay.setDelay (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (delay.getDelay(), 0.0f);

    float samples[] { 0.25f, -0.5f, 1.0f };
    delay.process (0, samples, 3);
    EXPECT_EQ (samples[2], 1.0f) << "the input passes through";
}
