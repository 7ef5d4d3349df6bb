/*
 * Checks FormantBp2 as a band-pass whose settled gain at the centre is Q times the set level,
 * driven either through the out-of-place processBlock (via runBlock) or the in-place process (via
 * settledGain's run lambda). Tests cover that gain at four rates, the glide of the centre and the
 * stepping of Q per 32-sample sub-block, that the in-place path uses the target centre without
 * gliding, and that silence after noise decays to exact zeros. Several tests set centre, level, Q
 * and glide before prepare, so prepare is expected to keep those settings.
 */
#include "dsp/FormantBp2.h"
#include "unit/support/TestSignals.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Wraps the input and a fresh output vector as one-channel blocks, so the input vector is never
// written and the result comes back as a new vector.
std::vector<float> runBlock (FormantBp2& band, const std::vector<float>& input)
{
    std::vector<float> output (input.size());
    const float* in[] = { input.data() };
    float* out[] = { output.data() };
    juce::dsp::AudioBlock<const float> inBlock (in, 1, input.size());
    juce::dsp::AudioBlock<float> outBlock (out, 1, output.size());
    band.processBlock (inBlock, outBlock);
    return output;
}

/** Gain at hz over the last quarter of a second, through the block or the in-place path. */
float settledGain (FormantBp2& band, double rate, float hz, bool inPlace)
{
    // Both branches leave the filtered signal in channel 0 of the buffer, which is what sineGain
    // reads; the out-of-place branch copies the channel into a vector, filters it and copies the
    // result back.
    const auto run = [&band, inPlace] (juce::AudioBuffer<float>& buffer)
    {
        if (inPlace)
        {
            juce::dsp::AudioBlock<float> block (buffer);
            band.process (juce::dsp::ProcessContextReplacing<float> (block));
            return;
        }
        const auto* input = buffer.getReadPointer (0);
        const auto output = runBlock (band, std::vector<float> (input, input + buffer.getNumSamples()));
        std::copy (output.begin(), output.end(), buffer.getWritePointer (0));
    };
    // At 48 kHz quarter is 12000, so sineGain gets 36000 samples to settle and then 12000 to
    // measure.
    const auto quarter = (int) rate / 4;
    return TestSignals::sineGain (run, hz, rate, (int) rate - quarter, quarter);
}
} // namespace

TEST (FormantBp2, aSineAtTheCentreComesOutAtQTimesTheLevel)
{
    struct Case { double rate; float hz; float q; float level; };
    const Case cases[] = { { 48000.0, 1000.0f, 4.0f, 0.5f }, { 44100.0, 2440.0f, 12.0f, 0.039811f },
                           { 96000.0, 300.0f, 1.0f, 1.0f }, { 22050.0, 3600.0f, 8.0f, 0.8f } };

    for (const auto& c : cases)
    {
        FormantBp2 band;
        band.setCutoffAndAmp (c.hz, c.level);
        band.setQ (c.q);
        band.setGlideCoef (1.0f);
        band.prepare ({ c.rate, 512, 1 });
        // The tolerance is 1 % of the expected gain, e.g. Q 4 at level 0.5 expects 2 ± 0.02.
        EXPECT_NEAR (settledGain (band, c.rate, c.hz, false), c.q * c.level, 0.01f * c.q * c.level) << c.rate << " " << c.hz;
    }
}

TEST (FormantBp2, centreGlidesPerSubBlockAndQStepsPerSubBlock)
{
    FormantBp2 band;
    band.prepare ({ 48000.0, 512, 2 });
    // Before any centre is set, the glided centre reads 0.
    EXPECT_EQ (band.getCutoffGlided(), 0.0f);
    band.setGlideCoef (0.5f);
    band.setQ (10.0f);

    // Three sub-blocks of 32 with coefficient 0.5 start from 0; the expectation implies a 500 Hz
    // target: 500 · (1 − 0.5³) = 437.5 Hz.
    runBlock (band, std::vector<float> (3 * 32, 0.0f));
    EXPECT_FLOAT_EQ (band.getCutoffGlided(), 500.0f * 0.875f);

    const auto steps = (int) (0.0009 * 48000.0);   // 43 sub-blocks
    // Together with the first call this makes 42 sub-blocks, still short of the 43 the Q step
    // needs.
    runBlock (band, std::vector<float> ((size_t) (steps - 4) * 32, 0.0f));
    EXPECT_LT (band.getQ(), 10.0f);
    // 37 samples make one full sub-block and one of 5 samples.
    runBlock (band, std::vector<float> (32 + 5, 0.0f));   // a short last sub-block counts too
    EXPECT_EQ (band.getQ(), 10.0f);
}

TEST (FormantBp2, processInPlaceUsesTheTargetWithoutGliding)
{
    FormantBp2 band;
    band.prepare ({ 48000.0, 512, 1 });
    // reset follows the setters, and the in-place path is then expected to use the 1000 Hz target
    // straight away while the glided value stays at 0.
    band.setCutoffHz (1000.0f);
    band.setQ (2.0f);
    band.reset();
    EXPECT_NEAR (settledGain (band, 48000.0, 1000.0f, true), 2.0f, 0.02f);
    EXPECT_EQ (band.getCutoffGlided(), 0.0f);
}

TEST (FormantBp2, silenceAfterASignalReachesExactZerosAndHighCentresStayFinite)
{
    for (const auto rate : { 22050.0, 44100.0, 192000.0 })
    {
        FormantBp2 band;
        // 30 kHz lies above Nyquist at 22.05 and 44.1 kHz and below it at 192 kHz.
        band.setCutoffAndAmp (30000.0f, 1.0f);
        band.setQ (12.0f);
        band.setGlideCoef (1.0f);
        band.prepare ({ rate, 512, 1 });

        // Seeded noise in [−1, 1) keeps the run repeatable; every output must be finite and under
        // 1000 in magnitude.
        std::vector<float> noise (8192);
        juce::Random random (7);
        for (auto& x : noise)
            x = random.nextFloat() * 2.0f - 1.0f;
        for (const auto y : runBlock (band, noise))
            ASSERT_TRUE (std::isfinite (y) && std::abs (y) < 1000.0f) << rate;

        band.setCutoffHz (200.0f);
        std::vector<float> silence;
        // About four seconds of zero blocks, e.g. 44100 · 4 / 512 = 344 blocks; only the last
        // block is kept, and both it and channel 0's first state must be exactly zero, not merely
        // tiny.
        for (int blockIndex = 0; blockIndex < (int) rate * 4 / 512; ++blockIndex)
            silence = runBlock (band, std::vector<float> (512, 0.0f));
        EXPECT_EQ (silence, std::vector<float> (512, 0.0f)) << rate;
        EXPECT_EQ (band.getState1 (0), 0.0f) << rate;
    }
}
