/*
 * Checks QoDryWetMixer<float>: the dry and wet gains of each mixing rule, clamping of the
 * proportion, gain ramps whose length is the smoothing time times the rate, and the dry ring the
 * caller hands over with setDryBlock, which drops what does not fit and wraps around. It also
 * checks that latency delays the dry path up to the constructor's maximum, that the offset mix
 * holds the gains for the first samples, and that without a dry block only the wet gain applies.
 * The helpers push and mix wrap vectors as one-channel blocks; mix returns the mixed copy.
 */
#include "dsp/QoDryWetMixer.h"
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace
{
using Mixer = QoDryWetMixer<float>;

/** One channel of owner storage for the dry ring. */
struct Ring
{
    // Filling with −99 marks slots the mixer never wrote; the block views samples through
    // channels, so both must stay at this Ring's address while in use.
    explicit Ring (size_t n) : samples (n, -99.0f), channels { samples.data() }, block (channels, 1, n) {}
    std::vector<float> samples;
    float* channels[1];
    juce::dsp::AudioBlock<float> block;
};

// The block refers to pointer, so the caller's pointer must live as long as the block; push and
// mix keep it in their own frame.
juce::dsp::AudioBlock<float> view (std::vector<float>& v, float*& pointer)
{
    pointer = v.data();
    return { &pointer, 1, v.size() };
}

void push (Mixer& mixer, std::vector<float> dry)
{
    float* p = nullptr;
    mixer.pushDrySamples (view (dry, p));
}

// withOffset selects mixWetSamples2, which the offset test pairs with setOffset.
std::vector<float> mix (Mixer& mixer, std::vector<float> wet, bool withOffset = false)
{
    float* p = nullptr;
    if (withOffset)
        mixer.mixWetSamples2 (view (wet, p));
    else
        mixer.mixWetSamples (view (wet, p));
    return wet;
}

// Consecutive values from start, e.g. ramp (3, 100) gives 100, 101, 102.
std::vector<float> ramp (size_t n, float start = 1.0f)
{
    std::vector<float> v (n);
    std::iota (v.begin(), v.end(), start);
    return v;
}
} // namespace

TEST (QoDryWetMixer, rulesGiveTheirGains)
{
    struct Case { int rule; float m; float dry; float wet; };
    // s (x) is sin(x · π / 2), used for the expected gains of the sine-based rules.
    const auto s = [] (double x) { return (float) std::sin (x * juce::MathConstants<double>::pi / 2.0); };
    const Case cases[] = {
        { 0, 0.3f, 0.7f, 0.3f },
        { 1, 0.25f, 1.0f, 0.5f },
        { 1, 0.8f, 0.4f, 1.0f },
        { 2, 0.3f, s (0.7), s (0.3) },
        { 3, 0.3f, std::pow (s (0.7), 1.5f), std::pow (s (0.3), 1.5f) },
        { 4, 0.3f, s (0.7) * s (0.7), s (0.3) * s (0.3) },
        { 5, 0.5f, 0.70710678f, 0.70710678f },
        { 6, 0.3f, std::pow (0.7f, 0.75f), std::pow (0.3f, 0.75f) },
        { 9, 0.25f, 0.5f, 0.25f },
    };

    for (const auto& c : cases)
    {
        // The constructor argument is the maximum latency in samples.
        Mixer mixer (0);
        mixer.setMixingRule ((QoDryWetMixingRule) c.rule);
        mixer.setWetMixProportion (c.m);
        EXPECT_NEAR (mixer.getDryGainTarget(), c.dry, 1e-6f) << c.rule;
        EXPECT_NEAR (mixer.getWetGainTarget(), c.wet, 1e-6f) << c.rule;
    }

    // Proportions outside 0 to 1 are clamped: 1.4 reads back as 1 and −0.2 as 0.
    Mixer mixer;
    mixer.setWetMixProportion (1.4f);
    EXPECT_EQ (mixer.getWetMixProportion(), 1.0f);
    mixer.setWetMixProportion (-0.2f);
    EXPECT_EQ (mixer.getWetMixProportion(), 0.0f);
}

TEST (QoDryWetMixer, aNewMixerPassesTheWetBlockUnchanged)
{
    Mixer mixer;
    Ring ring (64);
    mixer.setDryBlock (ring.block);
    push (mixer, ramp (32, 100.0f));
    // Even with dry samples pushed, a fresh mixer is expected to leave the wet block as it was.
    EXPECT_EQ (mix (mixer, ramp (32)), ramp (32));
}

TEST (QoDryWetMixer, gainRampsTakeTheirTimeAndReportSmoothing)
{
    struct Case { double seconds; int samples; };
    // 0.05 s at 48 kHz is 2400 samples and 0.01 s is 480; the sample before the last is still
    // above zero and the last is exactly zero, so the ramp reaches its target on sample n.
    for (const auto& c : { Case { 0.05, 2400 }, Case { 0.01, 480 } })
    {
        Mixer mixer (0);
        mixer.prepare ({ 48000.0, 4096, 1 });
        mixer.setSmthSec (c.seconds);
        // No ramp runs until the proportion changes.
        EXPECT_FALSE (mixer.isSmoothing());
        mixer.setWetMixProportion (0.0f);
        EXPECT_TRUE (mixer.isSmoothing());

        const auto out = mix (mixer, std::vector<float> ((size_t) c.samples + 10, 1.0f));
        EXPECT_GT (out[(size_t) c.samples - 2], 0.0f) << c.seconds;
        EXPECT_EQ (out[(size_t) c.samples - 1], 0.0f) << c.seconds;
    }
}

