#include "dsp/QoLinearDelay.h"

#include <gtest/gtest.h>

// The delay stands in for JUCE's linear-interpolating DelayLine in the resonator and the
// Haas stage: every sample must match it, with the delay moving every sample, sitting on
// whole and fractional values, and held at either end of its range.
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
