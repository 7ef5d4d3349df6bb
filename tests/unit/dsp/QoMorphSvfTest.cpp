/*
 * Checks the morphing state-variable filter. It covers the coefficients for a cutoff and a
 * second-channel octave offset, and the limits on the offset cutoff and on cutoffs at Nyquist. It
 * also covers the morph weights across low-, band- and high-pass, measured frequency responses,
 * band-pass saturation and the snapping of tiny states. Mono, bypassed and stereo processing are
 * tested, along with stability at every host rate. Each test prepares a filter from a process spec
 * and sets cutoff, resonance, offset and morph. It then reads coefficients or runs samples through
 * processSample or process.
 */
#include "dsp/QoMorphSvf.h"
#include "unit/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The block size is fixed at 512; only the rate and the channel count vary between tests.
juce::dsp::ProcessSpec specAt (double rate, juce::uint32 channels = 2) { return { rate, 512, channels }; }

// Steady-state gain for a small sine (the tanh stays linear), over half a second after
// half a second of settling.
float sineGain (QoMorphSvf& svf, double rate, float hz)
{
    // The same filter is measured at several frequencies, so each measurement starts from rest
    // rather than from the last one's state.
    svf.reset();
    // Runs channel 0 only, one sample at a time, writing each output over its input.
    const auto run = [&svf] (juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (0, i, svf.processSample (0, buffer.getSample (0, i)));
    };
    // (int) rate / 2 samples each for settling and for measuring, which is half a second whatever
    // the rate.
    return TestSignals::sineGain (run, hz, rate, (int) rate / 2, (int) rate / 2, 1.0e-3f);
}

TEST (QoMorphSvf, coefficientsAt44k)
{
    QoMorphSvf svf;
    svf.prepare (specAt (44100.0));
    // A one-octave offset puts the second channel at 2000 Hz. The expected values fit g = tan(pi
    // fc / fs), k = 1/Q and h = 1/(1 + g(g + k)). For example, tan(pi 1000 / 44100) = 0.07136 and
    // 1/(1 + 0.07136 x 1.48557) = 0.90415.
    svf.setCutoffResoOffset (1000.0f, 0.70710677f, 1.0f);

    const auto first = svf.getCoefficients (0);
    const auto second = svf.getCoefficients (1);
    EXPECT_NEAR (first.g, 0.07136f, 1.0e-5f);
    EXPECT_NEAR (first.k, 1.41421f, 1.0e-5f);
    EXPECT_NEAR (first.h, 0.90415f, 1.0e-5f);
    EXPECT_NEAR (second.g, 0.14345f, 1.0e-5f);
    EXPECT_NEAR (second.h, 0.81737f, 1.0e-5f);
    // The resonance is shared between the channels; only the cutoff is offset.
    EXPECT_EQ (second.k, first.k);

    // With a zero offset the second channel's g falls back to the first channel's.
    svf.setOffset (0.0f);
    EXPECT_EQ (svf.getCoefficients (1).g, first.g);
}

TEST (QoMorphSvf, offsetCutoffIsLimitedToTheAudibleRange)
{
    struct Case
    {
        double rate;
        float cutoff, octaves, expected;
    };
    // The offset cutoff is cutoff x 2^octaves. It is then held at 20 Hz below and, above, at 22
    // kHz or the Nyquist frequency, whichever is lower. For example, 2000 x 2^5 = 64000 becomes
    // 11025 at a 22050 Hz rate.
    const Case cases[] = {
        { 44100.0, 1000.0f, 1.0f, 2000.0f },
        { 44100.0, 1000.0f, -1.0f, 500.0f },
        { 44100.0, 1000.0f, -6.0f, 20.0f },     // 15.6 Hz raised to the floor
        { 44100.0, 2000.0f, 5.0f, 22000.0f },   // the 22 kHz ceiling
        { 22050.0, 2000.0f, 5.0f, 11025.0f },   // the Nyquist ceiling
        { 44100.0, 1000.0f, 0.0f, 1000.0f },
    };
    for (const auto& c : cases)
    {
        QoMorphSvf svf;
        svf.prepare (specAt (c.rate));
        svf.setCutoffResoOffset (c.cutoff, 0.7071f, c.octaves);
        EXPECT_NEAR (svf.getOffsetCutoff(), c.expected, 1.0e-2f) << c.rate << " " << c.cutoff << " " << c.octaves;
    }
}

