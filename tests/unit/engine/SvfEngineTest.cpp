/*
 * Checks the state-variable filter engine by setting parameters through the rig and measuring
 * steady-state sine gain. Each gain is divided by the drive stage's small-signal gain, so only the
 * filter's response remains. The cases cover corner placement, morph, resonance, the second
 * channel's offset, drive position and the display hand-off. Each case builds a fresh rig, so no
 * smoothing or filter state carries from one case to the next.
 */
#include "unit/support/EngineTestRig.h"
#include "engine/Filter_SvfEngine.h"

#include <gtest/gtest.h>

using TestSignals::sine;

namespace
{
constexpr double fs = 48000.0;
constexpr float small = 0.01f; // keeps the band-pass tanh and the drive linear

/** Nominal cutoff of the table, 20 Hz to 22 kHz at 48 kHz. */
double tableHz (double x)
{
    // Exponential map from x in 0..1. x = 0 gives 20 Hz, x = 1 gives 22 kHz, and x = 0.5 gives the
    // geometric mean sqrt (20 x 22000), about 663 Hz.
    return std::exp ((std::log (22000.0) - std::log (20.0)) * x + std::log (20.0));
}

/** Wet-only SVF with fast cutoff smoothing. */
struct SvfRig : EngineTestRig
{
    SvfRig()
    {
        set ("A0_f0", 1.0f);
        set ("A1_f0", 0.0f);
    }

    /** Gain of the steady state at hz on a channel. */
    float gainAt (double hz, int channel = 0, float amplitude = small)
    {
        return TestSignals::sineGain ([this] (auto& buffer) { process (buffer, 256); }, hz, fs, 12000, 12000, amplitude, 2, channel);
    }
};

constexpr float driveZeroGain = 1.0278f; // the drive stage at drive 0, small signals
} // namespace

TEST (SvfEngine, cornerSitsAtTwiceTheTableFrequencyAndMorphPicksTheResponse)
{
    // The filter runs at 2x but is tuned for the host rate, so its corner is 2 F(x).
    struct Case { float cutoff, morph; double hzOverCorner; float gain; };
    // At cutoff 0.5 the corner is 2 x 663 Hz, about 1327 Hz. Morph 0 is a second-order low-pass,
    // so 4x the corner gives (1/4)^2 = 1/16. Morph 1 mirrors it as a high-pass, so 0.25x the
    // corner gives 1/16.
    const Case cases[] {
        { 0.5f, 0.0f, 1.0, 0.7071f },  { 0.5f, 0.0f, 0.1, 1.0f },   { 0.5f, 0.0f, 4.0, 1.0f / 16.0f },
        { 0.3f, 0.0f, 1.0, 0.7071f },  { 0.5f, 0.5f, 1.0, 0.7071f }, { 0.5f, 0.5f, 0.1, 0.1f },
        { 0.5f, 1.0f, 1.0, 0.7071f },  { 0.5f, 1.0f, 0.25, 1.0f / 16.0f }, { 0.5f, 0.25f, 0.1, 0.5f },
    };
    for (const auto& c : cases)
    {
        SvfRig rig;
        rig.set ("A1_a0", c.cutoff);
        rig.set ("A1_c0", c.morph);
        const auto hz = 2.0 * tableHz (c.cutoff) * c.hzOverCorner;
        // The 0.005 absolute term keeps the relative tolerance from vanishing on small targets
        // such as 1/16.
        EXPECT_NEAR (rig.gainAt (hz) / driveZeroGain, c.gain, 0.03f * c.gain + 0.005f)
            << "cutoff " << c.cutoff << " morph " << c.morph << " at " << hz << " Hz";
    }
}

TEST (SvfEngine, resonanceRaisesTheGainAtTheCornerToQ)
{
    struct Case { float reso; float q; };
    const Case cases[] { { 0.0f, 0.7071f }, { 0.5f, 1.379f }, { 0.8f, 4.37f } };
    for (const auto& c : cases)
    {
        SvfRig rig;
        rig.set ("A1_a0", 0.4f);
        rig.set ("A1_b0", c.reso);
        const auto corner = 2.0 * tableHz (0.4);
        // Amplitude 0.001, a tenth of small, keeps the output low even at a resonant peak of 4.37
        // times the input.
        EXPECT_NEAR (rig.gainAt (corner, 0, 0.001f) / driveZeroGain, c.q, 0.04f * c.q) << "reso " << c.reso;
    }
}

