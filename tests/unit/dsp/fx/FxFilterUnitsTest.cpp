// Coefficients, gains and tunings of the filter and resonator units.
#include "dsp/fx/FormantBp.h"
#include "dsp/fx/NormBp.h"
#include "dsp/fx/QoBandpass.h"
#include "dsp/fx/QoBiquad.h"
#include "dsp/fx/QoPluckResonator.h"
#include "dsp/fx/QoTrapezoid.h"
#include "dsp/fx/QoVowelFilter.h"
#include "unit/support/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
/** Steady-state gain of a filter for a sine of hz, over the second half of a second. */
template <typename Filter>
float gainAt (Filter& filter, float hz, double rate)
{
    const auto run = [&filter] (juce::AudioBuffer<float>& buffer)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    };
    return TestSignals::sineGain (run, hz, rate, (int) rate / 2, (int) rate / 2);
}

float dcGain (QoBiquad& filter)
{
    juce::AudioBuffer<float> b (1, 48000);
    for (int i = 0; i < 48000; ++i)
        b.setSample (0, i, 1.0f);
    juce::dsp::AudioBlock<float> block (b);
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
    return b.getSample (0, 47999);
}
} // namespace

TEST (QoBandpass, peakGainIsOneOverKAndTheCentreStaysBelowNyquist)
{
    QoBandpass bp;
    bp.prepare ({ 48000.0, 48000, 1 });
    bp.setCutoffReso (1000.0f, 0.70710677f);
    EXPECT_NEAR (bp.getK(), 0.585786f, 1.0e-5f);
    EXPECT_NEAR (gainAt (bp, 1000.0f, 48000.0), 1.0f / bp.getK(), 0.01f);

    bp.setCutoffReso (30000.0f, 1.0f); // above Nyquist, resonance 1
    EXPECT_TRUE (std::isfinite (bp.getG()));
    EXPECT_GT (bp.getK(), 0.0f);
}

TEST (NormBp, unityAtTheCentreAndCutoffFloor)
{
    NormBp bp;
    bp.prepare ({ 48000.0, 48000, 1 });
    bp.setCutoffHz (2000.0f);
    bp.setQ (4.0f);
    EXPECT_NEAR (gainAt (bp, 2000.0f, 48000.0), 1.0f, 0.01f);
    EXPECT_LT (gainAt (bp, 200.0f, 48000.0), 0.1f);

    bp.setCutoffHz (0.0f);
    bp.updateCoefs();
    EXPECT_EQ (bp.getCentreInUse(), 20.0f);

    // The block form glides the centre by 1 % of the distance per 32-sample piece.
    NormBp glide;
    glide.prepare ({ 48000.0, 64, 1 });
    glide.setCutoffHz (1000.0f);
    juce::AudioBuffer<float> in (1, 64), out (1, 64);
    in.clear();
    juce::dsp::AudioBlock<float> outBlock (out);
    glide.processBlock (juce::dsp::AudioBlock<const float> (in), outBlock);
    EXPECT_NEAR (glide.getSmoothedCutoff(), 1000.0f * (1.0f - 0.99f * 0.99f), 1.0e-3f);
}

TEST (FormantBp, unityAtTheCentreAndAGlideFromZero)
{
    FormantBp band;
    band.prepare ({ 48000.0, 48000, 1 });
    band.setCutoffHz (1000.0f);
    band.setSmoothedCutoff (1000.0f);
    band.setGlide (0.0f);
    EXPECT_NEAR (gainAt (band, 1000.0f, 48000.0), 1.0f, 0.015f);

    FormantBp fresh;
    EXPECT_EQ (fresh.getSmoothedCutoff(), 0.0f);
    EXPECT_NEAR (FormantBp::rationalTan (0.3f), std::tan (0.3f), 1.0e-6f);
}

TEST (QoTrapezoid, riseHoldAndFall)
{
    const QoTrapezoid t { 0.25f, 0.5f };
    EXPECT_FLOAT_EQ (t.processSample (0.125f), 0.5f);
    EXPECT_FLOAT_EQ (t.processSample (0.4f), 1.0f);
    EXPECT_FLOAT_EQ (t.processSample (0.75f), 0.5f);
    EXPECT_EQ ((QoTrapezoid { 0.0f, 0.0f }.processSample (0.3f)), 1.0f);
}

