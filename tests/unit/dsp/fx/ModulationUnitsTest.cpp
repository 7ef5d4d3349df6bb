/*
 * Checks the modulation effects against values worked out from their settings: the ensemble
 * chorus's LFO rates and rest delay, the tremolo-panner's stereo opposition and squared shape, and
 * the simple tremolo's shared LFO and one-step depth ramp. It also checks the band-pass flanger's
 * setter mappings and sweep pitch, and the ring modulator's curves, carriers and sidebands. Most
 * tests set a unit, prepare it, run a test signal through fxtest::run and read samples, peaks,
 * zero crossings or spectral amplitudes from the result.
 */
#include "unit/support/FxTestSignals.h"
#include "unit/support/TestSignals.h"
#include "dsp/fx/QoBbpFlanger.h"
#include "dsp/fx/QoEnsChorus.h"
#include "dsp/fx/QoRingMod.h"
#include "dsp/fx/QoSmpTremolo.h"
#include "dsp/fx/QoTrePan.h"

#include <gtest/gtest.h>

namespace
{
// Fills every sample of every channel with one value, 1 unless given. Through a tremolo, the
// output is then the gain curve itself.
juce::AudioBuffer<float> constant (int channels, int n, float value = 1.0f)
{
    juce::AudioBuffer<float> b (channels, n);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (b.getWritePointer (c), value, n);
    return b;
}
} // namespace

// The LFO rates are read before any setRate and must equal baseRates. After setRate, the three
// cases fit a factor of 0.75 + 0.5 x, from 0.75 at 0 to 1.25 at 1, applied to all four LFOs alike.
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

// Depth and rate at 0 hold the delay still. A 4 ms centre plus 5 ms is 9 ms, which is 432 samples
// at 48 samples per ms, and the impulse peak must land within 2 samples of it.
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

// A 10 Hz LFO at full depth on a constant input of 1 makes each output sample that channel's gain.
// The offset of 0.5 puts the right channel half a cycle from the left.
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

// More than three quarters of the 4800 samples, over 3600, must lie within 0.05 of 0 or of 1. A
// plain (w + 1) / 2 sine spends only about 29 % of its time there.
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

// 8820 samples at 44.1 kHz are one cycle at 5 Hz, so sample 4410 is half a cycle. Every 101st
// sample is compared across channels to show both share one LFO.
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
    // The expected value assumes reset returns the LFO to phase 0. With a constant input of 1, wet
    // and dry are then both 1, so the single output is the sum of the two equal-power gains for
    // the stepped wet proportion.
    tremolo.reset();
    auto held = constant (1, 1);
    fxtest::run (tremolo, held);
    const auto wetProportion = 0.1f * 219.0f / 220.0f;
    EXPECT_NEAR (held.getSample (0, 0), std::sqrt (wetProportion) + std::sqrt (1.0f - wetProportion), 1.0e-3f);
}

