/*
 * Checks the delay-based units with impulses and short signals. It covers QoModDelay's resting
 * delay, its hold at the maximum, its ping-pong routing and its ducking, and QoMTapDelay's tap
 * spacing and feedback path. It also covers the QoDucker_Engine gain, QoReverse's backwards ring,
 * QoDelay's whole and fractional reads, DuckerEnvFollower's coefficients and QoSampleDelay's read
 * position. The fxtest::run calls use 512-sample blocks, and the timing checks set the LFO rate to
 * 0 so each echo sits at a fixed sample.
 */
#include "unit/support/FxTestSignals.h"
#include "dsp/fx/DuckerEnvFollower.h"
#include "dsp/fx/QoDelay.h"
#include "dsp/fx/QoDuckerEngine.h"
#include "dsp/fx/QoMTapDelay.h"
#include "dsp/fx/QoModDelay.h"
#include "dsp/fx/QoReverse.h"
#include "dsp/fx/QoSampleDelay.h"

#include <gtest/gtest.h>

TEST (ModDelay, impulseReturnsTheDelayTimePlusTheBaseDelayLater)
{
    // 320 ms + 6.5 ms at 48 kHz, the LFO resting at 0.
    QoModDelay delay;
    // The maximum is set before prepare and the delay time is left unchanged. 326.5 ms at 48 kHz
    // is 15672 samples.
    delay.setMaxDelayTimeSamp (48000);
    delay.setRate (0.0f);
    delay.setMix (1.0f);
    delay.prepare ({ 48000.0, 512, 2 });
    auto buffer = fxtest::impulse (2, 16384);
    fxtest::run (delay, buffer, 512);
    EXPECT_EQ (fxtest::peakIndex (buffer, 0), 15672);
    EXPECT_EQ (fxtest::peakIndex (buffer, 1), 15672);
}

TEST (ModDelay, delayIsHeldAtTheMaximumAndPingPongSendsTheLeftEchoRight)
{
    QoModDelay delay;
    delay.setMaxDelayTimeSamp (1000);
    // 200 ms is 9600 samples, far above the 1000-sample maximum, so the left echo is held at 1000.
    // The right channel hears that echo a further 10 + 6.5 ms (792 samples) later, at 1792.
    delay.setDelayTime (200.0f, 10.0f, true);
    delay.setRate (0.0f);
    delay.setMix (1.0f);
    delay.prepare ({ 48000.0, 512, 2 });
    auto buffer = fxtest::impulse (2, 4096, 0);
    fxtest::run (delay, buffer, 512);
    EXPECT_EQ (fxtest::peakIndex (buffer, 0), 1000) << "left held at the maximum";
    EXPECT_EQ (fxtest::peakIndex (buffer, 1), 1000 + (int) std::round (16.5 * 48.0)) << "right echoes the left";
}

TEST (MultiTapDelay, spreadOnePlacesTheTapsAtOneToFourDelaysAndOnlyTheLastFeedsBack)
{
    // 10 ms + 6.5 ms = 792 samples at 48 kHz, the LFO resting at 0.
    constexpr int d = 792;
    QoMTapDelay delay;
    // A spread of 1 places the four taps at one to four times d.
    delay.setDelayTime (10.0f, 10.0f, 1.0f, false);
    delay.setRate (0.0f);
    delay.setFeedback (0.5f);
    delay.setMix (1.0f);
    delay.prepare ({ 48000.0, 512, 2 });
    auto buffer = fxtest::impulse (2, 8192);
    fxtest::run (delay, buffer, 512);
    for (int ch = 0; ch < 2; ++ch)
    {
        for (int tap = 1; tap <= 4; ++tap)
            EXPECT_EQ (fxtest::peakIndex (buffer, ch, tap * d - 100, tap * d + 100), tap * d) << "tap " << tap << ", channel " << ch;
        // The first echo comes round again through the fourth tap alone, 4 d after it left
        // (and one sample more: a feedback sample feeds the next input sample).
        EXPECT_EQ (fxtest::peakIndex (buffer, ch, 4 * d + 200, 5 * d + 200), 5 * d + 1) << "channel " << ch;
        // After one pass at feedback 0.5, the returning echo must still exceed 0.3.
        EXPECT_GT (std::abs (buffer.getSample (ch, 5 * d + 1)), 0.3f);
        EXPECT_LT (buffer.getMagnitude (ch, 4 * d + 200, d - 300), 0.05f) << "nothing between";
    }
}

