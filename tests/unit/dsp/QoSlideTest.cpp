/*
 * Checks QoSlide, which moves each channel's state toward its input by a coefficient chosen by
 * direction: the up coefficient when rising, the down one when falling. It covers how times become
 * coefficients, the per-sample slide, and the flushing of tiny states. The slide keeps its state
 * between calls, so consecutive slideRun calls continue one curve.
 */
#include "dsp/QoSlide.h"
#include <gtest/gtest.h>
#include <vector>

using qo::qodsp::QoSlide;

namespace
{
juce::dsp::ProcessSpec specAt (double rate) { return { rate, 512, 2 }; }

// Takes the input by value, wraps it as a one-channel block, processes it in place and returns the
// processed copy.
template <typename T>
std::vector<T> slideRun (QoSlide<T>& slide, std::vector<T> input)
{
    T* channels[] = { input.data() };
    juce::dsp::AudioBlock<T> block (channels, 1, input.size());
    slide.processBlock (block, (int) input.size());
    return input;
}
} // namespace

TEST (QoSlide, timeSettersGiveOneOverSamplesWithATenSampleFloor)
{
    struct Case { double seconds; double expected; };
    // 0.01 s at 48 kHz is 480 samples, giving 1/480. Both 0 s and 0.1 ms (4.8 samples) fall under
    // the ten-sample floor, giving 0.1.
    const Case cases[] = { { 0.01, 1.0 / 480.0 }, { 0.0, 0.1 }, { 0.0001, 0.1 }, { 1.0, 1.0 / 48000.0 } };

    for (const auto& c : cases)
    {
        QoSlide<float> f;
        QoSlide<double> d;
        f.prepare (specAt (48000.0));
        d.prepare (specAt (48000.0));
        f.setSlideUp ((float) c.seconds);
        f.setSlideDown ((float) c.seconds);
        d.setSlideUp (c.seconds);
        EXPECT_FLOAT_EQ (f.getUpCoef(), (float) c.expected) << c.seconds;
        EXPECT_FLOAT_EQ (f.getDownCoef(), (float) c.expected) << c.seconds;
        EXPECT_DOUBLE_EQ (d.getUpCoef(), c.expected) << c.seconds;
    }
}

TEST (QoSlide, risesWithUpCoefFallsWithDownCoefAndHoldsOnEqualInput)
{
    QoSlide<float> slide;
    slide.prepare (specAt (48000.0));
    slide.setSlideUp (0.0f);      // 0.1 per sample
    slide.setSlideDown (0.01f);   // 1/480 per sample

    // Each sample adds coef × (input - state): 0 + 0.1 = 0.1, then 0.1 + 0.1 × 0.9 = 0.19, then
    // 0.19 + 0.1 × 0.81 = 0.271.
    const auto up = slideRun (slide, std::vector<float> { 1, 1, 1 });
    EXPECT_NEAR (up[0], 0.1f, 1e-7f);
    EXPECT_NEAR (up[1], 0.19f, 1e-7f);
    EXPECT_NEAR (up[2], 0.271f, 1e-7f);

    const auto down = slideRun (slide, std::vector<float> { 0 });
    EXPECT_NEAR (down[0], 0.271f * (1.0f - 1.0f / 480.0f), 1e-7f);

    slide.setState (0.5f, 0);
    EXPECT_EQ (slideRun (slide, std::vector<float> { 0.5f, 0.5f })[1], 0.5f);
}

TEST (QoSlide, flushesTinyStatesAfterABlockAndIgnoresZeroLengthBlocks)
{
    QoSlide<double> slide;
    slide.setState (5e-9, 0);
    slide.setState (2e-8, 1);
    std::vector<double> a (4, 0.0), b (4, 0.0);
    double* channels[] = { a.data(), b.data() };
    juce::dsp::AudioBlock<double> block (channels, 2, 4);

    // Even with zero samples, channel 0's 5e-9 is expected to flush to 0 while channel 1's 2e-8 is
    // kept, and the block stays unwritten.
    slide.processBlock (block, 0);
    EXPECT_EQ (slide.getState (0), 0.0);
    EXPECT_EQ (slide.getState (1), 2e-8);
    EXPECT_EQ (a[0], 0.0);
}
