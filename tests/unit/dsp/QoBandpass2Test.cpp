/*
 * Checks QoBandpass2: its default coefficients and impulse response at 44.1 kHz, a settled centre
 * gain equal to Q with DC rejected, a 1 kHz floor on the rate used for coefficients, a centre held
 * at 0.49 of the rate, the flushing of tiny states, bypass, and that processStereoPair gives
 * exactly what two separate processStereo calls give. runMono filters a one-channel copy in place;
 * settledGain measures a sine after half a second of settling. Each filter is prepared before its
 * settings are read or changed.
 */
#include "dsp/QoBandpass2.h"
#include "unit/support/TestSignals.h"
#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace
{
// Every spec allows blocks of up to 512 samples; channels default to two.
juce::dsp::ProcessSpec specAt (double rate, juce::uint32 channels = 2) { return { rate, 512, channels }; }

// samples is taken by value, so the caller's vector is left as it was and the filtered copy is
// returned.
std::vector<float> runMono (QoBandpass2& filter, std::vector<float> samples)
{
    float* channels[] = { samples.data() };
    juce::dsp::AudioBlock<float> block (channels, 1, samples.size());
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    return samples;
}

float settledGain (QoBandpass2& filter, double rate, float hz)
{
    const auto run = [&filter] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    };
    // Half a second to settle, then half a second measured.
    return TestSignals::sineGain (run, hz, rate, (int) rate / 2, (int) rate / 2);
}
} // namespace

TEST (QoBandpass2, defaultCoefficientsAndImpulseResponseAt44k1)
{
    QoBandpass2 filter;
    filter.prepare (specAt (44100.0));
    // tan(π · 1000 / 44100) ≈ 0.0713587, which matches a default centre of 1000 Hz under the law
    // checked in the coefficient test below.
    EXPECT_FLOAT_EQ (filter.getTanCoef(), 0.07135868f);
    EXPECT_FLOAT_EQ (filter.getNormCoef(), 0.9041522f);
    EXPECT_FLOAT_EQ (filter.getDamping(), 1.4142135f);

    std::vector<float> impulse (4, 0.0f);
    impulse[0] = 1.0f;
    const auto out = runMono (filter, impulse);
    // The first four outputs for a unit impulse, each checked to within 2e-7.
    const float expected[] = { 0.06451911f, 0.11607610f, 0.09156781f, 0.06984568f };
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (out[i], expected[i], 2e-7f) << i;
}

TEST (QoBandpass2, gainAtTheCentreEqualsQAndDcIsRejected)
{
    QoBandpass2 filter;
    filter.prepare (specAt (48000.0, 1));
    filter.setCutoffReso (1000.0f, 12.0f);
    EXPECT_NEAR (settledGain (filter, 48000.0, 1000.0f), 12.0f, 0.02f);

    filter.reset();
    // One second of constant input; the last output must be within 1e-5 of zero.
    const auto out = runMono (filter, std::vector<float> (48000, 1.0f));
    EXPECT_NEAR (out.back(), 0.0f, 1e-5f);
}

TEST (QoBandpass2, coefficientsUseAtLeast1kHzAndCentreIsHeldBelowNyquist)
{
    // A 500 Hz rate must give the same tan coefficient as a 1000 Hz rate for the same centre.
    QoBandpass2 slow;
    slow.prepare (specAt (500.0));
    QoBandpass2 at1k;
    at1k.prepare (specAt (1000.0));
    slow.setCutoffReso (100.0f, 2.0f);
    at1k.setCutoffReso (100.0f, 2.0f);
    EXPECT_EQ (slow.getTanCoef(), at1k.getTanCoef());

    // A centre is held when it exceeds 0.49 of the rate: at 22050 Hz the limit is 10804.5, so
    // 18000 is held and 10000 is not; at 44100 Hz the limit is 21609, so 21000 passes.
    struct Case { double rate; float hz; bool held; };
    const Case cases[] = { { 22050.0, 18000.0f, true },  { 22050.0, 10000.0f, false },
                           { 44100.0, 21000.0f, false }, { 48000.0, 22000.0f, false },
                           { 96000.0, 40000.0f, false }, { 192000.0, 200000.0f, true },
                           { 44100.0, 30000.0f, true } };

    for (const auto& c : cases)
    {
        QoBandpass2 filter;
        filter.prepare (specAt (c.rate, 1));
        filter.setCutoffReso (c.hz, 8.0f);
        const auto expectedHz = c.held ? 0.49f * (float) c.rate : c.hz;
        EXPECT_FLOAT_EQ (filter.getTanCoef(), std::tan (expectedHz / (float) c.rate * 3.1415927f)) << c.rate << " " << c.hz;

        // Seeded noise with Q 8 at each centre, held or not, must give finite outputs under 100 in
        // magnitude.
        std::vector<float> noise (8192);
        juce::Random random (1);
        for (auto& x : noise)
            x = random.nextFloat() * 2.0f - 1.0f;
        for (const auto y : runMono (filter, noise))
            ASSERT_TRUE (std::isfinite (y) && std::abs (y) < 100.0f) << c.rate << " " << c.hz;
    }
}