TEST (QoDryWetMixer, ringDropsWhatDoesNotFitAndWrapsAround)
{
    Mixer mixer (0);
    mixer.setWetMixProportion (0.0f);
    mixer.prepare ({ 48000.0, 128, 1 });
    Ring ring (64);
    mixer.setDryBlock (ring.block);

    // With proportion 0 the output is the dry signal alone: the first 64 samples fit the ring, so
    // the mix gives 1 to 64 and then 36 zeros.
    push (mixer, ramp (100));   // stores 64
    const auto out = mix (mixer, std::vector<float> (100, 0.0f));
    EXPECT_EQ (std::vector<float> (out.begin(), out.begin() + 64), ramp (64));
    EXPECT_EQ (std::vector<float> (out.begin() + 64, out.end()), std::vector<float> (36, 0.0f));

    // readPos 60 with 10 stored: the next 8 land at positions 6 to 13.
    mixer.reset();
    push (mixer, ramp (64));
    mix (mixer, std::vector<float> (60, 0.0f));
    push (mixer, ramp (6, 65.0f));
    push (mixer, ramp (8, 500.0f));
    EXPECT_EQ (std::vector<float> (ring.samples.begin() + 6, ring.samples.begin() + 14), ramp (8, 500.0f));
    // Reading resumes at slot 60: 61 to 64, then it wraps to 65 to 70 in slots 0 to 5, then the
    // 500s in slots 6 to 13.
    EXPECT_EQ (mix (mixer, std::vector<float> (18, 0.0f)), ([] { auto v = ramp (10, 61.0f); auto w = ramp (8, 500.0f); v.insert (v.end(), w.begin(), w.end()); return v; }()));
}

TEST (QoDryWetMixer, wetLatencyDelaysTheDryPathSoBothStayAligned)
{
    struct Case { int maxLatency; float latency; size_t expectedLag; };
    // With a maximum of 0 no lag is applied; with 64, a request of 500 is held at 64.
    for (const auto& c : { Case { 0, 10.0f, 0 }, Case { 64, 10.0f, 10 }, Case { 64, 3.0f, 3 }, Case { 64, 500.0f, 64 } })
    {
        Mixer mixer (c.maxLatency);
        mixer.setWetLatency (c.latency);   // set before prepare, kept by it
        mixer.prepare ({ 48000.0, 256, 1 });
        mixer.setWetMixProportion (0.0f);
        mixer.reset();
        Ring ring (256);
        mixer.setDryBlock (ring.block);

        const auto signal = ramp (200);
        push (mixer, signal);
        const auto out = mix (mixer, std::vector<float> (200, 0.0f));
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ (out[i], i < c.expectedLag ? 0.0f : signal[i - c.expectedLag]) << c.maxLatency << " " << c.latency << " " << i;
    }

    // A wet path with 10 samples of latency, mixed half and half, lines up with its dry input.
    Mixer mixer (64);
    mixer.setWetLatency (10.0f);
    mixer.prepare ({ 48000.0, 256, 1 });
    mixer.setWetMixProportion (0.5f);
    mixer.reset();
    Ring ring (256);
    mixer.setDryBlock (ring.block);
    const auto signal = ramp (100);
    push (mixer, signal);
    std::vector<float> wet (100, 0.0f);
    // The wet signal is the input delayed by 10; since the output matches the input from sample
    // 10, the dry and wet gains at 0.5 must sum to 1 under the default rule.
    std::copy (signal.begin(), signal.end() - 10, wet.begin() + 10);
    const auto out = mix (mixer, wet);
    for (size_t i = 10; i < out.size(); ++i)
        ASSERT_FLOAT_EQ (out[i], signal[i - 10]) << i;
}

TEST (QoDryWetMixer, offsetMixHoldsTheGainsForTheFirstSamples)
{
    for (const int offset : { 0, 5 })
    {
        Mixer mixer (0);
        mixer.prepare ({ 1000.0, 64, 1 });
        // At 1000 Hz, 0.01 s gives a ramp of 10 steps.
        mixer.setSmthSec (0.01);   // 10 steps
        Ring ring (64);
        mixer.setDryBlock (ring.block);
        mixer.setWetMixProportion (0.0f);   // wet 1 -> 0, dry 0 -> 1
        mixer.setOffset (offset);

        push (mixer, std::vector<float> (20, 2.0f));
        const auto out = mix (mixer, std::vector<float> (20, 1.0f), true);
        for (size_t i = 0; i < out.size(); ++i)
        {
            // With offset 5, samples 0 to 4 keep wet gain 1 and output 1; sample 5 is step 1 with
            // wet 0.9, giving 0.9 + 2 · 0.1 = 1.1. With offset 0, sample 0 is already 1.1.
            const auto step = std::clamp ((int) i - offset + 1, 0, 10);
            const auto wetGain = 1.0f - (float) step / 10.0f;
            ASSERT_NEAR (out[i], wetGain + 2.0f * (1.0f - wetGain), 1e-5f) << offset << " " << i;
        }
    }
}

TEST (QoDryWetMixer, withoutADryBlockOnlyTheWetGainApplies)
{
    // No setDryBlock call: the pushed dry samples have nowhere to go, so the output is the wet
    // input times 0.25.
    QoDryWetMixer<double> mixer;
    mixer.setWetMixProportion (0.25);
    mixer.reset();
    std::vector<double> dry (8, 1.0), wet (8, 1.0);
    double* d[] = { dry.data() };
    double* w[] = { wet.data() };
    mixer.pushDrySamples (juce::dsp::AudioBlock<double> (d, 1, 8));
    mixer.mixWetSamples (juce::dsp::AudioBlock<double> (w, 1, 8));
    EXPECT_EQ (wet, std::vector<double> (8, 0.25));
}
