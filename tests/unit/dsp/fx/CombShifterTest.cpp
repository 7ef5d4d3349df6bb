/*
 * Checks QoDualComb's delay, tone and gain mappings. It checks that forcing the delay times places
 * the first echo at once, and that cross mode lets a left-only input reach the right channel. It
 * then checks QoFreqShifter's shift law and the 90 degree split of the Hilbert stage. It also
 * checks sideband choice and stereo offset, and that moving the offset leaves the right channel
 * running smoothly. Sine tests measure only the second half of each run, leaving out start-up.
 */
#include "unit/support/FxTestSignals.h"
#include "dsp/fx/Hilbert.h"
#include "dsp/fx/QoDualComb.h"
#include "dsp/fx/QoFreqShifter.h"
#include "unit/support/TestSignals.h"

#include <gtest/gtest.h>

TEST (DualComb, delayRangesToneAndGainMappings)
{
    struct DelayCase { float setting; bool longRange; float seconds; };
    // A setting of 0 is 1 ms in both ranges. A setting of 1 is about 35 ms in the short range and
    // about 300 ms in the long one.
    for (const auto c : { DelayCase { 0.0f, false, 0.001f }, DelayCase { 0.0f, true, 0.001f },
                          DelayCase { 1.0f, false, 0.03496f }, DelayCase { 1.0f, true, 0.29969f } })
        EXPECT_NEAR (QoDualComb::delaySeconds (c.setting, c.longRange), c.seconds, 2.0e-5f) << c.setting << " long " << c.longRange;

    QoDualComb comb;
    struct ToneCase { float tone; float k; };
    // Tone 0 gives 0.9, tone 0.5 gives 0.5 and tone 0.995 gives 0.01.
    for (const auto c : { ToneCase { 0.0f, 0.9f }, ToneCase { 0.5f, 0.5f }, ToneCase { 0.995f, 0.01f } })
    {
        comb.setTone (c.tone);
        EXPECT_NEAR (comb.getToneTarget(), c.k, 1.0e-6f) << c.tone;
    }
    // Gains 0 and 1 give 0.2512 and 3.981, which are −12 dB and +12 dB as linear factors.
    comb.setGain (0.0f);
    EXPECT_NEAR (comb.getGainLinear(), 0.2512f, 1.0e-3f);
    comb.setGain (1.0f);
    EXPECT_NEAR (comb.getGainLinear(), 3.981f, 1.0e-3f);
}

TEST (DualComb, forcedDelayPlacesTheFirstEchoWithoutAGlide)
{
    // The input enters comb A one sample after it arrives (as the next sample's feed), so
    // the first echo leaves 1 + 48 samples later; a glide from 0 would bring it far earlier.
    QoDualComb comb;
    comb.setMix (1.0f);
    comb.setTone (0.5f);
    comb.setFb (0.0f, false);
    comb.prepare ({ 48000.0, 256, 1 });
    comb.forceToSetDelayTime (0.0f, false, 0.0f, false); // 1 ms = 48 samples each
    auto b = fxtest::impulse (1, 256);
    fxtest::run (comb, b);
    // The span of samples 1 to 48 must stay silent, and sample 49 must carry the echo.
    EXPECT_LT (b.getMagnitude (0, 1, 48), 1.0e-6f);
    EXPECT_GT (std::abs (b.getSample (0, 49)), 0.05f);
}

TEST (DualComb, crossModeFeedsEachCombFromTheOtherChannel)
{
    // An impulse on the left only: the right channel hears it only when the combs cross.
    for (const auto cross : { false, true })
    {
        QoDualComb comb;
        comb.setMix (1.0f);
        comb.setTone (0.5f);
        comb.setFb (0.5f, cross);
        comb.prepare ({ 48000.0, 256, 2 });
        comb.forceToSetDelayTime (0.2f, false, 0.3f, false);
        auto b = fxtest::impulse (2, 4800, 0);
        fxtest::run (comb, b);
        if (cross)
            EXPECT_GT (b.getMagnitude (1, 0, 4800), 0.05f);
        else
            EXPECT_EQ (b.getMagnitude (1, 0, 4800), 0.0f);
        EXPECT_GT (b.getMagnitude (0, 0, 4800), 0.05f) << "cross " << cross;
    }
}

TEST (FrequencyShifter, shiftFrequencyLaw)
{
    struct Case { float coarse, fine, hz; };
    // Coarse and fine both at 0.5 give no shift. Fine alone spans −100 to +100 Hz, and coarse
    // alone about ±1000 Hz. Fine at 0.504 still gives 0 within the 0.5 Hz tolerance, while coarse
    // at 0.5001 already gives 1 Hz.
    const Case cases[] { { 0.5f, 0.5f, 0.0f }, { 0.5001f, 0.5f, 1.0f }, { 0.5f, 1.0f, 100.0f }, { 0.5f, 0.0f, -100.0f },
                         { 0.5f, 0.504f, 0.0f }, { 1.0f, 0.5f, 1000.1f }, { 0.0f, 0.5f, -1000.1f } };
    for (const auto& c : cases)
        EXPECT_NEAR (QoFreqShifter::shiftHz (c.coarse, c.fine), c.hz, 0.5f) << c.coarse << ", " << c.fine;
}