TEST (QoMorphSvf, morphCrossfadesTheThreeOutputs)
{
    struct Case
    {
        float morph, lp, bp, hp;
    };
    // Morph crossfades linearly, low-pass to band-pass over 0..0.5 and band-pass to high-pass over
    // 0.5..1, so 0.25 gives half of each. Values past 1 hold high-pass, while negative values and
    // NaN hold low-pass.
    const Case cases[] = {
        { 0.0f, 1.0f, 0.0f, 0.0f }, { 0.25f, 0.5f, 0.5f, 0.0f }, { 0.5f, 0.0f, 1.0f, 0.0f },
        { 0.75f, 0.0f, 0.5f, 0.5f }, { 1.0f, 0.0f, 0.0f, 1.0f }, { 3.0f, 0.0f, 0.0f, 1.0f },
        { -0.5f, 1.0f, 0.0f, 0.0f }, { std::nanf (""), 1.0f, 0.0f, 0.0f },
    };
    QoMorphSvf svf;
    for (const auto& c : cases)
    {
        svf.setMorphFactor (c.morph);
        const auto w = svf.getMorphWeights();
        EXPECT_FLOAT_EQ (w[0], c.lp) << c.morph;
        EXPECT_FLOAT_EQ (w[1], c.bp) << c.morph;
        EXPECT_FLOAT_EQ (w[2], c.hp) << c.morph;
    }
}

TEST (QoMorphSvf, lowPassAndHighPassResponses)
{
    QoMorphSvf svf;
    svf.prepare (specAt (48000.0, 1));
    svf.setCutoffReso (500.0f, 0.7071f);

    svf.setMorphFactor (0.0f);
    EXPECT_NEAR (sineGain (svf, 48000.0, 20.0f), 1.0f, 0.01f);
    // A second-order low-pass with Q 0.7071 is 3 dB down at its cutoff.
    EXPECT_NEAR (sineGain (svf, 48000.0, 500.0f), 0.7071f, 0.01f); // -3 dB at the cutoff
    // This is the gain change in dB from 2 kHz to 4 kHz. Well above the cutoff, a second-order
    // low-pass falls about 12 dB per octave.
    const auto octaveSlope = 20.0f * std::log10 (sineGain (svf, 48000.0, 4000.0f) / sineGain (svf, 48000.0, 2000.0f));
    EXPECT_NEAR (octaveSlope, -12.0f, 0.7f);

    svf.setMorphFactor (1.0f);
    EXPECT_LT (sineGain (svf, 48000.0, 20.0f), 0.01f);
    EXPECT_NEAR (sineGain (svf, 48000.0, 8000.0f), 1.0f, 0.02f);

    svf.setMorphFactor (0.5f); // band-pass peak gain is Q
    EXPECT_LT (sineGain (svf, 48000.0, 20.0f), 0.05f);
    EXPECT_NEAR (sineGain (svf, 48000.0, 500.0f), 0.7071f, 0.01f);
    // setReso changes only the resonance; the cutoff stays at 500 Hz, so the band-pass peak
    // follows the new Q of 4.
    svf.setReso (4.0f);
    EXPECT_NEAR (sineGain (svf, 48000.0, 500.0f), 4.0f, 0.05f);
}