TEST (QoBandpass2, flushesTinyStatesAndBypassLeavesBlockAndStatesAlone)
{
    QoBandpass2 filter;
    filter.prepare (specAt (44100.0));
    // A state of 5e-9 is expected to be flushed to zero by process even on an empty block, while
    // 2e-8 survives snapToZero, so the flush limit lies between these two.
    filter.reset (5e-9f);
    runMono (filter, {});
    EXPECT_EQ (filter.getState1 (0), 0.0f);
    filter.reset (2e-8f);
    filter.snapToZero();
    EXPECT_EQ (filter.getState1 (1), 2e-8f);

    std::vector<float> samples { 0.5f, -0.25f, 1.0f };
    float* channels[] = { samples.data() };
    juce::dsp::AudioBlock<float> block (channels, 1, samples.size());
    juce::dsp::ProcessContextReplacing<float> context (block);
    // With isBypassed set, neither the samples nor the states may change.
    context.isBypassed = true;
    filter.process (context);
    EXPECT_EQ (samples, (std::vector<float> { 0.5f, -0.25f, 1.0f }));
    EXPECT_EQ (filter.getState1 (0), 2e-8f);
}

TEST (QoBandpass2, aPairInOneRegisterGivesWhatEachFilterGivesAlone)
{
    // Different centres, Q and channels, over runs that carry the state from one to the next.
    std::array<QoBandpass2, 4> filters; // the pair, then the same two alone
    for (auto& f : filters)
        f.prepare (specAt (48000.0));
    // Filters 0 and 2 share the low-centre settings, filters 1 and 3 the high-centre ones.
    for (size_t k : { 0u, 2u })
    {
        filters[k].setCutoffReso (300.0f, 6.0f);
        filters[k + 1].setCutoffReso (4000.0f, 0.9f);
    }

    juce::Random random (3);
    // Left is seeded noise; right is an impulse every seventh sample, so the two channels carry
    // different signals.
    std::vector<float> left (100), right (100);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = random.nextFloat() - 0.5f;
        right[i] = i % 7 == 0 ? 1.0f : 0.0f;
    }

    // out[0..3] hold the pair's outputs (first filter left and right, then second filter left and
    // right); out[4..7] hold the separate runs in the same order.
    std::array<std::vector<float>, 8> out;
    for (auto& o : out)
        o.resize (left.size());
    // Two runs of 37 and 63 samples, so state carried over from the first run affects the second.
    for (const auto& [start, length] : { std::pair<size_t, size_t> { 0, 37 }, { 37, 63 } })
    {
        float* firstOut[] = { out[0].data() + start, out[1].data() + start };
        float* secondOut[] = { out[2].data() + start, out[3].data() + start };
        QoBandpass2::processStereoPair (filters[0], filters[1], left.data() + start, right.data() + start,
                                        firstOut, secondOut, length);
        for (size_t k = 0; k < 2; ++k)
            filters[2 + k].processStereo (left.data() + start, right.data() + start, out[4 + 2 * k].data() + start,
                                          out[5 + 2 * k].data() + start, length);
    }

    // Exact equality: the paired path must match the single path bit for bit.
    for (size_t c = 0; c < 4; ++c)
        EXPECT_EQ (out[c], out[4 + c]) << "output " << c;
}