TEST (FrequencyShifter, hilbertPathsAreNinetyDegreesApartAtOneKilohertz)
{
    constexpr double rate = 44100.0;
    constexpr int n = 8192;
    Hilbert hilbert;
    hilbert.reset();
    juce::AudioBuffer<float> input (1, n), a (1, n), b (1, n);
    for (int i = 0; i < n; ++i)
        input.setSample (0, i, (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate));
    juce::dsp::AudioBlock<float> io (input), pathA (a), pathB (b);
    hilbert.processBlock (io, pathA, pathB);

    // Correlation with sin and cos over the settled half gives each path's phase.
    const auto phaseOf = [&] (const juce::AudioBuffer<float>& x)
    {
        double s = 0, c = 0;
        for (int i = n / 2; i < n; ++i)
        {
            const auto w = juce::MathConstants<double>::twoPi * 1000.0 * i / rate;
            s += x.getSample (0, i) * std::sin (w);
            c += x.getSample (0, i) * std::cos (w);
        }
        // atan2 (c, s) is 0 for a pure sine and 90 degrees for a cosine, so the difference of two
        // results is their phase difference.
        return std::atan2 (c, s);
    };
    auto lag = juce::radiansToDegrees (phaseOf (b) - phaseOf (a));
    // Adding 360 before fmod maps any difference down to −360 into 0–360, so a lag of −270 reads
    // as 90.
    lag = std::fmod (lag + 360.0, 360.0);
    EXPECT_NEAR (lag, 90.0, 1.0);
}

TEST (FrequencyShifter, sidebandsAndStereoOffsetMoveASine)
{
    // +100 Hz on a 1 kHz sine; the right channel shifts by 0.7 to 1.3 times the left.
    constexpr double rate = 48000.0;
    struct Case { float mix, offset; int channel; double heard, gone; };
    // setFreqFactor (0.5, 1.0) is a +100 Hz shift under the law above. Mix 0 keeps the upper
    // sideband (1100 heard, 900 gone), and mix 1 keeps the lower. The right channel's shift is 1.3
    // × 100 = 130 Hz at offset 1 and 0.7 × 100 = 70 Hz at offset 0. At mix 1 and offset 1 the
    // right channel therefore sits at 870 Hz.
    const Case cases[] { { 0.0f, 0.5f, 0, 1100.0, 900.0 }, { 1.0f, 0.5f, 0, 900.0, 1100.0 },
                         { 0.0f, 1.0f, 1, 1130.0, 1100.0 }, { 0.0f, 0.0f, 1, 1070.0, 1100.0 },
                         { 1.0f, 1.0f, 1, 870.0, 900.0 } };
    for (const auto& c : cases)
    {
        QoFreqShifter shifter;
        shifter.prepare ({ rate, 256, 2 });
        shifter.setFreqFactor (0.5f, 1.0f);
        shifter.setSbUpDownMixVal (c.mix);
        shifter.setStereoOffset (c.offset);
        juce::AudioBuffer<float> b (2, 16384);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample (ch, i, TestSignals::sine (1000.0, rate, i));
        fxtest::run (shifter, b);

        // Measures samples 8192 to 16384, after start-up.
        const auto amplitudeAt = [&] (double hz) { return TestSignals::amplitudeAt (b, c.channel, hz, rate, 8192, 16384); };
        EXPECT_GT (amplitudeAt (c.heard), 0.9) << "mix " << c.mix << " offset " << c.offset << " at " << c.heard;
        EXPECT_LT (amplitudeAt (c.gone), 0.05) << "mix " << c.mix << " offset " << c.offset << " at " << c.gone;
    }
}

TEST (FrequencyShifter, rightChannelGoesOnSmoothlyWhenTheOffsetLeavesTheMiddle)
{
    // At offset 0.5 the right oscillator is a copy of the left; leaving 0.5 must not restart it.
    constexpr double rate = 48000.0;
    QoFreqShifter shifter;
    shifter.prepare ({ rate, 8192, 2 });
    shifter.setFreqFactor (0.5f, 1.0f);
    shifter.setSbUpDownMixVal (0.0f);
    juce::AudioBuffer<float> b (2, 8192);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (ch, i, TestSignals::sine (1000.0, rate, i, 0.5f));
    juce::dsp::AudioBlock<float> all (b);
    // The offset changes between two process calls, at sample 4001.
    auto first = all.getSubBlock (0, 4001), second = all.getSubBlock (4001, 8192 - 4001);
    shifter.process (juce::dsp::ProcessContextReplacing<float> (first));
    shifter.setStereoOffset (0.5001f);
    shifter.process (juce::dsp::ProcessContextReplacing<float> (second));

    const auto largestStep = [&] (int ch)
    {
        float step = 0.0f;
        // Steps are taken from sample 1024 on. A restarted oscillator would show up as a jump well
        // above the left channel's largest sample-to-sample step.
        for (int i = 1024; i < b.getNumSamples(); ++i)
            step = juce::jmax (step, std::abs (b.getSample (ch, i) - b.getSample (ch, i - 1)));
        return step;
    };
    EXPECT_LT (largestStep (1), 1.1f * largestStep (0));
}