TEST (SvfEngine, fullResonanceRingsButStaysFinite)
{
    SvfRig rig;
    rig.set ("A1_a0", 0.5f);
    rig.set ("A1_b0", 1.0f);
    const auto out = rig.render (48000, 512, [] (int, int i) { return i == 100 ? 1.0f : 0.0f; });
    float peak = 0.0f;
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
        {
            ASSERT_TRUE (std::isfinite (out.getSample (ch, i)));
            peak = juce::jmax (peak, std::abs (out.getSample (ch, i)));
        }
    EXPECT_LT (peak, 20.0f);
    // Sample 24000 lies half a second after the impulse. Summing two neighbouring samples keeps a
    // single zero crossing from failing the check.
    EXPECT_GT (std::abs (out.getSample (0, 24000)) + std::abs (out.getSample (0, 24001)), 0.0f) << "still ringing";
}

TEST (SvfEngine, offsetMovesTheSecondChannelByUpToTheRangeInOctaves)
{
    struct Case { float offset; int range; double rightCornerRatio; };
    // Range 0 spans one octave each way from offset 0.5 and range 2 spans three. So offset 0.75 at
    // range 2 gives (0.75 - 0.5) x 2 x 3 = 1.5 octaves, a ratio of 2^1.5 = 2.8284.
    const Case cases[] { { 0.5f, 0, 1.0 }, { 1.0f, 0, 2.0 }, { 0.0f, 0, 0.5 }, { 1.0f, 1, 4.0 }, { 0.75f, 2, 2.8284 } };
    for (const auto& c : cases)
    {
        SvfRig rig;
        rig.set ("A1_a0", 0.3f);
        rig.set ("A1_e0", c.offset);
        rig.set ("A1_h0", (float) c.range);
        // At the right channel's own corner its low-pass gain is 1/sqrt(2).
        const auto rightCorner = 2.0 * tableHz (0.3) * c.rightCornerRatio;
        EXPECT_NEAR (rig.gainAt (rightCorner, 1) / driveZeroGain, 0.7071f, 0.03f)
            << "offset " << c.offset << " range " << c.range;
    }
}

TEST (SvfEngine, driveSaturatesBeforeOrAfterTheFilter)
{
    struct Case { float drive; int position; float peak; };
    // At drive 0 the 0.5 sine peaks near 0.5 x driveZeroGain, about 0.51.
    const Case cases[] { { 0.0f, 0, 0.51f }, { 0.5f, 0, 0.72f }, { 1.0f, 0, 1.0f }, { 1.0f, 1, 1.0f } };
    for (const auto& c : cases)
    {
        SvfRig rig;
        rig.set ("A1_d0", c.drive);
        rig.set ("A1_g0", (float) c.position);
        const auto out = rig.render (24000, 512, [] (int, int i) { return sine (50.0, fs, i, 0.5f); });
        float peak = 0.0f;
        for (int i = 12000; i < 24000; ++i)
            peak = juce::jmax (peak, std::abs (out.getSample (0, i)));
        EXPECT_NEAR (peak, c.peak, 0.05f) << "drive " << c.drive << " position " << c.position;
    }
}

TEST (SvfEngine, displayReceivesTheLatestValuesOnceOnTheMessageThread)
{
    EngineTestRig rig;
    Filter_SvfEngine engine (rig.filterData, rig.modData, rig.fxData, rig.seqData);
    engine.prepare ({ fs, 256, 2 });
    engine.setModSigBlk (rig.modSigBlock);
    rig.filterData.svfMorph.value = 0.0f;
    rig.filterData.svfDispChanged = false;

    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::dsp::AudioBlock<float> block (buffer);
    engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    engine.publishDisplay();
    // exchange (false) reads and clears the flag in one step, so the second publish below starts
    // from false.
    ASSERT_TRUE (rig.filterData.svfDispChanged.exchange (false));
    ASSERT_EQ (rig.filterData.svfDispCoefs.size(), 6u);
    const auto& c = rig.filterData.svfDispCoefs;
    // Coefficients 0 to 2 must read b, 2b, b, the numerator of a second-order low-pass.
    EXPECT_FLOAT_EQ (c[1], 2.0f * c[0]) << "low-pass numerator at morph 0";
    EXPECT_FLOAT_EQ (c[2], c[0]);

    engine.publishDisplay();
    EXPECT_FALSE (rig.filterData.svfDispChanged.load()) << "nothing new, nothing published";
}