TEST (QoBiquad, modesShelvesAndLimits)
{
    struct Case
    {
        int type;
        float gain, expectedDc;
    };
    // DC gains: a low shelf at A = 2 gives A^2 = 4, a high shelf 1, bell and shelves at A = 1
    // are transparent, the high-pass and band-pass block DC.
    const Case cases[] = {
        { QoBiquad::lowShelf, 2.0f, 4.0f }, { QoBiquad::lowShelf, 1.0f, 1.0f }, { QoBiquad::highShelf, 2.0f, 1.0f },
        { QoBiquad::bell, 1.0f, 1.0f }, { QoBiquad::highPass, 1.0f, 0.0f }, { QoBiquad::bandPass, 1.0f, 0.0f },
        { QoBiquad::lowPass, 1.0f, 1.0f }, { QoBiquad::notch, 1.0f, 1.0f },
    };
    for (const auto& c : cases)
    {
        QoBiquad f;
        f.prepare ({ 48000.0, 48000, 1 });
        f.setType (c.type);
        f.setCutoffHz (1000.0f);
        f.setGain (c.gain);
        EXPECT_NEAR (dcGain (f), c.expectedDc, 1.0e-3f) << c.type << " A " << c.gain;
    }

    QoBiquad shelf;
    shelf.setType (QoBiquad::lowShelf);
    shelf.setGain (1.0f);
    shelf.updateCoefs();
    EXPECT_EQ (shelf.getMix(), (std::array<float, 3> { 1.0f, 0.0f, 0.0f }));
    shelf.setGain (1.0f);
    EXPECT_FALSE (shelf.needsUpdate()); // an unchanged value recomputes nothing

    // The default 20 kHz cut-off at 22.05 kHz would sit above Nyquist: a low-pass still passes lows.
    QoBiquad low;
    low.prepare ({ 22050.0, 22050, 1 });
    EXPECT_NEAR (gainAt (low, 100.0f, 22050.0), 1.0f, 0.01f);
}

TEST (QoVowelFilter, formantsOfAVowelAndOfAMorph)
{
    QoVowelFilter vowel;
    vowel.prepare ({ 44100.0, 256, 2 });
    vowel.setVowel (0, 0, false, {}, 0.0f);
    const float freqs[] = { 730.0f, 1090.0f, 2440.0f };
    const float amps[] = { 0.891251f, 0.562341f, 0.039811f };
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (vowel.getBand (i).getCutoffHz(), freqs[i]);
        EXPECT_NEAR (vowel.getBand (i).getAmpTarget(), amps[i], 1.0e-6f);
    }

    vowel.setVowel (0, 0, true, { 0, 1, 2 }, 0.25f);
    EXPECT_FLOAT_EQ (vowel.getBand (0).getCutoffHz(), 630.0f);
    vowel.setVowel (0, 0, true, { 0, 1, 2 }, 7.0f); // clamped to 1: the third vowel
    EXPECT_FLOAT_EQ (vowel.getBand (0).getCutoffHz(), 390.0f);
    vowel.setVowel (9, 0, false, {}, 0.0f); // outside 0..4 reads vowel 0
    EXPECT_EQ (vowel.getBand (0).getCutoffHz(), 730.0f);

    vowel.setSmooth (0.5f);
    EXPECT_NEAR (vowel.getBand (0).getGlide(), 0.693147f / 41.34375f, 1.0e-5f);
}

TEST (QoPluckResonator, tuningDecayDampingAndRatePrepare)
{
    QoPluckResonator pluck;
    pluck.prepare ({ 44100.0, 256, 2 });
    EXPECT_NEAR (pluck.getFrequency(), 130.81277f, 1.0e-3f);
    pluck.setMidiNote (69, 0.0f);
    EXPECT_NEAR (pluck.getFrequency(), 440.0f, 1.0e-3f);
    EXPECT_NEAR (pluck.getDelaySamples(), 99.2273f, 1.0e-3f);

    // A second prepare at another rate recomputes the delay for the same note.
    pluck.prepare ({ 48000.0, 256, 2 });
    EXPECT_NEAR (pluck.getDelaySamples(), 48000.0f / 440.0f - 1.0f, 1.0e-3f);

    pluck.setDacay (0.0f);
    EXPECT_EQ (pluck.getFeedback(), 0.0f);
    pluck.setDacay (5.0f); // clamped to 1: T = 1.5^0.7 s, still below unity gain
    EXPECT_NEAR (pluck.getFeedback(), std::exp (-6.9077554f / (440.0f * std::pow (1.5f, 0.7f))), 1.0e-6f);
    pluck.setDampen (1.0f);
    EXPECT_EQ (pluck.getDampGain(), 0.0f);
    pluck.setDampen (-2.0f);
    EXPECT_NEAR (pluck.getDampGain(), 0.95f, 1.0e-6f);
}

TEST (QoPluckResonator, decayZeroGivesOneEchoOfTheInput)
{
    QoPluckResonator pluck;
    pluck.prepare ({ 44100.0, 8192, 1 });
    pluck.setMidiNote (69, 0.0f);
    pluck.setDacay (0.0f);
    pluck.setDampen (1.0f);
    // Let the 2 Hz delay glide settle on silence, then play an impulse.
    juce::AudioBuffer<float> b (1, 8192);
    for (int r = 0; r < 20; ++r)
    {
        b.clear();
        juce::dsp::AudioBlock<float> block (b);
        pluck.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    b.clear();
    b.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> block (b);
    pluck.process (juce::dsp::ProcessContextReplacing<float> (block));
    const auto peak = b.getMagnitude (0, 0, 8192);
    EXPECT_NEAR (b.getSample (0, 99) + b.getSample (0, 100), 1.0f, 0.02f);
    EXPECT_LT (b.getMagnitude (0, 200, 7992), 1.0e-6f);
    EXPECT_LE (peak, 1.0f);
}
