#include "EngineUnderTest.h"
#include "engine/Filter_FormantEngine.h"
#include "engine/Filter_ResoEngine.h"
#include "engine/Filter_ResonatorEngine.h"
#include "engine/Filter_XoverEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;
constexpr int blockSize = 256;
constexpr int segment = 96 * blockSize; // half a second per visit

/** Two tones and a little deterministic noise, a function of the sample index alone. */
float programme (int, int i)
{
    const auto noise = (float) ((i * 7919) % 1013) / 1013.0f - 0.5f;
    return TestSignals::sine (220.0, fs, i, 0.2f) + TestSignals::sine (1730.0, fs, i, 0.05f) + 0.04f * noise;
}

/** Wet-only main filter; the 3BP resonant and moving, crossover bands at unity, a short string decay. */
void setUp (EngineTestRig& rig)
{
    rig.set ("A0_f0", 1.0f);
    rig.set ("A2_e0", 0.6f);
    rig.set ("A2_p0", 0.8f);
    rig.set ("A4_c0", 0.5f);
    rig.set ("A4_h0", 0.5f);
    rig.set ("A4_m0", 0.5f);
    rig.set ("A6_x0", 0.2f);
}

/** Output of a rig built with the type already chosen, fed the programme from `start`. */
juce::AudioBuffer<float> freshOutput (int type, int start, int length)
{
    EngineTestRig rig (fs, 512);
    setUp (rig);
    rig.set ("A0_e0", (float) type);
    rig.engine.prepare ({ fs, 512, 2 });
    return rig.render (length, blockSize, [start] (int ch, int i) { return programme (ch, start + i); });
}
} // namespace

TEST (FilterTypeSwitch, eachEngineEntersAsIfFreshlyLoadedAndReturnsWithoutStaleSound)
{
    // The first visit of a type sounds exactly like that engine freshly prepared: its
    // own fade-ins (crossover gates, formant weights, resonator level) and glides, no state from before.
    // A return keeps within the engine's own level and starts fading in where it has a fade.
    const int visits[] { 1, 3, 4, 5, 2, 0, 4, 1, 5, 3, 0 };
    struct Expectation { bool fadesIn; };
    const std::array<Expectation, 6> byType { { { false }, { false }, { false }, { true }, { true }, { true } } };

    EngineTestRig rig (fs, 512);
    setUp (rig);
    rig.engine.prepare ({ fs, 512, 2 });
    juce::AudioBuffer<float> out (2, segment * (int) std::size (visits));
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            out.setSample (ch, i, programme (ch, i));

    std::array<bool, 6> visited {};
    for (size_t v = 0; v < std::size (visits); ++v)
    {
        const auto type = visits[v];
        const auto start = (int) v * segment;
        rig.set ("A0_e0", (float) type);
        juce::AudioBuffer<float> part (out.getArrayOfWritePointers(), 2, start, segment);
        rig.process (part, blockSize);

        const auto fresh = freshOutput (type, start, segment);
        const auto freshPeak = fresh.getMagnitude (0, segment);
        ASSERT_GT (freshPeak, 0.01f) << "type " << type;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < segment; ++i)
                ASSERT_TRUE (std::isfinite (part.getSample (ch, i)));

        if (! visited[(size_t) type])
        {
            float worst = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < segment; ++i)
                    worst = juce::jmax (worst, std::abs (part.getSample (ch, i) - fresh.getSample (ch, i)));
            EXPECT_LT (worst, 1.0e-4f * freshPeak) << "first visit of type " << type;
        }
        else
        {
            EXPECT_LT (part.getMagnitude (0, segment), 1.5f * freshPeak) << "return to type " << type;
        }
        if (byType[(size_t) type].fadesIn)
        {
            EXPECT_LT (part.getMagnitude (0, 16), 0.05f * freshPeak) << "type " << type << " fades in";
        }
        visited[(size_t) type] = true;
    }
}

TEST (FilterTypeSwitch, enginesStayFiniteAndBelowNyquistFromLowToHighRates)
{
    // Every control at the end that drives an engine hardest, fed loud noise.
    const std::pair<const char*, float> extremes[] {
        { "A0_f0", 1.0f }, { "A2_e0", 1.0f }, { "A2_f0", 1.0f }, { "A2_b0", 1.0f }, { "A2_c0", 1.0f }, { "A2_d0", 1.0f },
        { "A2_w0", 1.0f }, { "A2_x0", 1.0f }, { "A2_p0", 1.0f }, { "A2_v0", 1.0f }, { "A2_k0", 1.0f },
        { "A4_p0", 1.0f }, { "A4_q0", 1.0f }, { "A4_a0", 1.0f }, { "A4_k0", 1.0f },
        { "A5_n0", 1.0f }, { "A5_y0", 1.0f }, { "A5_u0", 2.0f }, { "A5_o0", 0.0f }, { "A5_v0", 1.0f },
        { "A6_b0", 72.0f }, { "A6_r0", 48.0f }, { "A6_x0", 1.0f }, { "A6_y0", 1.0f }, { "A6_z0", 1.0f }, { "A6_e0", 1.0f },
        { "A6_v0", 1.0f }, { "A6_v1", 2.0f }, { "A6_w0", 1.0f },
    };
    for (const double rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        for (int type = 0; type < 6; ++type)
        {
            EngineTestRig rig (rate, 512);
            for (const auto& [id, value] : extremes)
                rig.set (id, value);
            rig.set ("A0_e0", (float) type);
            juce::Random random (5);
            const auto out = rig.render ((int) rate / 2, 512, [&random] (int, int) { return 2.0f * random.nextFloat() - 1.0f; });
            float peak = 0.0f;
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < out.getNumSamples(); ++i)
                {
                    ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << "type " << type << " at " << rate;
                    peak = juce::jmax (peak, std::abs (out.getSample (ch, i)));
                }
            EXPECT_LT (peak, 200.0f) << "type " << type << " at " << rate;
        }

    // At 22.05 kHz the top crossover (15 kHz) and the top of the band range sit above Nyquist.
    EngineUnderTest<Filter_XoverEngine> xover (22050.0);
    xover.set ("A4_q0", 1.0f);
    xover.set ("A4_p0", 1.0f);
    xover.render (512 * 30, 512, [] (int, int) { return 0.0f; });
    EXPECT_LT (xover.engine.getHighCrossover(), 11025.0f);
    EXPECT_LT (xover.engine.getLowCrossover(), 11025.0f);

    EngineUnderTest<Filter_ResoEngine> bands (22050.0);
    bands.set ("A2_x0", 1.0f);
    bands.render (512, 512, [] (int, int) { return 0.0f; });
    EXPECT_LT (bands.engine.bandFrequency (1.0f), 11025.0f);

    EngineUnderTest<Filter_ResonatorEngine> strings (16000.0);
    strings.set ("A6_w0", 1.0f);
    strings.render (512 * 20, 512, [] (int, int) { return 0.0f; });
    EXPECT_LT (strings.engine.getInputFilterCutoff(), 8000.0f);
}
