// Control mappings and gain behaviour of the compressor, gate, envelope shaper and limiter.
#include "dsp/fx/QoCompressor.h"
#include "dsp/fx/QoEnvShaper.h"
#include "dsp/fx/QoGate.h"
#include "dsp/fx/QoLimiter.h"

#include <gtest/gtest.h>

namespace
{
// Runs the whole buffer as one block, in place, so each test sees the unit's behaviour over a
// single process call with no block splitting.
void runBlock (juce::dsp::ProcessorBase& p, juce::AudioBuffer<float>& b)
{
    juce::dsp::AudioBlock<float> block (b);
    p.process (juce::dsp::ProcessContextReplacing<float> (block));
}

// Writes left into channel 0 and, only when there are at least two channels, right into channel 1.
// For mono the right value is ignored, and channels past the second are never written.
juce::AudioBuffer<float> constant (int channels, int n, float left, float right)
{
    juce::AudioBuffer<float> b (channels, n);
    for (int i = 0; i < n; ++i)
    {
        b.setSample (0, i, left);
        if (channels > 1)
            b.setSample (1, i, right);
    }
    return b;
}
} // namespace

TEST (QoCompressor, controlMappings)
{
    QoCompressor comp;
    comp.setParams (0.0f, 0.0f, 0.0f, 0.0f);
    comp.prepare ({ 48000.0, 512, 2 });
    // With every control at 0 the ratio is 1 and the threshold is -60 dB. The expected release
    // coefficient is the attack's with its time constant stretched by 8.5.
    EXPECT_EQ (comp.getRatio(), 1.0f);
    EXPECT_NEAR (comp.getThreshGain(), juce::Decibels::decibelsToGain (-60.0f), 1.0e-6f);
    EXPECT_NEAR (comp.getAttackCoef(), std::exp (-1.0023935f / 48.0f), 1.0e-5f);
    EXPECT_NEAR (comp.getReleaseCoef(), std::exp (-1.0023935f / (48.0f * 8.5f)), 1.0e-5f);

    // Controls ramp over 1 ms of calls (48 at 48 kHz).
    for (int i = 0; i < 48; ++i)
        comp.setParams (1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR (comp.getRatio(), 10.0f, 0.01f); // the curve's Pade exponential reaches 19.98, not 20
    EXPECT_NEAR (comp.getThreshGain(), juce::Decibels::decibelsToGain (6.0f), 1.0e-5f);
    // The knee gain is threshold^(1 - 1/ratio). With a +6 dB threshold of about 1.995 and a ratio
    // of 10, that is 1.995^0.9, about 1.86.
    EXPECT_NEAR (comp.getKneeGain(), std::pow (comp.getThreshGain(), 1.0f - 1.0f / comp.getRatio()), 1.0e-5f);
}

TEST (QoCompressor, resetKeepsTheChosenThreshold)
{
    QoCompressor comp;
    comp.setParams (0.0f, 1.0f, 0.0f, 0.0f);
    comp.prepare ({ 48000.0, 512, 2 });
    // A reset after prepare must keep the threshold from the control: 0 maps to 0.001, which is
    // -60 dB.
    comp.reset();
    EXPECT_NEAR (comp.getThreshGain(), 0.001f, 1.0e-6f);
}

TEST (QoCompressor, ratioOneNeverReducesAndFullScaleStaysBelowAPlus6Threshold)
{
    // The first pair sets ratio 1, so there is no reduction. The second sets a +6 dB threshold
    // that a level of 1.0 never reaches, even at ratio 10.
    for (auto [threshold, ratio] : { std::pair { 0.0f, 0.0f }, std::pair { 1.0f, 1.0f } })
    {
        QoCompressor comp;
        comp.setParams (threshold, ratio, 0.0f, 0.0f);
        comp.prepare ({ 48000.0, 512, 2 });
        auto b = constant (2, 512, 1.0f, 1.0f);
        runBlock (comp, b);
        EXPECT_FLOAT_EQ (b.getSample (0, 511), 1.0f) << threshold;
    }

    // Above the threshold the output level follows threshold (level / threshold)^(1 / ratio).
    QoCompressor comp;
    comp.setParams (0.0f, 1.0f, 0.0f, 0.0f);
    comp.prepare ({ 48000.0, 4096, 2 });
    auto b = constant (2, 4096, 0.1f, 0.1f);
    runBlock (comp, b);
    // With level 0.1, threshold 0.001 and ratio 10, the output is 0.001 × 1000^0.1 ≈ 0.001 × 1.995
    // ≈ 0.002.
    EXPECT_NEAR (b.getSample (0, 4095), 0.001f * std::pow (100.0f, 0.1f), 1.0e-4f);
    EXPECT_NEAR (comp.getInputPeak(), 0.1f, 1.0e-6f);
}

TEST (QoCompressor, stereoDetectorIsTheLargerSignedSample)
{
    QoCompressor comp;
    comp.setParams (0.0f, 1.0f, 0.0f, 0.0f);
    comp.prepare ({ 48000.0, 64, 2 });
    auto b = constant (2, 64, -0.9f, 0.1f);
    runBlock (comp, b);
    // Left holds -0.9 and right 0.1, yet the peak is 0.1. The detector takes the larger signed
    // value, not the larger magnitude.
    EXPECT_NEAR (comp.getInputPeak(), 0.1f, 1.0e-6f);
}

TEST (QoGate, mappingsAndAttenuation)
{
    QoGate gate;
    gate.setParams (0.0f, 0.0f, 0.0f, 0.0f);
    // Threshold 0 maps to 0.001. The range mapping is not linear: 0 gives 0 dB, 0.5 about -14.8
    // dB, and 1 gives -100 dB.
    EXPECT_NEAR (gate.getThreshGain(), 0.001f, 1.0e-7f);
    EXPECT_EQ (gate.getDepthDb(), 0.0f);
    gate.setParams (1.0f, 0.5f, 0.0f, 0.0f);
    EXPECT_NEAR (gate.getDepthDb(), -14.8f, 0.1f);
    gate.setParams (1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ (gate.getDepthDb(), -100.0f);
    EXPECT_NEAR (QoGate::attackMs (1.0f), 1000.0f, 1.0e-2f);
    EXPECT_NEAR (QoGate::releaseMs (1.0f), 3000.0f, 1.0e-2f);

    struct Case
    {
        float threshold, range, level, expected;
    };
    const Case cases[] = {
        { 1.0f, 1.0f, 0.01f, 0.0f },  // closed, full range: muted
        { 1.0f, 0.0f, 0.01f, 0.01f }, // 0 dB range: unchanged
        { 0.0f, 1.0f, 0.01f, 0.01f }, // open: -40 dB RMS is above -60 dB
    };
    for (const auto& c : cases)
    {
        QoGate g;
        // Here prepare comes before setParams. Only the last of 4800 samples (100 ms at 48 kHz) is
        // checked, so start-up movement is not judged.
        g.prepare ({ 48000.0, 4800, 1 });
        g.setParams (c.threshold, c.range, 0.0f, 0.0f);
        auto b = constant (1, 4800, c.level, 0.0f);
        runBlock (g, b);
        EXPECT_NEAR (b.getSample (0, 4799), c.expected, 1.0e-6f) << c.threshold << " " << c.range;
    }
}

TEST (QoEnvShaper, neutralControlsOnlyScaleAndCancellingStereoIsNotShaped)
{
    // Both cases expect the same fixed gain of 1.1. The second pairs strong attack and zero
    // sustain with a right channel that is the negated left.
    for (auto [attack, sustain, right] : { std::tuple { 0.5f, 0.5f, 0.3f }, std::tuple { 1.0f, 0.0f, -0.3f } })
    {
        QoEnvShaper shaper;
        shaper.setAtkAndSus (attack, sustain);
        shaper.prepare ({ 48000.0, 512, 2 });
        juce::AudioBuffer<float> b (2, 512);
        for (int i = 0; i < 512; ++i)
        {
            const auto x = i < 256 ? 0.3f : 0.0f;
            b.setSample (0, i, x), b.setSample (1, i, right < 0.0f ? -x : x);
        }
        const auto input = b;
        runBlock (shaper, b);
        for (int i = 0; i < 512; i += 17)
            ASSERT_NEAR (b.getSample (0, i), 1.1f * input.getSample (0, i), 1.0e-4f) << attack << " " << i;
    }

    // Above 0.5 the attack boosts an onset.
    QoEnvShaper punchy;
    punchy.setAtkAndSus (1.0f, 0.5f);
    punchy.prepare ({ 48000.0, 512, 1 });
    auto b = constant (1, 512, 0.5f, 0.0f);
    runBlock (punchy, b);
    EXPECT_GT (b.getMagnitude (0, 0, 512), 0.56f);
}

TEST (QoLimiter, lookaheadDelaysAndHoldsThePeakAtTheThreshold)
{
    QoLimiter limiter;
    limiter.setThreshDB (0.0f);
    limiter.setAtkSec (0.005f);
    limiter.setRelSec (0.05f);
    limiter.prepare ({ 48000.0, 1024, 2 });
    // The look-ahead is the attack time in samples: 0.005 × 48000 = 240. It is reported as the
    // latency too.
    EXPECT_EQ (limiter.getLookahead(), 240);
    EXPECT_EQ (limiter.getLatencySamples(), 240);

    juce::AudioBuffer<float> b (2, 1024);
    b.clear();
    b.setSample (0, 10, 2.0f);
    b.setSample (1, 10, -2.0f);
    runBlock (limiter, b);
    // The ±2 spike at sample 10 comes out 240 samples later, at 250, held to the 0 dB threshold.
    EXPECT_NEAR (b.getSample (0, 250), 1.0f, 0.02f);
    EXPECT_NEAR (b.getSample (1, 250), -1.0f, 0.02f);
    EXPECT_EQ (b.getSample (0, 10), 0.0f);

    // The look-ahead is a time: a later prepare at another rate recomputes it; it never
    // exceeds the ring.
    limiter.prepare ({ 96000.0, 1024, 2 });
    // Same 5 ms attack at 96 kHz: 0.005 × 96000 = 480.
    EXPECT_EQ (limiter.getLookahead(), 480);
    limiter.setAtkSec (1.0f);
    // A 1 s attack would need 96000 samples, so the look-ahead is capped at one less than the ring
    // size.
    EXPECT_EQ (limiter.getLookahead(), QoLimiter::ringSize - 1);
}

TEST (QoLimiter, fullScaleSinePassesAtUnityAndMonoIsLimitedOnChannelZero)
{
    QoLimiter limiter;
    limiter.prepare ({ 48000.0, 4800, 1 });
    juce::AudioBuffer<float> b (1, 4800);
    for (int i = 0; i < 4800; ++i)
        b.setSample (0, i, std::sin (0.05f * (float) i));
    const auto input = b;
    runBlock (limiter, b);
    const auto delay = limiter.getLookahead();
    // Only the second half is compared, against the input shifted by the look-ahead, to skip the
    // start-up.
    for (int i = 2400; i < 4800; i += 13)
        ASSERT_NEAR (b.getSample (0, i), input.getSample (0, i - delay), 1.0e-6f);

    // Driven 6 dB over the 0 dB threshold, the one channel's peaks come out at the threshold.
    for (int i = 0; i < 4800; ++i)
        b.setSample (0, i, 2.0f * std::sin (0.05f * (float) i));
    // This second call continues from the state left by the first run.
    runBlock (limiter, b);
    EXPECT_NEAR (b.getMagnitude (0, 2400, 2400), 1.0f, 0.02f);

    EnvDetectorForLimiter detector (0.01f, 0.0f);
    // Built with a second argument of 0, the detector reports 44100.
    EXPECT_EQ (detector.getSampleRate(), 44100.0f);
    QoLimiter::FastEnvelope fast (0.01f, 1000.0f);
    fast.setCoef();
    // The coefficient is read after setCoef computes it from the constructor's two arguments.
    EXPECT_NEAR (fast.getCoef(), 0.63095737f, 1.0e-6f);
}
