/*
 * Tests ModWaveformGenerator's in-place shaping of phases from 0 to 1. processLfoWaveform runs a
 * block through the chosen waveform in groups of four samples and then singly for the remainder,
 * with an optional invert. Its raw-pointer overload applies a Finish (invert, square, add) in the
 * same pass. The static generateUpDown and generateSin shape a buffer directly and are checked for
 * jumps and for accuracy.
 */
#include "engine/mod/ModWaveformGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Returns the shaped value for one phase, and fails the test when the two paths disagree by more
// than 2e-6.
float shapeAt (int waveform, float phase, bool invert = false)
{
    // four copies so the vector path is taken, and a fifth for the single-sample path
    float data[5] { phase, phase, phase, phase, phase };
    float* channels[] { data };
    juce::dsp::AudioBlock<float> block (channels, 1, 5);
    ModWaveformGenerator().processLfoWaveform (block, waveform, invert);
    EXPECT_NEAR (data[0], data[4], 2.0e-6f) << "vector and single paths differ for waveform " << waveform << " at " << phase;
    return data[0];
}

// n phases from 0 to 1, both ends included
std::vector<float> unitRamp (int n)
{
    // n must be at least 2, as each step divides by n - 1; 1001 gives steps of exactly 0.001.
    std::vector<float> ramp ((size_t) n);
    for (int i = 0; i < n; ++i)
        ramp[(size_t) i] = (float) i / (float) (n - 1);
    return ramp;
}
} // namespace

TEST (ModWaveformGenerator, waveformValuesAtKeyPhases)
{
    struct Case { int waveform; float phase; float expected; };
    // At the points checked, waveforms 2 and 8, and -1 outside the numbered set, give the phase
    // back unchanged.
    const Case cases[] {
        { 0, 0.0f, 0.0f }, { 0, 0.25f, 0.5f }, { 0, 0.5f, 1.0f }, { 0, 0.75f, 0.5f },
        { 1, 0.25f, 0.5f }, { 1, 0.5f, 1.0f }, { 1, 0.75f, 0.5f },
        { 2, 0.3f, 0.3f },
        { 3, 0.0f, 0.0f }, { 3, 0.5f, 0.5f / (0.5f + std::exp (-0.7f)) }, { 3, 1.0f, 0.99667f },
        { 4, 0.35f, 0.65f }, { 4, 0.65f, 0.35f }, { 4, 1.0f, 1.0f }, { 4, 0.2f, 0.371428f },
        { 5, 0.49f, 0.0f }, { 5, 0.5f, 1.0f },
        { 6, 0.33333334f, 0.0f }, { 6, 0.5f, 0.5f }, { 6, 0.6666667f, 0.5f }, { 6, 0.7f, 1.0f },
        { 7, 0.25f, 0.0f }, { 7, 0.5f, 0.33333334f }, { 7, 0.75f, 0.6666667f }, { 7, 0.8f, 1.0f },
        { 8, 0.3f, 0.3f }, { -1, 0.7f, 0.7f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (shapeAt (c.waveform, c.phase), c.expected, 1.0e-4f) << "waveform " << c.waveform << " at " << c.phase;
}

TEST (ModWaveformGenerator, upDownHasNoJumps)
{
    constexpr int n = 1001;
    auto ramp = unitRamp (n);
    // With phase steps of 0.001, a bound of 0.0025 allows a slope of at most 2.5 per cycle and
    // rejects any wrap from top to bottom.
    ModWaveformGenerator::generateUpDown (ramp.data(), n, {});
    for (int i = 1; i < n; ++i)
        EXPECT_LT (std::abs (ramp[(size_t) i] - ramp[(size_t) i - 1]), 0.0025f) << "jump at " << i;
}

TEST (ModWaveformGenerator, invertCoversEverySampleOfAnOddBlock)
{
    // 67 is sixteen groups of four plus three single samples, so the invert must reach both paths.
    constexpr int n = 67;
    for (int waveform = 0; waveform < 8; ++waveform)
    {
        std::vector<float> plain (n), inverted (n);
        for (int i = 0; i < n; ++i)
            plain[(size_t) i] = inverted[(size_t) i] = (float) i / n;
        float* plainChannels[] { plain.data() };
        float* invertedChannels[] { inverted.data() };
        juce::dsp::AudioBlock<float> plainBlock (plainChannels, 1, n), invertedBlock (invertedChannels, 1, n);
        ModWaveformGenerator generator;
        generator.processLfoWaveform (plainBlock, waveform, false);
        generator.processLfoWaveform (invertedBlock, waveform, true);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR (inverted[(size_t) i], 1.0f - plain[(size_t) i], 1.0e-6f) << "waveform " << waveform << " sample " << i;
    }
}

// The finish in the shaping pass must give what separate invert, square and offset passes
// give, in the groups of four and in the single samples after them.
TEST (ModWaveformGenerator, finishInTheShapingPassMatchesSeparatePasses)
{
    // 23 is five groups of four plus three single samples.
    constexpr int n = 23;
    const ModWaveformGenerator::Finish finishes[] {
        { true, false, 0.0f }, { false, true, 0.0f }, { false, false, -0.3f }, { true, true, 0.25f },
    };
    for (int waveform = -1; waveform < 9; ++waveform)
        for (const auto& finish : finishes)
        {
            std::vector<float> fused (n), separate (n);
            for (int i = 0; i < n; ++i)
                fused[(size_t) i] = separate[(size_t) i] = (float) i / n;

            ModWaveformGenerator generator;
            generator.processLfoWaveform (fused.data(), n, waveform, finish);
            float* channels[] { separate.data() };
            juce::dsp::AudioBlock<float> block (channels, 1, n);
            generator.processLfoWaveform (block, waveform, finish.invert);
            for (auto& y : separate)
                y = (finish.squared ? y * y : y) + finish.add;

            for (int i = 0; i < n; ++i)
                ASSERT_EQ (fused[(size_t) i], separate[(size_t) i]) << "waveform " << waveform << " sample " << i;
        }
}

// The sine's series has no range reduction: it must hold its bound over the whole cycle,
// ends included.
TEST (ModWaveformGenerator, sineStaysWithinItsBoundOverTheWholeCycle)
{
    constexpr int n = 100001;
    auto shape = unitRamp (n);
    ModWaveformGenerator::generateSin (shape.data(), n, {});
    double worst = 0.0;
    for (int i = 0; i < n; ++i)
    {
        // p comes from the same float division unitRamp uses, so the reference sees exactly the
        // phase the generator got. At p = 0 the reference is (sin(1.5 pi) + 1) / 2 = 0, and it
        // rises to 1 at p = 0.5.
        const auto p = (double) ((float) i / (n - 1));
        worst = std::max (worst, std::abs ((double) shape[(size_t) i] - (std::sin (2.0 * juce::MathConstants<double>::pi * (p + 0.75)) + 1.0) * 0.5));
    }
    // The bound is absolute and is compared in double.
    EXPECT_LT (worst, 3.0e-7);
}