TEST (QoMorphSvf, bandPassSaturatesLoudSignalsAndLeavesQuietOnesLinear)
{
    // At the centre the band-pass passes Q (here 2) of a quiet sine; a loud one is held
    // by the tanh on the band-pass state to at most 1, with the lost level gone to
    // harmonics. A linear filter would give 2 x 4 = 8.
    QoMorphSvf svf;
    svf.prepare (specAt (48000.0, 1));
    svf.setCutoffReso (1000.0f, 2.0f);
    svf.setMorphFactor (0.5f);
    EXPECT_NEAR (sineGain (svf, 48000.0, 1000.0f), 2.0f, 0.03f);

    // The loud run starts from rest rather than from the quiet measurement's state.
    svf.reset();
    float peak = 0.0f;
    for (int i = 0; i < 48000; ++i)
    {
        const auto y = svf.processSample (0, 4.0f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 48000.0));
        // Only the second half-second counts, after the filter has settled.
        if (i >= 24000)
            peak = std::max (peak, std::abs (y));
    }
    // The loud sine still comes through, but its peak stays at the tanh limit of 1 within a small
    // margin.
    EXPECT_GT (peak, 0.5f);
    EXPECT_LT (peak, 1.02f);
}

TEST (QoMorphSvf, tinyStatesSnapToZero)
{
    QoMorphSvf svf;
    svf.prepare (specAt (44100.0, 1));
    struct Case
    {
        float state, expected;
    };
    // The cases bracket the snap threshold. 5e-9 and -1e-8 go to zero, while -2e-8 and 1e-3 are
    // kept unchanged.
    for (const auto& c : { Case { 5.0e-9f, 0.0f }, Case { -1.0e-8f, 0.0f }, Case { -2.0e-8f, -2.0e-8f }, Case { 1.0e-3f, 1.0e-3f } })
    {
        // Both of channel 0's states are set to the case value, so snapToZero is seen acting on
        // each of them.
        svf.reset (c.state);
        svf.snapToZero();
        EXPECT_EQ (svf.getState1 (0), c.expected) << c.state;
        EXPECT_EQ (svf.getState2 (0), c.expected) << c.state;
    }

    // a decayed tail is cleared by the block itself
    juce::AudioBuffer<float> buffer (1, 64);
    buffer.clear();
    svf.reset (5.0e-9f);
    juce::dsp::AudioBlock<float> block (buffer);
    // The input is silence, and snapToZero is never called. Only process itself can clear the tiny
    // states here.
    svf.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (svf.getState1 (0), 0.0f);
    EXPECT_EQ (svf.getState2 (0), 0.0f);
}

TEST (QoMorphSvf, monoPrepareStillComputesTheSecondChannel)
{
    QoMorphSvf svf;
    svf.prepare (specAt (44100.0, 1));
    svf.setCutoffResoOffset (1000.0f, 0.70710677f, 1.0f);
    // A mono prepare still gives channel 1 the same offset coefficient as a stereo one, 0.14345
    // for 2000 Hz.
    EXPECT_NEAR (svf.getCoefficients (1).g, 0.14345f, 1.0e-5f);

    // a stereo block on a mono-prepared filter leaves the channel it has no state for
    juce::AudioBuffer<float> buffer (2, 16);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);
    svf.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_NE (buffer.getSample (0, 0), 1.0f);
    // Channel 0's impulse is filtered; channel 1 keeps it as it went in.
    EXPECT_EQ (buffer.getSample (1, 0), 1.0f);
}

TEST (QoMorphSvf, bypassedContextCopiesInputToOutput)
{
    QoMorphSvf svf;
    svf.prepare (specAt (48000.0));
    juce::AudioBuffer<float> in (2, 8), out (2, 8);
    for (int i = 0; i < 8; ++i)
    {
        in.setSample (0, i, (float) i);
        in.setSample (1, i, -(float) i);
    }
    out.clear();
    juce::dsp::AudioBlock<const float> inBlock (in);
    juce::dsp::AudioBlock<float> outBlock (out);
    juce::dsp::ProcessContextNonReplacing<float> context (inBlock, outBlock);
    // When bypassed, the output receives the input unchanged. The check on state 1 shows the
    // filter state was not moved.
    context.isBypassed = true;
    svf.process (context);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (out.getSample (1, i), -(float) i);
    EXPECT_EQ (svf.getState1 (0), 0.0f);
}

