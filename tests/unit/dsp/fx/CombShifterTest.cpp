#include "unit/support/FxTestSignals.h"
#include "dsp/fx/Hilbert.h"
#include "dsp/fx/QoDualComb.h"
#include "dsp/fx/QoFreqShifter.h"
#include "unit/support/TestSignals.h"

#include <gtest/gtest.h>

TEST (DualComb, delayRangesToneAndGainMappings)
{
    struct DelayCase { float setting; bool longRange; float seconds; };
    for (const auto c : { DelayCase { 0.0f, false, 0.001f }, DelayCase { 0.0f, true, 0.001f },
                          DelayCase { 1.0f, false, 0.03496f }, DelayCase { 1.0f, true, 0.29969f } })
        EXPECT_NEAR (QoDualComb::delaySeconds (c.setting, c.longRange), c.seconds, 2.0e-5f) << c.setting << " long " << c.longRange;

    QoDualComb comb;
    struct ToneCase { float tone; float k; };
    for (const auto c : { ToneCase { 0.0f, 0.9f }, ToneCase { 0.5f, 0.5f }, ToneCase { 0.995f, 0.01f } })
    {
        comb.setTone (c.tone);
        EXPECT_NEAR (comb.getToneTarget(), c.k, 1.0e-6f) << c.tone;
    }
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
    EXPECT_LT (b.getMagnitude (0, 1, 48), 1.0e-6f);
    EXPECT_GT (std::abs (b.getSample (0, 49)), 0.05f);
}

TEST (FrequencyShifter, shiftFrequencyLaw)
{
    struct Case { float coarse, fine, hz; };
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
        return std::atan2 (c, s);
    };
    auto lag = juce::radiansToDegrees (phaseOf (b) - phaseOf (a));
    lag = std::fmod (lag + 360.0, 360.0);
    EXPECT_NEAR (lag, 90.0, 1.0);
}

TEST (FrequencyShifter, upperSidebandMovesASineUp)
{
    constexpr double rate = 48000.0;
    QoFreqShifter shifter;
    shifter.prepare ({ rate, 256, 1 });
    shifter.setFreqFactor (0.5f, 1.0f); // +100 Hz
    shifter.setSbUpDownMixVal (0.0f);
    juce::AudioBuffer<float> b (1, 16384);
    for (int i = 0; i < b.getNumSamples(); ++i)
        b.setSample (0, i, (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / rate));
    fxtest::run (shifter, b);

    const auto amplitudeAt = [&] (double hz) { return TestSignals::amplitudeAt (b, 0, hz, rate, 8192, 16384); };
    EXPECT_GT (amplitudeAt (1100.0), 0.9);
    EXPECT_LT (amplitudeAt (900.0), 0.05);
}
