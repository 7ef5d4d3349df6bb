/*
 * Exercises QoSimpleSimdPhasor through process calls on a one-channel JUCE block: the glide toward
 * a new frequency, rate accuracy over long free runs, wrapping across uneven block sizes, and the
 * tempo setters. Each test builds its own phasor. Where a test wants the rate to hold from the
 * first sample, it sets the frequency on an unprepared phasor.
 */
#include "dsp/QoSimpleSimdPhasor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The glide counts calls, not samples. Thirteen empty calls leave the phase at 0, and the
// fourteenth call runs all 8 samples at the target, so the last output is 8 × 9.6 / 48000 =
// 0.0016.
TEST (QoSimpleSimdPhasor, glideAdvancesOncePerCallEvenWhenEmpty)
{
    QoSimpleSimdPhasor phasor;
    phasor.prepare ({ 48000.0, 512, 1 }); // 14-call glide
    phasor.setFrequency (-9.6f);          // by magnitude
    EXPECT_EQ (phasor.getTargetFrequency(), 9.6f);

    juce::AudioBuffer<float> buffer (1, 8);
    juce::dsp::AudioBlock<float> block (buffer);
    for (int call = 0; call < 13; ++call)
        phasor.process (block, 0);
    // Zero-length calls write nothing and move the phase by nothing, even though each one spends a
    // glide step.
    EXPECT_EQ (phasor.phase, 0.0f);

    phasor.process (block, 8); // the fourteenth step lands on the target
    EXPECT_FLOAT_EQ (phasor.stepVector[0], 9.6f / 48000.0f);
    EXPECT_NEAR (buffer.getSample (0, 7), 8.0f * 9.6f / 48000.0f, 1.0e-7f);
}

TEST (QoSimpleSimdPhasor, aFreeRunningRateIsTheRateItSaysWhateverTheHostRateAndBlocks)
{
    struct Case
    {
        double sampleRate;
        float hz;
        int blockSize, numSamples;
    };
    const Case cases[] { { 192000.0, 0.01f, 512, 1920000 }, { 48000.0, 3.0f, 7, 95000 }, { 44100.0, 0.5f, 1, 44100 } };
    for (const auto& c : cases)
    {
        QoSimpleSimdPhasor phasor; // unprepared: no glide
        // The frequency is set before prepare, so prepare must carry it over to the new sample
        // rate. Otherwise the phase could not match hz × samples / rate below.
        phasor.setFrequency (c.hz);
        phasor.prepare ({ c.sampleRate, 512, 1 });
        juce::AudioBuffer<float> buffer (1, 512);
        juce::dsp::AudioBlock<float> block (buffer);
        for (int done = 0; done < c.numSamples; done += c.blockSize)
            phasor.process (block, juce::jmin (c.blockSize, c.numSamples - done));

        // For example, 3 Hz for 95000 samples at 48 kHz is 5.9375 cycles, so the phase must stand
        // at 0.9375. Only the fractional part is compared.
        const auto cycles = (double) c.hz * (double) c.numSamples / c.sampleRate;
        EXPECT_NEAR (phasor.phase, cycles - std::floor (cycles), 2.0e-5) << c.hz << " Hz at " << c.sampleRate << ", blocks of " << c.blockSize;
    }
}

TEST (QoSimpleSimdPhasor, rampWrapsAcrossBlocksOfAnySize)
{
    QoSimpleSimdPhasor phasor;
    phasor.setFrequency (960.0f); // unprepared: no glide, 0.02 per sample
    constexpr float inc = 0.02f;

    juce::AudioBuffer<float> buffer (1, 16);
    juce::dsp::AudioBlock<float> block (buffer);
    // Counts samples across calls so each block's expectation continues one ramp.
    int written = 0;
    for (const auto n : { 7, 3, 1, 2, 16, 5, 13, 2, 1, 1, 1, 9 })
    {
        phasor.process (block, n);
        for (int i = 0; i < n; ++i)
        {
            // Sample 50 gives 50 × 0.02 = 1.0, which fmod maps to 0. The check below takes the
            // smaller of error and 1 - error, so an output just under 1 at a wrap still passes.
            const auto expected = std::fmod ((float) (written + i + 1) * inc, 1.0f);
            const auto error = std::abs (buffer.getSample (0, i) - expected);
            ASSERT_LT (std::min (error, 1.0f - error), 1.0e-4f) << "sample " << written + i;
        }
        written += n;
        ASSERT_LT (phasor.phase, 1.0f);
    }
}

TEST (QoSimpleSimdPhasor, tempoIsFlooredAndScaled)
{
    QoSimpleSimdPhasor phasor;
    phasor.prepare ({ 96000.0, 512, 1 });
    // A negative tempo is raised to 10 bpm. Samples per beat are 60 / bpm × rate: 6 × 96000 here,
    // and 0.5 × 96000 = 48000 at 120 bpm.
    phasor.setBpm (-5.0f);
    EXPECT_EQ (phasor.getBpm(), 10.0f);
    EXPECT_FLOAT_EQ (phasor.getSamplesPerBeat(), 6.0f * 96000.0f);
    phasor.setBpm (120.0f);
    EXPECT_FLOAT_EQ (phasor.getSamplesPerBeat(), 48000.0f);
}
} // namespace
