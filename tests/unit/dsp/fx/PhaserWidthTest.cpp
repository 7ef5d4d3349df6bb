/*
 * Checks two phaser designs and a stereo width stage by running short impulse or constant buffers
 * through fxtest::run and reading back samples or the exposed cutoff. The phaser cases pin the
 * resting cutoff, the stage clamp, the zero-stage feedback path and sweep continuity across block
 * splits. The width cases pin the output for three settings and how long a width change takes to
 * settle. Each processor is configured before prepare, except in the glide case, where the width
 * is set after prepare.
 */
#include "unit/support/FxTestSignals.h"
#include "dsp/fx/QoPhaser.h"
#include "dsp/fx/QoStereoWidth.h"

#include <gtest/gtest.h>

TEST (Phaser, restingCutoffsOfBothDesigns)
{
    struct Case { const char* name; std::function<float (double rate, float centre)> cutoff; double rate; float centre; float expected; };
    // With depth 0 the sweep never moves, so after one processed block the reported cutoff is the
    // centre's resting value. QoPhaser is read at index 1 and QoPhaserX at index 0.
    const auto swept = [] (double rate, float centre)
    {
        QoPhaser p;
        p.setDepth (0.0f);
        p.setCentreFrequency (centre);
        p.prepare ({ rate, 64, 2 });
        auto b = fxtest::impulse (2, 64);
        fxtest::run (p, b);
        return p.getSweptCutoff (1);
    };
    const auto fixedPair = [] (double rate, float centre)
    {
        QoPhaserX p;
        p.setDepth (0.0f);
        p.setCentreFrequency (centre);
        p.prepare ({ rate, 64, 2 });
        auto b = fxtest::impulse (2, 64);
        fxtest::run (p, b);
        return p.getSweptCutoff (0);
    };
    // 1095.4 Hz is the geometric mean of the 100 Hz bottom and the 12000 Hz top, sqrt(100 ×
    // 12000). At a 16000 Hz rate the top reads 7840, which is 0.49 × 16000 and below the 8000 Hz
    // Nyquist limit. The tolerance is 0.1 % of each expected value.
    const Case cases[] {
        { "swept, middle", swept, 48000.0, 0.5f, 1095.4f },
        { "swept, bottom", swept, 48000.0, 0.0f, 100.0f },
        { "swept, top", swept, 44100.0, 1.0f, 12000.0f },
        { "swept, top at 16 kHz", swept, 16000.0, 1.0f, 7840.0f },
        { "fixed pair, middle", fixedPair, 48000.0, 0.5f, 2192.7f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (c.cutoff (c.rate, c.centre), c.expected, c.expected * 1.0e-3f) << c.name;
}

TEST (Phaser, stageCountClampsAndZeroStagesPassTheFeedbackLoopOnly)
{
    QoPhaser phaser;
    // A request for 40 stages is held at 12. Stage 0 leaves only the feedback path, and mix 1
    // makes the output that path alone.
    phaser.setStage (40);
    EXPECT_EQ (phaser.getStageCount(), 12);
    phaser.setStage (0);
    phaser.setMix (1.0f);
    phaser.prepare ({ 48000.0, 64, 1 });

    // y = x - tanh(0.4 y[n-1]): an impulse gives 1, then -tanh(0.4), ...
    auto b = fxtest::impulse (1, 4);
    fxtest::run (phaser, b);
    EXPECT_NEAR (b.getSample (0, 0), 1.0f, 1.0e-6f);
    EXPECT_NEAR (b.getSample (0, 1), -std::tanh (0.4f), 1.0e-6f);
}

TEST (Phaser, controlPointsCarryOverBlockBoundaries)
{
    // Blocks of 3 and 5 samples sweep exactly as one block of 8.
    QoPhaser split, whole;
    // Both instances get identical settings and the same prepare, so the two outputs can differ
    // only through how the 8 samples are split into blocks. The comparison is exact, with no
    // tolerance.
    for (auto* p : { &split, &whole })
    {
        p->setRate (2000.0f);
        p->setDepth (1.0f);
        p->setMix (1.0f);
        p->prepare ({ 48000.0, 64, 1 });
    }
    juce::AudioBuffer<float> a (1, 8), b (1, 8);
    for (int i = 0; i < 8; ++i)
        a.setSample (0, i, std::sin ((float) i));
    b.makeCopyOf (a);
    fxtest::run (split, a, 3);
    fxtest::run (whole, b, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}

TEST (StereoWidth, widthSettingsOnALeftOnlySignal)
{
    struct Case { float setting; float left; float right; };
    // Setting 0.5 leaves the input as it is. Setting 0 gives both channels the average, 0.5.
    // Setting 1 keeps left at 1 and pushes right to -1/3.
    for (const auto c : { Case { 0.5f, 1.0f, 0.0f }, Case { 0.0f, 0.5f, 0.5f }, Case { 1.0f, 1.0f, -1.0f / 3.0f } })
    {
        QoStereoWidth width;
        width.setWidth (c.setting);
        width.prepare ({ 48000.0, 64, 2 });
        // The impulse sits on channel 0 only, so the input is left 1, right 0.
        auto b = fxtest::impulse (2, 8, 0);
        fxtest::run (width, b);
        EXPECT_NEAR (b.getSample (0, 0), c.left, 1.0e-6f) << c.setting;
        EXPECT_NEAR (b.getSample (1, 0), c.right, 1.0e-6f) << c.setting;
    }
}

TEST (StereoWidth, glidesOneStepPerSixtyFourSamplesOverFortyFourSteps)
{
    QoStereoWidth width;
    // The width is set after prepare, so the change glides instead of applying at once. With L = 1
    // and R = -1 the input is pure side signal, so fully mono output is exactly 0 and any
    // remaining width shows as a non-zero sample.
    width.prepare ({ 96000.0, 4096, 2 });
    width.setWidth (0.0f);
    juce::AudioBuffer<float> b (2, 64 * 44);
    for (int i = 0; i < b.getNumSamples(); ++i)
    {
        b.setSample (0, i, 1.0f);
        b.setSample (1, i, -1.0f);
    }
    fxtest::run (width, b, 4096);
    // 64 × 43 − 1 = 2751 is the last sample of step 43 and must still be non-zero. Sample 2752
    // starts step 44 and must be silent.
    EXPECT_GT (std::abs (b.getSample (0, 64 * 43 - 1)), 1.0e-3f) << "still gliding after 43 steps";
    EXPECT_NEAR (b.getSample (0, 64 * 43), 0.0f, 1.0e-6f) << "mono after 44 steps";
}