TEST (ModDelay, duckingFollowsTheDryInput)
{
    QoModDelay delay;
    delay.setMaxDelayTimeSamp (48000);
    delay.setDelayTime (20.0f, 20.0f, false);
    delay.setMix (1.0f);
    delay.setDuckOn (true);
    delay.getDucker().setSens (1.0f);
    delay.prepare ({ 48000.0, 512, 1 });

    // A loud steady input ducks its own echo; the echo of a short burst comes through.
    juce::AudioBuffer<float> loud (1, 24000);
    for (int i = 0; i < loud.getNumSamples(); ++i)
        loud.setSample (0, i, std::sin (0.05f * (float) i));
    fxtest::run (delay, loud, 512);
    // The last 4000 samples, after the ducker has settled, must be nearly silent.
    EXPECT_LT (loud.getMagnitude (0, 20000, 4000), 0.05f);

    // reset keeps the loud run's state from carrying over.
    delay.reset();
    juce::AudioBuffer<float> burst (1, 4096);
    burst.clear();
    for (int i = 0; i < 64; ++i)
        burst.setSample (0, i, 0.3f * std::sin (0.05f * (float) i));
    // The echo arrives at 20 + 6.5 ms, which is 1272 samples, inside the window from 1200 to 2200.
    // The 64-sample burst has long ended by then, so the echo comes through.
    fxtest::run (delay, burst, 512);
    EXPECT_GT (burst.getMagnitude (0, 1200, 1000), 0.05f);
}

TEST (Ducker, sensitivityAttackReleaseAndOppositePhase)
{
    QoDucker_Engine ducker;
    ducker.setSens (1.0f);
    // Sensitivity 1 maps to 10, and 0.5 maps to about 4.06.
    EXPECT_NEAR (ducker.getSensitivity(), 10.0f, 1.0e-4f);
    ducker.setSens (0.5f);
    EXPECT_NEAR (ducker.getSensitivity(), 4.06f, 0.02f);

    ducker.prepare ({ 48000.0, 256, 2 });
    juce::AudioBuffer<float> source (2, 256);
    for (int i = 0; i < 256; ++i)
    {
        source.setSample (0, i, 0.8f);
        source.setSample (1, i, -0.8f);
    }
    ducker.pushSourceSamples (juce::dsp::AudioBlock<const float> (source));
    // Channels of +0.8 and −0.8 cancel, so the gain stays at exactly 1.
    EXPECT_EQ (ducker.getGain (255), 1.0f) << "opposite channels cancel";

    ducker.setSens (1.0f);
    // Flipping the right channel makes both channels +0.8. Running 200 blocks lets the gain
    // settle, and it must reach exactly 0.
    source.applyGain (1, 0, 256, -1.0f);
    for (int k = 0; k < 200; ++k)
        ducker.pushSourceSamples (juce::dsp::AudioBlock<const float> (source));
    EXPECT_EQ (ducker.getGain (255), 0.0f) << "a loud source ducks fully, never below 0";
}

TEST (Reverse, playsTheRingBackwardsAndFadesAtTheCrossings)
{
    QoReverse reverse;
    reverse.prepare ({ 8000.0, 64, 1 });
    // At 8 kHz the ring holds 8000 slots, one second.
    EXPECT_EQ (reverse.getRingSize(), 8000);

    juce::AudioBuffer<float> ramp (1, 8000);
    for (int i = 0; i < 8000; ++i)
        ramp.setSample (0, i, (float) i);
    juce::dsp::AudioBlock<float> block (ramp);
    reverse.process (juce::dsp::ProcessContextReplacing<float> (block));

    // Sample 0 reads the guard slot; slot m is read at i = c - m with the window of m / c.
    EXPECT_EQ (ramp.getSample (0, 0), 0.0f);
    // A ramp input makes each output value name the slot it came from, so 2000 is slot 2000 at
    // full window.
    EXPECT_NEAR (ramp.getSample (0, 6000), 2000.0f, 1.0f) << "window 1 a quarter second from a crossing";
    EXPECT_LT (ramp.getSample (0, 4000), 0.25f * 4000.0f) << "faded where the heads cross";
}