// Every host rate: cutoffs up to (and past) the ceiling, any morph and resonance,
// loud noise in, and the output must stay finite and bounded.
TEST (QoMorphSvf, stableAndFiniteAtEveryHostRate)
{
    const double rates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
    const float cutoffs[] = { 20.0f, 1000.0f, 11025.0f, 20000.0f, 22000.0f };
    const float qs[] = { 0.5f, 0.7071f, 10.0f, 40.0f };
    const float octaves[] = { 0.0f, 5.0f, -6.0f };

    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);
    for (const auto rate : rates)
    {
        QoMorphSvf svf;
        svf.prepare (specAt (rate));
        for (const auto cutoff : cutoffs)
            for (const auto q : qs)
                for (const auto offset : octaves)
                    for (const auto morph : { 0.0f, 0.3f, 0.5f, 1.0f })
                    {
                        svf.reset();
                        // The cutoff is held at the filter's own ceiling before it is set. The
                        // offsets then push the second channel's cutoff to the 20 Hz floor or to
                        // the ceiling.
                        svf.setCutoffResoOffset (std::min (cutoff, svf.getCutoffCeiling()), q, offset);
                        svf.setMorphFactor (morph);
                        float peak = 0.0f;
                        for (int blockIndex = 0; blockIndex < 8; ++blockIndex)
                        {
                            for (int ch = 0; ch < 2; ++ch)
                                for (int i = 0; i < buffer.getNumSamples(); ++i)
                                    buffer.setSample (ch, i, 20.0f * (random.nextFloat() - 0.5f));
                            juce::dsp::AudioBlock<float> block (buffer);
                            svf.process (juce::dsp::ProcessContextReplacing<float> (block));
                            peak = std::max ({ peak, buffer.getMagnitude (0, 0, 512), buffer.getMagnitude (1, 0, 512) });
                        }
                        ASSERT_TRUE (std::isfinite (peak)) << rate << " Hz, cutoff " << cutoff << ", Q " << q << ", offset " << offset;
                        // 1e4 is a loose bound; it catches blow-ups, not a precise gain.
                        ASSERT_LT (peak, 1.0e4f) << rate << " Hz, cutoff " << cutoff << ", Q " << q << ", offset " << offset;
                    }
    }
}

TEST (QoMorphSvf, cutoffAtOrPastNyquistIsHeldBelowIt)
{
    struct Case
    {
        double rate;
        float cutoff, expectedG;
    };
    // The expected g is tan(pi x cutoff / rate), with the cutoff given as a fraction of the rate.
    const auto tanOf = [] (double normalised) { return (float) std::tan (juce::MathConstants<double>::pi * normalised); };
    // At or above Nyquist, and even one float step below it, the normalised cutoff is held at
    // 0.499. This keeps g near tan(0.499 pi) instead of growing without limit. Below Nyquist the
    // cutoff passes unchanged.
    const Case cases[] = {
        { 22050.0, 11025.0f, tanOf (0.499) },
        { 22050.0, 11024.99f, tanOf (0.499) }, // a float step below Nyquist: tan would be near 5e5
        { 22050.0, 20000.0f, tanOf (0.499) },
        { 16000.0, 8000.0f, tanOf (0.499) },
        { 44100.0, 22000.0f, tanOf (22000.0 / 44100.0) }, // below Nyquist: unchanged
        { 48000.0, 22000.0f, tanOf (22000.0 / 48000.0) },
        { 96000.0, 22000.0f, tanOf (22000.0 / 96000.0) },
    };
    for (const auto& c : cases)
    {
        QoMorphSvf svf;
        svf.prepare (specAt (c.rate));
        svf.setCutoff (c.cutoff);
        // The tolerance is relative because g is in the hundreds near Nyquist.
        EXPECT_NEAR (svf.getCoefficients (0).g / c.expectedG, 1.0f, 1.0e-4f) << c.rate << " " << c.cutoff;
    }
}
} // namespace
