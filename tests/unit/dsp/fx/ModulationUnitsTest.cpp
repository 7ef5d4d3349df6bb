#include "unit/support/FxTestSignals.h"
#include "dsp/fx/QoBbpFlanger.h"
#include "dsp/fx/QoEnsChorus.h"
#include "dsp/fx/QoRingMod.h"
#include "dsp/fx/QoSmpTremolo.h"
#include "dsp/fx/QoTrePan.h"

#include <gtest/gtest.h>

namespace
{
juce::AudioBuffer<float> constant (int channels, int n, float value = 1.0f)
{
    juce::AudioBuffer<float> b (channels, n);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, n);
    return b;
}
} // namespace

TEST (EnsembleChorus, rateControlScalesAllFourLfosAndStartsFromTheBaseRates)
{
    QoEnsChorus chorus;
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (chorus.getLfoRate (k), QoEnsChorus::baseRates[k]) << "before any setRate";

    struct Case { float x; float factor; };
    for (const auto c : { Case { 0.0f, 0.75f }, Case { 0.5f, 1.0f }, Case { 1.0f, 1.25f } })
    {
        chorus.setRate (c.x);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_NEAR (chorus.getLfoRate (k), c.factor * QoEnsChorus::baseRates[k], 1.0e-6f) << c.x << " lfo " << k;
    }
}

TEST (EnsembleChorus, atRestBothPathsSitAtTheCentrePlusFiveMilliseconds)
{
    QoEnsChorus chorus;
    chorus.setCentreDelay (4.0f);
    chorus.setRate (0.0f);
    chorus.setDepth (0.0f);
    chorus.setMix (1.0f);
    chorus.prepare ({ 48000.0, 256, 1 });
    auto b = fxtest::impulse (1, 1024);
    fxtest::run (chorus, b);
    EXPECT_NEAR (fxtest::peakIndex (b, 0), 9 * 48, 2);
}

TEST (TremoloPan, stereoOffsetHalfACycleMovesTheSidesInOpposition)
{
    QoTrePan trePan;
    trePan.setRate (10.0f, false);
    trePan.setDepth (1.0f);
    trePan.setStereoOffset (0.5f);
    trePan.prepare ({ 48000.0, 256, 2 });
    auto b = constant (2, 4800);
    fxtest::run (trePan, b);
    // Sine LFO (w + 1) / 2 on the left, its opposite on the right: they sum to 1 once the
    // phasor's 10 ms offset glide (479 samples) is over.
    for (int i = 480; i < 4800; i += 97)
        EXPECT_NEAR (b.getSample (0, i) + b.getSample (1, i), 1.0f, 2.0e-3f) << i;
}

TEST (TremoloPan, shapeTurnsTheSineIntoANearSquare)
{
    QoTrePan trePan;
    trePan.setRate (10.0f, false);
    trePan.setDepth (1.0f);
    trePan.setShape (1.0f);
    trePan.prepare ({ 48000.0, 256, 1 });
    auto b = constant (1, 4800);
    fxtest::run (trePan, b);
    int extremes = 0;
    for (int i = 0; i < 4800; ++i)
        if (b.getSample (0, i) < 0.05f || b.getSample (0, i) > 0.95f)
            ++extremes;
    EXPECT_GT (extremes, 4800 * 3 / 4);
}

TEST (SimpleTremolo, depthMovesOneRampStepPerCallAndEveryChannelSharesTheLfo)
{
    QoSmpTremolo tremolo;
    tremolo.setRate (-5.0f, false); // runs at 5 Hz
    tremolo.prepare ({ 44100.0, 256, 2 });
    auto b = constant (2, 8820);
    fxtest::run (tremolo, b);
    // Fully wet before any setDepth: the input times the LFO, 1 at phase 0, 0 half a cycle later.
    EXPECT_NEAR (b.getSample (0, 0), 1.0f, 1.0e-3f);
    EXPECT_NEAR (b.getSample (0, 4410), 0.0f, 5.0e-3f);
    for (int i = 0; i < 8820; i += 101)
        ASSERT_EQ (b.getSample (0, i), b.getSample (1, i));

    // One call moves the wet proportion one step of 220 from the depth's start of 0.1 toward 0.
    tremolo.setDepth (0.0f);
    tremolo.reset();
    auto held = constant (1, 1);
    fxtest::run (tremolo, held);
    const auto wetProportion = 0.1f * 219.0f / 220.0f;
    EXPECT_NEAR (held.getSample (0, 0), std::sqrt (wetProportion) + std::sqrt (1.0f - wetProportion), 1.0e-3f);
}

TEST (BandPassFlanger, setterMappings)
{
    QoBbpFlanger flanger;
    struct Case { std::function<void()> set; std::function<float()> get; float expected; const char* what; };
    const Case cases[] {
        { [&] { flanger.setGain (0.5f); }, [&] { return flanger.getGainLinear(); }, 1.0f, "gain 0 dB" },
        { [&] { flanger.setGain (0.0f); }, [&] { return flanger.getGainLinear(); }, 0.2512f, "gain -12 dB" },
        { [&] { flanger.setFeedback (0.0f); }, [&] { return flanger.getFeedback(); }, 0.2f, "feedback floor" },
        { [&] { flanger.setDepth (0.0f); }, [&] { return flanger.getDepth(); }, 0.05f, "depth floor" },
    };
    for (const auto& c : cases)
    {
        c.set();
        EXPECT_NEAR (c.get(), c.expected, 1.0e-3f) << c.what;
    }
}

TEST (RingModulator, curvesAndCarrierWaves)
{
    EXPECT_FLOAT_EQ (QoRingMod::softLimit (3.0f), 1.0f);
    EXPECT_EQ (QoRingMod::diode (0.6f), 0.0f) << "closed below 0.667";
    EXPECT_NEAR (QoRingMod::diode (-1.0f), -0.04324766f * 4.0f * 0.333f * 0.333f, 1.0e-5f);

    struct Case { int wave; float phase; float value; };
    for (const auto c : { Case { QoRingMod::saw, 0.0f, -1.0f }, Case { QoRingMod::saw, 0.5f, 0.0f },
                          Case { QoRingMod::square, 0.5f, 1.0f }, Case { QoRingMod::sine, 0.75f, 1.0f } })
        EXPECT_NEAR (QoRingMod::carrier (c.wave, c.phase), c.value, 1.0e-5f) << c.wave << " at " << c.phase;
}

TEST (RingModulator, silenceStaysSilentAndASineIsModulated)
{
    QoRingMod ring;
    ring.prepare ({ 48000.0, 256, 1 });
    auto silent = fxtest::impulse (1, 1024, 5);
    fxtest::run (ring, silent);
    EXPECT_EQ (silent.getMagnitude (0, 1024), 0.0f) << "no carrier leaks through";

    juce::AudioBuffer<float> sine (1, 4800);
    for (int i = 0; i < 4800; ++i)
        sine.setSample (0, i, 0.5f * std::sin (juce::MathConstants<float>::twoPi * 1000.0f * (float) i / 48000.0f));
    fxtest::run (ring, sine);
    EXPECT_GT (sine.getMagnitude (0, 4800), 0.05f);
}
