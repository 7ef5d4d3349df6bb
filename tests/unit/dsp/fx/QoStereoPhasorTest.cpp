/*
 * Drives QoStereoPhasor and QoSmoothPhasor into cleared buffers and checks the ramps they write.
 * The cases cover glide lengths derived from the sample rate, the per-sample step, how the last
 * value of a cycle is written, parameter clamps, the right channel's offset and which channels are
 * touched. rampOf clears a buffer, processes n samples into it and returns it, so each check reads
 * only what the phasor wrote.
 */
#include "dsp/fx/QoSmoothPhasor.h"
#include "dsp/fx/QoStereoPhasor.h"

#include <gtest/gtest.h>

namespace
{
juce::AudioBuffer<float> rampOf (QoStereoPhasor& phasor, int channels, int n)
{
    juce::AudioBuffer<float> b (channels, n);
    b.clear();
    juce::dsp::AudioBlock<float> block (b);
    phasor.process (block, n);
    return b;
}
} // namespace

TEST (StereoPhasor, rampLengthsFollowTheRateInSinglePrecision)
{
    struct Case { double rate; int freqSteps; int offsetSteps; float preparedRate; };
    // Each offset count is one less than a hundredth of the prepared rate: 480 − 1, 441 − 1 and 10
    // − 1. A 500 Hz request is prepared as 1000 Hz.
    for (const auto c : { Case { 48000.0, 14, 479, 48000.0f }, Case { 44100.0, 13, 440, 44100.0f }, Case { 500.0, 0, 9, 1000.0f } })
    {
        QoStereoPhasor phasor;
        phasor.prepare ({ c.rate, 64, 2 });
        EXPECT_EQ (phasor.getFreqRampSteps(), c.freqSteps) << c.rate;
        EXPECT_EQ (phasor.getOffsetRampSteps(), c.offsetSteps) << c.rate;
        EXPECT_EQ (phasor.getSampleRate(), c.preparedRate) << c.rate;
    }
}

TEST (StereoPhasor, frequencyGlidesThenRunsTheVectorPathWithoutWrappingAnExactOne)
{
    QoStereoPhasor phasor;
    phasor.prepare ({ 48000.0, 64, 1 });
    phasor.setFrequency (-12000.0f); // magnitude: 0.25 per sample after a 14-step glide
    auto glide = rampOf (phasor, 1, 14);
    // After the 14-step glide the last step equals 12000 / 48000 = 0.25 in magnitude, and the ramp
    // rises even though the frequency is negative.
    EXPECT_NEAR (glide.getSample (0, 13) - glide.getSample (0, 12), 0.25f, 1.0e-5f);

    // reset keeps the frequency and restarts the phase at 0. The four samples then step by 0.25,
    // and the fourth is written as exactly 1.0 while the stored phase wraps to 0.
    phasor.reset();
    const auto steady = rampOf (phasor, 1, 4);
    const float expected[] { 0.25f, 0.5f, 0.75f, 1.0f };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (steady.getSample (0, i), expected[i]);
    EXPECT_EQ (phasor.getPhase(), 0.0f);

    // A zero-length call must leave the phase untouched.
    rampOf (phasor, 1, 0);
    EXPECT_EQ (phasor.getPhase(), 0.0f);
}

TEST (StereoPhasor, offsetsClampAndNegativeStereoOffsetsWrapIntoTheUnitRange)
{
    QoStereoPhasor phasor;
    // The phase offset is clamped to [0, 0.9999], and bpm has a floor of 10.
    phasor.setPhaseOffset (1.5f);
    EXPECT_EQ (phasor.getPhaseOffset(), 0.9999f);
    phasor.setPhaseOffset (-0.2f);
    EXPECT_EQ (phasor.getPhaseOffset(), 0.0f);
    phasor.setBpm (5.0f);
    EXPECT_EQ (phasor.getBpm(), 10.0f);

    phasor.setFrequency (480.0f);
    phasor.setStereoOffset (-0.25f);
    phasor.prepare ({ 48000.0, 64, 2 });
    // At 480 Hz the ramp moves 0.01 per sample. Despite the negative offset, every right-channel
    // sample must stay in [0, 1).
    const auto ramp = rampOf (phasor, 2, 64);
    for (int i = 0; i < 64; ++i)
    {
        const auto right = ramp.getSample (1, i);
        ASSERT_GE (right, 0.0f);
        ASSERT_LT (right, 1.0f);
        // The lead is -0.25 cycles, compared on the circle.
        const auto d = std::abs (right - (ramp.getSample (0, i) - 0.25f));
        // d − floor(d) and ceil(d) − d are the distances to the two neighbouring integers, so the
        // smaller one is the gap on the unit circle.
        ASSERT_NEAR (juce::jmin (d - std::floor (d), std::ceil (d) - d), 0.0f, 1.0e-5f) << i;
    }
}

TEST (SmoothPhasor, writesChannelZeroOnly)
{
    QoSmoothPhasor phasor;
    // 4800 Hz at 48000 is 0.1 per sample, and sample 7 reads 0.8, so the first sample is already
    // one step in. Channel 1 has a 7 planted at sample 3 and must come back unchanged.
    phasor.setFrequency (4800.0f);
    phasor.prepare ({ 48000.0, 64, 2 });
    juce::AudioBuffer<float> b (2, 8);
    b.clear();
    b.setSample (1, 3, 7.0f);
    juce::dsp::AudioBlock<float> block (b);
    EXPECT_TRUE (phasor.process (block, 8));
    EXPECT_NEAR (b.getSample (0, 7), 0.8f, 1.0e-5f);
    EXPECT_EQ (b.getSample (1, 3), 7.0f);
    EXPECT_EQ (b.getSample (1, 0), 0.0f);
}
