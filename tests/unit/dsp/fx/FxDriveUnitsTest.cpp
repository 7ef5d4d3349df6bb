// Transfer curves and ramps of the drive and lo-fi units.
#include "unit/support/FxTestSignals.h"
#include "dsp/fx/QoBitCrusher.h"
#include "dsp/fx/QoClip.h"
#include "dsp/fx/QoOdDist.h"
#include "dsp/fx/QoPulseMod.h"
#include "dsp/fx/QoSinDrive.h"
#include "dsp/fx/QoSrr.h"
#include "dsp/fx/QoWavefolder.h"

#include <gtest/gtest.h>

namespace
{
void runBlock (juce::dsp::ProcessorBase& p, juce::AudioBuffer<float>& b)
{
    juce::dsp::AudioBlock<float> block (b);
    p.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

TEST (QoClip, curvesGiveTheirValues)
{
    struct Case
    {
        void (*curve) (float*, int);
        float input, expected;
    };
    const Case cases[] = {
        { QoClip::processSoftClip, 1.0f, 0.7071068f },
        { QoClip::processSoftClip, 1.0e30f, 1.0f }, // no inf / inf
        { QoClip::processCubicClip, 1.0f, 0.6666667f },
        { QoClip::processCubicClip, 2.0f, 0.6666667f },
        { QoClip::processCubicClip, -5.0f, -0.6666667f },
        { QoClip::processSinClip, 1.0f, 0.9f },
        { QoClip::processSinClip, 3.0f, -0.0849014f },
        { QoClip::processSinClip, -3.0f, 0.0849014f },
    };
    for (const auto& c : cases)
    {
        auto x = c.input;
        c.curve (&x, 1);
        EXPECT_NEAR (x, c.expected, 1.0e-5f) << c.input;
    }
}

TEST (QoClip, hardCurveIsTheAntiderivativeDifferenceOfItsOwnOutput)
{
    float samples[] = { 3.0f, 3.0f, 3.0f, 3.0f, 3.0f };
    float state = 0.0f;
    QoClip::processHardClip (samples, state, 5);
    const float expected[] = { 0.833333f, 0.99359f, 0.99999f, 1.0f, 1.0f };
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (samples[i], expected[i], 1.0e-5f) << i;

    // Input equal to the state: the plain clamp. A full-scale run never overshoots 1.
    float same[] = { 1.5f };
    float s = 1.5f;
    QoClip::processHardClip (same, s, 1);
    EXPECT_EQ (same[0], 1.0f);

    // Two close samples near full scale: in float the difference of the antiderivatives
    // cancels to a few ulps and the quotient lands far from their mean.
    float close[] = { 0.9999995f };
    float nearOne = 0.999999f;
    QoClip::processHardClip (close, nearOne, 1);
    EXPECT_NEAR (close[0], 0.99999925f, 1.0e-6f);

    std::vector<float> loud (4096);
    juce::Random random (2);
    for (auto& v : loud)
        v = 0.999f + 0.002f * random.nextFloat();
    float st = 0.0f;
    QoClip::processHardClip (loud.data(), st, (int) loud.size());
    for (auto v : loud)
        ASSERT_LE (std::abs (v), 1.0f);
}

TEST (QoClip, reportsTheOversamplerLatencyAndModeSevenOnlyFilters)
{
    QoClip clip;
    clip.prepare ({ 48000.0, 256, 2 });
    EXPECT_GT (clip.getLatencySamples(), 0);

    clip.setMode (7);
    juce::AudioBuffer<float> b (2, 256);
    for (int i = 0; i < 256; ++i)
        b.setSample (0, i, 4.0f * std::sin (0.01f * (float) i)), b.setSample (1, i, 0.0f);
    runBlock (clip, b);
    EXPECT_GT (b.getMagnitude (0, 0, 256), 3.0f); // unshaped
}

TEST (QoWavefolder, foldGainAndCurve)
{
    QoWavefolder folder;
    struct Amount { float amount, gain; };
    for (auto c : { Amount { 1.0f, 1.02f }, Amount { 0.0f, 0.025f }, Amount { 0.5f, 0.429096f }, Amount { 7.0f, 1.02f }, Amount { -3.0f, 0.025f } })
    {
        folder.setFoldVal (c.amount);
        EXPECT_NEAR (folder.getFoldGainTarget(), c.gain, 2.0e-4f) << c.amount;
    }

    struct Case { float gain, input, output; };
    const Case cases[] = {
        { 1.02f, 0.01f, 0.510472f }, { 1.02f, 0.25f, 0.722348f }, { 1.02f, 0.5f, 0.002938f },
        { 1.02f, 1.0f, 0.646069f }, { 1.02f, -1.0f, -0.646069f },
        { 0.025f, 0.25f, 0.340056f }, { 0.025f, 0.5f, 0.595386f }, { 0.025f, 1.0f, 0.899971f },
        { 0.3f, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (QoWavefolder::fold (c.input, c.gain), c.output, 2.0e-5f) << c.gain << " " << c.input;

    // Far beyond full scale the parabolas would square their way to infinity; bounded here.
    EXPECT_LE (std::abs (QoWavefolder::fold (1.0e6f, 1.02f)), 1.0f);
}

TEST (QoOdDist, curvesGiveTheirValues)
{
    EXPECT_NEAR (QoOdDist::overdriveCurve (0.5f, 0.0f), 0.500062f, 1.0e-5f);
    EXPECT_NEAR (QoOdDist::overdriveCurve (1.0f, 1.0f), 0.809017f, 1.0e-5f);
    EXPECT_NEAR (QoOdDist::overdriveCurve (-1.0f, 1.0f), -0.809017f, 1.0e-5f);
    EXPECT_NEAR (QoOdDist::distortionCurve (0.1f, 0.5f, 0.0f), 0.7f, 1.0e-6f);
    EXPECT_EQ (QoOdDist::saturationCurve (0.7f, 0.0f), 0.7f);
    EXPECT_EQ (QoOdDist::saturationCurve (1.5f, 0.0f), 1.0f);
    EXPECT_NEAR (QoOdDist::saturationCurve (0.5f, 1.0f), 0.4f, 1.0e-6f);
    EXPECT_EQ (QoOdDist::saturationCurve (-3.0f, 1.0f), -0.5f);
}

TEST (QoOdDist, negativeDriveIsHeldAtZero)
{
    // A drive below 0 would turn the overdrive into an inverting gain of about 100.
    QoOdDist drive;
    drive.setDrive (-0.5f);
    drive.prepare ({ 48000.0, 512, 2 });
    juce::AudioBuffer<float> b (2, 512);
    for (int i = 0; i < 512; ++i)
        for (int c = 0; c < 2; ++c)
            b.setSample (c, i, 0.1f * std::sin (0.05f * (float) i));
    runBlock (drive, b);
    EXPECT_LT (b.getMagnitude (0, 0, 512), 0.11f);
}

TEST (QoSinDrive, tanhOfTheDrivenInputAndMuteBelowMinus100dB)
{
    EXPECT_NEAR (QoSinDrive::shape (1.0f, 0.0f), 0.761594f, 1.0e-6f);
    EXPECT_NEAR (QoSinDrive::shape (0.5f, 1.0f), 0.963353f, 1.0e-6f);
    EXPECT_EQ (QoSinDrive::shape (0.5f, -8.4f), 0.0f);

    // The ramp after prepare at 44.1 kHz takes 17 samples, shared by the channels in turn.
    QoSinDrive drive;
    drive.prepare ({ 44100.0, 64, 2 });
    drive.setDrive (1.0f);
    juce::AudioBuffer<float> b (2, 8);
    b.clear();
    runBlock (drive, b); // 16 steps
    EXPECT_TRUE (drive.isSmoothing());
    juce::AudioBuffer<float> one (1, 1);
    one.clear();
    runBlock (drive, one);
    EXPECT_FALSE (drive.isSmoothing());
}

TEST (QoBitCrusher, tablesQuantisersAndQuality)
{
    QoBitCrusher crusher;
    EXPECT_NEAR (crusher.levelsAt (0.0f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (crusher.levelsAt (1.0f), 32768.0f, 1.0e-2f);
    EXPECT_NEAR (crusher.stepAt (0.0f), 0.5f, 1.0e-7f);
    EXPECT_NEAR (crusher.stepAt (1.0f), 0.0000152588f, 1.0e-10f);

    EXPECT_EQ (QoBitCrusher::processNormalQuantize (0.004f, 0.125f, 8.0f), 0.0f);
    EXPECT_EQ (QoBitCrusher::processNormalQuantize (0.3f, 0.125f, 8.0f), 0.25f);

    const float expected[] = { 0.25f, 0.375f, 0.25f, 0.375f, 0.25f, 0.25f, 0.375f };
    float sum = 0.0f;
    for (auto e : expected)
    {
        const auto y = crusher.processDeltaSigma (0.3f, 0.0f, 8.0f, 0.125f, 0);
        EXPECT_EQ (y, e);
        sum += y;
    }
    EXPECT_NEAR (sum / 7.0f, 0.3f, 0.02f);

    struct Case { int mode; float quality, gain; };
    for (auto c : { Case { 0, 1.0f, 1.0f }, Case { 2, 1.0f, 1.0f }, Case { 0, 0.0f, 0.33f }, Case { 1, 0.0f, 0.33f }, Case { 2, 0.0f, 0.85f } })
    {
        crusher.setQuantizeMode (c.mode);
        crusher.setQualityFactor (c.quality);
        EXPECT_NEAR (crusher.getQualityGainTarget(), c.gain, 1.0e-5f) << c.mode;
        EXPECT_NEAR (crusher.getInverseGainTarget(), 1.0f / c.gain, 1.0e-4f) << c.mode;
    }
}

TEST (QoBitCrusher, nearestModeQuantisesToTheStepOfTheBitFactor)
{
    for (auto [bitFactor, step] : { std::pair { 0.0f, 0.5f }, std::pair { 1.0f, 1.0f / 65536.0f } })
    {
        QoBitCrusher crusher;
        crusher.setQuantizeMode (QoBitCrusher::nearest);
        crusher.setBitFactor (bitFactor);
        crusher.prepare ({ 44100.0, 128, 1 });
        juce::AudioBuffer<float> b (1, 128);
        for (int i = 0; i < 128; ++i)
            b.setSample (0, i, 0.9f * std::sin (0.1f * (float) i));
        runBlock (crusher, b);
        for (int i = 0; i < 128; ++i)
        {
            const auto q = b.getSample (0, i) / step;
            ASSERT_NEAR (q, std::round (q), 1.0e-3f) << bitFactor;
        }
    }
}

TEST (QoBitCrusher, ditherRunsOnAcrossBlocksWhateverTheirSize)
{
    // At 16 bits the first-order loop rounds on the dither, so a dither that restarted each
    // block would make the output depend on the host's block size. The input stays loud
    // enough that the loop's quiet-output leak, which acts per block, never comes in.
    const auto crushed = [] (int blockSize)
    {
        QoBitCrusher crusher;
        crusher.setBitFactor (1.0f);
        crusher.prepare ({ 48000.0, 512, 1 });
        juce::AudioBuffer<float> b (1, 2048);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, 0.3f + 0.1f * std::sin (0.05f * (float) i));
        fxtest::run (crusher, b, blockSize);
        return b;
    };
    const auto small = crushed (64), large = crushed (512);
    for (int i = 0; i < small.getNumSamples(); ++i)
        ASSERT_EQ (small.getSample (0, i), large.getSample (0, i)) << "sample " << i;
}

TEST (QoSrr, ratesOutsideTheRangeAreHeldInside)
{
    // A rate above 44100 must capture every sample for good, one below 100 hold like 100;
    // left unbounded, the hold counter runs away and overflows within the second.
    struct Case { int hz; int lowestChanges, highestChanges; };
    for (const auto c : { Case { 100000, 47999, 47999 }, Case { -100000, 100, 109 }, Case { 0, 100, 109 } })
    {
        QoSrr srr;
        srr.setRate (c.hz);
        srr.prepare ({ 48000.0, 512, 1 });
        juce::AudioBuffer<float> b (1, 48000);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, (float) i);
        fxtest::run (srr, b, 512);
        int changes = 0;
        for (int i = 1; i < b.getNumSamples(); ++i)
            changes += b.getSample (0, i) != b.getSample (0, i - 1);
        EXPECT_GE (changes, c.lowestChanges) << c.hz;
        EXPECT_LE (changes, c.highestChanges) << c.hz;
    }
}

TEST (QoSrr, rateMappingAndHolding)
{
    QoSrr srr;
    struct Case { float factor; int rate; };
    for (auto c : { Case { 0.0f, 100 }, Case { 0.5f, 8140 }, Case { 1.0f, 44054 } })
    {
        srr.setSrFactor (c.factor);
        EXPECT_EQ (srr.getTargetRate (0), c.rate) << c.factor;
        EXPECT_EQ (srr.getTargetRate (1), c.rate) << c.factor;
    }

    // 100 Hz captures one sample in 441 (the first capture, at a counter of 0, holds 440).
    srr.setSrFactor (0.0f);
    srr.prepare ({ 44100.0, 1024, 1 });
    juce::AudioBuffer<float> b (1, 1024);
    for (int i = 0; i < 1024; ++i)
        b.setSample (0, i, (float) i);
    runBlock (srr, b);
    int changes = 0;
    for (int i = 1; i < 1024; ++i)
        changes += b.getSample (0, i) != b.getSample (0, i - 1);
    EXPECT_EQ (changes, 2);
    EXPECT_EQ (b.getSample (0, 439), 0.0f);
    EXPECT_EQ (b.getSample (0, 440), 440.0f);
    EXPECT_EQ (b.getSample (0, 881), 881.0f);

    // Exactly 44100 passes both channels and holds each one's own last input.
    QoSrr pass;
    pass.setRate (44100);
    pass.prepare ({ 44100.0, 16, 2 });
    juce::AudioBuffer<float> s (2, 16);
    for (int i = 0; i < 16; ++i)
        s.setSample (0, i, (float) i), s.setSample (1, i, -(float) i);
    runBlock (pass, s);
    EXPECT_EQ (s.getSample (1, 7), -7.0f);
    EXPECT_EQ (pass.getHeldSample (0), 15.0f);
    EXPECT_EQ (pass.getHeldSample (1), -15.0f);
}

TEST (QoPulseMod, pulsesRepeatEverySixWidthsPlusTheDelay)
{
    // Each train climbs six gain steps of e^1.41 and starts again: on a quiet 5 kHz sine only
    // the top step stands out, once a train. The phase steps per sample of the twice
    // oversampled signal, so a train lasts (6 R + S) / 2 milliseconds.
    struct Case { float width, delay; };
    for (const auto c : { Case { 69.0f / 127.0f, 1.0f }, Case { 0.4f, 0.6f } })
    {
        QoPulseMod pulse;
        pulse.setAmp (1.0f);
        pulse.setPulseWidth (c.width);
        pulse.setDelay (c.delay);
        pulse.prepare ({ 48000.0, 256, 1 });
        juce::AudioBuffer<float> b (1, 48000);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, 0.01f * std::sin (juce::MathConstants<float>::twoPi * 5000.0f * (float) i / 48000.0f));
        fxtest::run (pulse, b);

        int pulses = 0, sinceLoud = 1000;
        for (int i = 0; i < b.getNumSamples(); ++i)
        {
            const auto loud = std::abs (b.getSample (0, i)) > 0.02f;
            pulses += loud && sinceLoud > 100;
            sinceLoud = loud ? 0 : sinceLoud + 1;
        }
        const auto expected = 2000.0f / (6.0f * pulse.periodMs (c.width) + pulse.periodMs (c.delay));
        EXPECT_NEAR ((float) pulses, expected, 2.0f) << "width " << c.width << ", delay " << c.delay;
    }
}

TEST (QoPulseMod, periodTableAndSilenceAtZeroAmp)
{
    QoPulseMod pulse;
    EXPECT_NEAR (pulse.periodMs (0.0f), 122.31f, 0.05f);
    EXPECT_NEAR (pulse.periodMs (69.0f / 127.0f), 2.2727273f, 0.01f);
    EXPECT_NEAR (pulse.periodMs (1.0f), 0.0797f, 0.001f);

    pulse.prepare ({ 48000.0, 256, 2 });
    EXPECT_GT (pulse.getLatencySamples(), 0);
    juce::AudioBuffer<float> b (2, 256);
    for (int i = 0; i < 256; ++i)
        b.setSample (0, i, 0.5f), b.setSample (1, i, -0.5f);
    runBlock (pulse, b);
    EXPECT_EQ (b.getMagnitude (0, 256), 0.0f);

    pulse.reset();
    EXPECT_EQ (pulse.getPulsePhase(), 0.0f);
}