TEST (BandPassFlanger, setterMappings)
{
    QoBbpFlanger flanger;
    // Each case pairs a setter with the getter it drives, run in order on one flanger. On the gain
    // control, 0.5 maps to 0 dB (linear 1) and 0 maps to -12 dB (linear 10^(-12/20), about
    // 0.2512).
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

TEST (BandPassFlanger, sweepDirectionShiftsThePitchAndTheWindowsHideTheJumps)
{
    // 6 ms swept twice a second: a falling delay raises a 1 kHz sine by about 1.2 %, a rising
    // one lowers it; each unit's window is 0 where its delay jumps back, so no step is heard.
    constexpr double rate = 48000.0;
    // Wave 0 must read between 1005 and 1020 Hz and wave 1 between 980 and 995 Hz, so the two
    // sweep directions cannot pass for each other.
    struct Case { int wave; double lowestHz, highestHz; };
    for (const auto c : { Case { 0, 1005.0, 1020.0 }, Case { 1, 980.0, 995.0 } })
    {
        QoBbpFlanger flanger;
        flanger.setWaveIndex (c.wave);
        flanger.setRate (2.0f);
        flanger.setDepth (1.0f);
        flanger.setMix (1.0f);
        flanger.prepare ({ rate, 512, 1 });
        juce::AudioBuffer<float> b (1, 3 * 48000);
        for (int i = 0; i < b.getNumSamples(); ++i)
            b.setSample (0, i, TestSignals::sine (1000.0, rate, i, 0.25f));
        fxtest::run (flanger, b, 512);

        // Counting starts after the first second, past start-up. Upward crossings over the
        // remaining two seconds, halved, give the frequency, and the largest sample-to-sample step
        // shows any jump.
        int upwardCrossings = 0;
        float largestStep = 0.0f;
        for (int i = 48001; i < b.getNumSamples(); ++i)
        {
            upwardCrossings += b.getSample (0, i - 1) < 0.0f && b.getSample (0, i) >= 0.0f;
            largestStep = juce::jmax (largestStep, std::abs (b.getSample (0, i) - b.getSample (0, i - 1)));
        }
        const auto hz = upwardCrossings / 2.0;
        EXPECT_GT (hz, c.lowestHz) << "wave " << c.wave;
        EXPECT_LT (hz, c.highestHz) << "wave " << c.wave;
        EXPECT_LT (largestStep, 0.15f) << "wave " << c.wave;
    }
}

TEST (RingModulator, curvesAndCarrierWaves)
{
    // A soft limit of 3 saturates at exactly 1. The diode pair gives nothing at 0.6 and conducts
    // at -1, so it passes either polarity once past its threshold.
    EXPECT_FLOAT_EQ (QoRingMod::softLimit (3.0f), 1.0f);
    EXPECT_EQ (QoRingMod::diodePair (0.6f), 0.0f) << "closed below 0.667";
    EXPECT_NEAR (QoRingMod::diodePair (-1.0f), 0.04324766f * 4.0f * 0.333f * 0.333f, 1.0e-5f) << "conducts either way";

    struct Case { int wave; float phase; float value; };
    // The carriers are read at single phases. The saw goes from -1 at phase 0 to 0 at half a
    // cycle, the square is high at half a cycle, and the sine peaks at three quarters.
    for (const auto c : { Case { QoRingMod::saw, 0.0f, -1.0f }, Case { QoRingMod::saw, 0.5f, 0.0f },
                          Case { QoRingMod::square, 0.5f, 1.0f }, Case { QoRingMod::sine, 0.75f, 1.0f } })
        EXPECT_NEAR (QoRingMod::carrier (c.wave, c.phase), c.value, 1.0e-5f) << c.wave << " at " << c.phase;
}

TEST (RingModulator, silenceStaysSilentAndASineTurnsIntoSidebands)
{
    QoRingMod ring;
    ring.prepare ({ 48000.0, 256, 1 });
    // The output must be exactly zero across all 1024 samples.
    auto silent = fxtest::impulse (1, 1024, 5);
    fxtest::run (ring, silent);
    EXPECT_EQ (silent.getMagnitude (0, 1024), 0.0f) << "no carrier leaks through";

    // 1 kHz on the 100 Hz sine carrier: the sidebands at 900 and 1100 Hz, the input itself gone.
    constexpr int length = 4800; // whole cycles of 100, 900, 1000 and 1100 Hz
    juce::AudioBuffer<float> sine (1, length);
    for (int i = 0; i < length; ++i)
        sine.setSample (0, i, TestSignals::sine (1000.0, 48000.0, i, 0.5f));
    // Reset clears what the first run left before the sine goes in. Each amplitude is then
    // measured over the whole 4800 samples.
    ring.reset();
    fxtest::run (ring, sine);
    const auto at = [&] (double hz) { return TestSignals::amplitudeAt (sine, 0, hz, 48000.0, 0, length); };
    const auto input = at (1000.0);
    for (const auto hz : { 900.0, 1100.0 })
    {
        EXPECT_GT (at (hz), 0.05f) << hz << " Hz";
        EXPECT_LT (input, at (hz) * 0.0316f) << "1 kHz at least 30 dB under the sideband at " << hz;
    }
}
