/*
 * Checks QoDynSmoother, a two-stage smoother whose coefficient is 2t / (t + 1) with t = tan(π · f
 * / rate). The coefficient is 0 before prepare and must keep alternating ±1 input finite and
 * within ±1 at every tested rate and base frequency, including negative and above-Nyquist ones. A
 * coefficient above 1 passes samples straight through, and the three-argument process works on
 * state arrays the caller keeps, which the smoother's own stages then mirror.
 */
#include "dsp/QoDynSmoother.h"
#include <gtest/gtest.h>
#include <vector>

using qo::qodsp::QoDynSmoother;

namespace
{
juce::dsp::ProcessSpec specAt (double rate) { return { rate, 512, 2 }; }
} // namespace

TEST (QoDynSmoother, coefficientFollowsTheTangentLawAndStaysFiniteAtEveryRate)
{
    QoDynSmoother<float> smoother;
    EXPECT_EQ (smoother.getSmoothCoef(), 0.0f);   // holds until prepared

    smoother.prepare (specAt (44100.0));
    // The expected value implies a default base of 2 Hz: at 44.1 kHz, t ≈ 0.0001425, so the
    // coefficient is about 0.000285.
    const auto t = std::tan (juce::MathConstants<double>::pi * 2.0 / 44100.0);
    EXPECT_FLOAT_EQ (smoother.getSmoothCoef(), (float) (2 * t / (t + 1)));
    EXPECT_NEAR (smoother.getSmoothCoef(), 0.000285f, 0.0000005f);

    smoother.setSens (0.5f);
    // A sensitivity setting of 0.5 is expected to read back as 2.
    EXPECT_EQ (smoother.getSensitivity(), 2.0f);

    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto hz : { -10.0f, 2.0f, 20000.0f, 30000.0f, 90000.0f, 150000.0f })
        {
            smoother.prepare (specAt (rate));
            smoother.setBaseFreqHz (hz);
            float y = 0;
            // Alternating ±1 for 2000 samples is the hardest input for stability; the last output
            // must be finite and no larger than 1 in magnitude.
            for (int i = 0; i < 2000; ++i)
                y = smoother.processSample (i % 2 == 0 ? 1.0f : -1.0f, 0);
            EXPECT_TRUE (std::isfinite (y) && std::abs (y) <= 1.0f) << rate << " " << hz;
        }
}

TEST (QoDynSmoother, aHighBaseFrequencyPassesStraightThrough)
{
    QoDynSmoother<double> smoother;
    smoother.prepare (specAt (48000.0));
    smoother.setBaseFreqHz (15000.0);   // 2t / (t + 1) > 1 is used as 1
    EXPECT_GT (smoother.getSmoothCoef(), 1.0);
    // Both samples on channel 1 come out unchanged.
    EXPECT_EQ (smoother.processSample (0.3, 1), 0.3);
    EXPECT_EQ (smoother.processSample (-0.7, 1), -0.7);
}

TEST (QoDynSmoother, secondStageLagsTheFirstAndThreeArgumentProcessKeepsHistoryOutside)
{
    QoDynSmoother<float> smoother;
    smoother.prepare (specAt (44100.0));
    smoother.setBaseFreqHz (200.0f);

    std::vector<float> left (256, 1.0f), right (256, 1.0f);
    float* channels[] = { left.data(), right.data() };
    juce::dsp::AudioBlock<float> block (channels, 2, 256);

    // Channel 0 starts both stages at 0 and channel 1 at 0.5; the arrays are updated in place by
    // the call.
    std::array<float, 2> s1 { 0.0f, 0.5f }, s2 { 0.0f, 0.5f };
    smoother.process (block, s1, s2);

    // Under constant input of 1, the first stage runs ahead of the second, and both stay between 0
    // and 1.
    EXPECT_GT (s1[0], s2[0]);
    EXPECT_GT (s2[0], 0.0f);
    EXPECT_LT (s1[0], 1.0f);
    // The block's last output equals the final second-stage state, so the output is taken from
    // stage 2.
    EXPECT_EQ (left.back(), s2[0]);
    EXPECT_GT (right.back(), left.back());   // channel 1 started from 0.5
    for (int c = 0; c < 2; ++c)
    {
        // After the call, the smoother's own stages hold the same values as the caller's arrays.
        EXPECT_EQ (smoother.getStage1 (c), s1[(size_t) c]);
        EXPECT_EQ (smoother.getStage2 (c), s2[(size_t) c]);
    }
}
