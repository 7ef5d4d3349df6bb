/*
 * Checks that QoHalfBandOversampler gives the same samples, bit for bit, as JUCE's two-times
 * polyphase IIR oversampler, and reports the same latency. Each block is shaped by tanh(3x) at the
 * higher rate between up and down. The block path runs processSamplesUp, shaping and
 * processSamplesDown. The per-sample path calls processRun with a lane-wise shaper on runs of at
 * most 24 samples, then finishBlock. Noise alternates with silence, and block lengths vary, down
 * to a single sample.
 */
#include "dsp/QoHalfBandOversampler.h"

#include <gtest/gtest.h>

namespace
{
float shaped (float x) { return std::tanh (3.0f * x); }

/** Something nonlinear between up and down, so a wrong upsampled sample shows downstream too. */
void shape (juce::dsp::AudioBlock<float> block)
{
    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            block.setSample ((int) ch, (int) i, shaped (block.getSample ((int) ch, (int) i)));
}

/** shape's curve in every lane, for the per-sample path. */
__m128 shapeLanes (__m128 x)
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, x);
    // Applies the same scalar curve to each lane, so both paths shape identically.
    return _mm_setr_ps (shaped (lanes[0]), shaped (lanes[1]), shaped (lanes[2]), shaped (lanes[3]));
}
} // namespace

TEST (QoHalfBandOversampler, givesJucesOversamplerSamplesToTheBitWithItsLatency)
{
    // Uneven block lengths, a one-sample block and quiet stretches that reach the states'
    // snap to zero; the per-sample path in runs of up to 24 samples, as an engine's grid cuts them.
    struct Case
    {
        int numChannels;
        std::vector<int> blocks;
    };
    const Case cases[] {
        { 2, { 128, 128, 128, 128 } },
        { 2, { 1, 31, 64, 7, 512, 3 } },
        { 1, { 64, 33, 128 } },
    };
    for (const auto& c : cases)
    {
        constexpr int maxBlock = 512;
        // One stage, so a factor of two; the last arguments ask for the non-maximum-quality filter
        // and an integer latency, which the rounded comparison below relies on.
        juce::dsp::Oversampling<float> reference ((size_t) c.numChannels, 1, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, true);
        reference.initProcessing (maxBlock);
        QoHalfBandOversampler ours, oursPerSample;
        ours.prepare (c.numChannels, maxBlock);
        oursPerSample.prepare (c.numChannels, maxBlock);
        EXPECT_EQ (ours.getLatencySamples(), (int) std::lround (reference.getLatencyInSamples()));

        // A fixed seed per case gives both paths and the reference the same input every run.
        juce::Random random (7);
        int position = 0;
        for (const auto length : c.blocks)
        {
            juce::AudioBuffer<float> input (c.numChannels, length);
            for (int ch = 0; ch < c.numChannels; ++ch)
                for (int i = 0; i < length; ++i)
                    input.setSample (ch, i, (position + i) % 700 < 350 ? random.nextFloat() - 0.5f : 0.0f);

            // Three identical copies of the input, one each for the reference, the block path and
            // the per-sample path.
            auto expected = input, actual = input, perSample = input;
            juce::dsp::AudioBlock<float> expectedBlock (expected), actualBlock (actual), perSampleBlock (perSample);
            shape (reference.processSamplesUp (expectedBlock));
            reference.processSamplesDown (expectedBlock);
            shape (ours.processSamplesUp (actualBlock));
            ours.processSamplesDown (actualBlock);
            for (int start = 0; start < length; start += 24)
                oursPerSample.processRun (perSampleBlock.getSubBlock ((size_t) start, (size_t) juce::jmin (24, length - start)), shapeLanes);
            // Called once per block, after all of its runs.
            oursPerSample.finishBlock();

            for (int ch = 0; ch < c.numChannels; ++ch)
                for (int i = 0; i < length; ++i)
                {
                    // Exact equality, not a tolerance: both forms must reproduce JUCE's
                    // arithmetic.
                    ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i))
                        << c.numChannels << " channels, sample " << position + i << ", channel " << ch;
                    ASSERT_EQ (perSample.getSample (ch, i), expected.getSample (ch, i))
                        << "per sample: " << c.numChannels << " channels, sample " << position + i << ", channel " << ch;
                }
            position += length;
        }
    }
}