TEST (PlainDelay, holdsOneAndAHalfSecondsAndReadsWholeAndFractionalDelays)
{
    QoDelay delay;
    delay.prepare ({ 48000.0, 64, 2 });
    delay.reset();
    // 72000 slots is 1.5 s at 48 kHz.
    EXPECT_EQ (delay.getUsableSlots(), 72000);

    // Popped before the push of the current sample: five calls back.
    delay.setDelay (5.0f);
    std::vector<float> out;
    for (int i = 0; i < 10; ++i)
    {
        out.push_back (delay.popSample (1));
        delay.pushSample (1, (float) (i + 1));
    }
    // At i = 9 the pushes so far are 1 to 9, so five back is the 5 pushed at i = 4.
    EXPECT_EQ (out[9], 5.0f);

    // 0.3 reads one slot back with an all-pass coefficient of 0.7.
    QoDelay fractional;
    fractional.prepare ({ 48000.0, 64, 1 });
    fractional.reset();
    fractional.setDelay (0.3f);
    fractional.pushSample (0, 1.0f);
    fractional.pushSample (0, 2.0f);
    // With 2 the latest push and 1 the one before it, the read gives 0.7 × 2 + 1 = 2.4.
    EXPECT_NEAR (fractional.popSample (0), 0.7f * 2.0f + 1.0f, 1.0e-6f);
}

TEST (DuckerEnvFollower, coefficientsTimesAndDirection)
{
    DuckerEnvFollower follower;
    follower.setSampleRate (48000.0f);
    // 10 ms is 480 samples at 48 kHz, and 0.99045 equals 0.01^(1/480): a decay to 1 % over that
    // span.
    EXPECT_NEAR (follower.calcCoef (10.0f), 0.99045f, 1.0e-5f);
    follower.setAtkLin (0.0f);
    follower.setRelLin (0.0f);
    // A setting of 0 gives the shortest time on each control: 1 ms attack and 10 ms release.
    EXPECT_FLOAT_EQ (follower.attackMs, 1.0f);
    EXPECT_FLOAT_EQ (follower.releaseMs, 10.0f);

    const auto rise = follower.processSample (1.0f);
    // From rest, one step towards an input of 1 moves the output by 1 − attackCoef.
    EXPECT_NEAR (rise, 1.0f - follower.attackCoef, 1.0e-6f) << "rising input uses the attack";
    const auto fall = follower.processSample (0.0f);
    // The next input of 0 scales the previous output by releaseCoef.
    EXPECT_NEAR (fall, rise * follower.releaseCoef, 1.0e-6f) << "falling input uses the release";
}

TEST (SampleDelay, convertedDelayReadsAfterThePush)
{
    // Inputs are n + 1 for n = 0 to 9, so the last call writes 10. 8.5 lies 1.5 samples behind
    // that, and a time of 0 or below reads the 10 itself.
    struct Case { float time; float expected; const char* what; };
    // Input n + 1 at call n; the last call pushes 10.
    const Case cases[] {
        { 2.5f, 8.5f, "halfway between x[n-1] and x[n-2]" },
        { 0.0f, 10.0f, "a delay of 0 reads the sample just written" },
        { -3.0f, 10.0f, "below 0 as well" },
    };
    for (const auto& c : cases)
    {
        QoSampleDelay delay;
        delay.prepare (2, 64, 0.5f);
        delay.setDelayTime (2.0f * c.time); // owner's unit: half a sample
        float out = 0.0f;
        for (int n = 0; n < 10; ++n)
            out = delay.processSample ((float) (n + 1), 1);
        EXPECT_NEAR (out, c.expected, 1.0e-6f) << c.what;
    }
}
