#include "EngineUnderTest.h"
#include "engine/Filter_FormantEngine.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
constexpr double fs = 48000.0;
constexpr int rotationBlock = 480;

struct FormantRig : EngineUnderTest<Filter_FormantEngine>
{
    FormantRig() : EngineUnderTest (fs, 512) {}

    /** Puts the pad's point at (x, y) without rotation. */
    void placePoint (float x, float y)
    {
        set ("A5_i0", x);
        set ("A5_j0", y);
    }

    /** The point's position after the last block, as published for a display. */
    juce::Point<float> shownPoint() const
    {
        return { rig.filterData.formantXy[0].load(), rig.filterData.formantXy[1].load() };
    }

    /** Turns of the circle, 0..1, of the shown point around (0.5, 0.5). */
    float shownTurn() const
    {
        const auto p = shownPoint() - juce::Point<float> (0.5f, 0.5f);
        const auto turn = std::atan2 (p.y, p.x) / juce::MathConstants<float>::twoPi;
        return turn < 0.0f ? turn + 1.0f : turn;
    }

    void renderSilence (int numSamples, int blockSize) { render (numSamples, blockSize, [] (int, int) { return 0.0f; }); }
};

/** Formant frequencies (F1..F3 of men, women, children) and levels of the five vowels. */
struct Vowel { std::array<std::array<float, 3>, 3> hz; std::array<float, 3> level; };
const std::array<Vowel, 5> vowels {
    Vowel { { { { 730, 1090, 2440 }, { 850, 1220, 2810 }, { 1030, 1370, 3170 } } }, { 0.891251f, 0.562341f, 0.039811f } },
    Vowel { { { { 530, 1840, 2480 }, { 610, 2330, 2990 }, { 690, 2610, 3570 } } }, { 0.841395f, 0.149624f, 0.066834f } },
    Vowel { { { { 390, 1990, 2550 }, { 430, 2480, 3070 }, { 530, 2730, 3600 } } }, { 0.841395f, 0.084140f, 0.053088f } },
    Vowel { { { { 570, 840, 2410 }, { 590, 920, 2710 }, { 680, 1060, 3180 } } }, { 1.0f, 0.446684f, 0.019953f } },
    Vowel { { { { 440, 1020, 2240 }, { 470, 1160, 2680 }, { 560, 1410, 3310 } } }, { 0.891251f, 0.251189f, 0.019953f } },
};

/** Gain at hz of three parallel band-passes (gain Q at their centres), by the bilinear
    transform's frequency warping: sum of level x j w g / (g^2 - w^2 + j w g / Q). */
float threeBandGain (const std::array<float, 3>& centres, const std::array<float, 3>& levels, float q, double hz)
{
    const auto w = std::tan (juce::MathConstants<double>::pi * hz / fs);
    std::complex<double> sum;
    for (size_t b = 0; b < 3; ++b)
    {
        const auto g = std::tan (juce::MathConstants<double>::pi * centres[b] / fs);
        sum += (double) levels[b] * std::complex<double> (0.0, w * g) / std::complex<double> (g * g - w * w, w * g / q);
    }
    return (float) std::abs (sum);
}
} // namespace

TEST (FormantEngine, padPointBlendsTheFourVowelFilters)
{
    struct Case { float x, y; std::array<float, 4> weights; };
    const Case cases[] {
        { 0.5f, 0.5f, { 0.25f, 0.25f, 0.25f, 0.25f } },
        { 0.5f, 0.6f, { 0.2943f, 0.3001f, 0.2036f, 0.2020f } },
        { 0.0000001f, 0.9999999f, { 0.996f, 0.0f, 0.004f, 0.0f } },
        { 0.9999999f, 0.0000001f, { 0.0f, 0.0f, 0.004f, 1.0f } },
        { -3.0f, 7.0f, { 0.996f, 0.0f, 0.004f, 0.0f } }, // beyond the pad: held at its corner
    };
    for (const auto& c : cases)
    {
        FormantRig rig;
        rig.placePoint (c.x, c.y);
        rig.renderSilence (256, 256);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (rig.engine.getWeightTarget (i), c.weights[(size_t) i], 0.0005f) << c.x << ", " << c.y << " filter " << i;
    }
}

TEST (FormantEngine, cornerFilterSoundsItsVowel)
{
    // The point at (0, 1) gives filter 0 a weight of 0.996; the output is then
    // 0.996 x 1.8 x 0.4 x the sum of the vowel's three bands. Source 1 is held at the
    // given value to modulate the vowel control by four times its depth-shaped amount.
    struct Case { float vowelValue, modulation; int group; bool morph; float morphPos; int vowel; };
    const Case cases[] {
        { 0.0f, 0.0f, 0, false, 0.0f, 0 }, { 3.0f, 0.0f, 1, false, 0.0f, 3 }, { 1.0f, 0.0f, 2, false, 0.0f, 1 },
        { 2.0f, -0.6f, 0, false, 0.0f, 0 }, { 2.0f, -0.9f, 0, false, 0.0f, 4 }, { 9.0f, 0.0f, 0, false, 0.0f, 4 },
        { 0.0f, 0.0f, 0, true, 0.5f, 3 },  { 0.0f, 0.0f, 1, true, 1.7f, 4 },   // morph across vowels 0, 3, 4
    };
    constexpr float resonance = 0.7f;
    const auto q = 11.0f * std::pow (resonance, 0.9f) + 1.0f;
    for (const auto& c : cases)
    {
        FormantRig rig;
        rig.placePoint (0.0f, 1.0f);
        rig.set ("A5_n0", resonance);
        rig.set ("A5_a0", c.vowelValue);
        rig.set ("A5_a1", 1.0f);
        rig.set ("A5_a2", 1.0f);
        rig.holdSource (1, c.modulation);
        rig.set ("A5_u0", (float) c.group);
        rig.set ("A5_p0", c.morph ? 1.0f : 0.0f);
        rig.set ("A5_q0", 0.0f);
        rig.set ("A5_q1", 3.0f);
        rig.set ("A5_q2", 4.0f);
        rig.set ("A5_e0", c.morphPos);

        const auto& vowel = vowels[(size_t) c.vowel];
        const auto& centres = vowel.hz[(size_t) c.group];
        for (size_t formant = 0; formant < 2; ++formant)
        {
            const auto hz = (double) centres[formant];
            const auto expected = 0.996f * 1.8f * 0.4f * threeBandGain (centres, vowel.level, q, hz);
            EXPECT_NEAR (rig.gainAt (hz, 0, 0.001f, 48000), expected, 0.03f * expected)
                << "vowel value " << c.vowelValue << " modulation " << c.modulation << " morph " << c.morph << " at F" << formant + 1;
        }
    }
}

TEST (FormantEngine, morphHalfwayBetweenTwoVowelsBlendsTheirFormants)
{
    FormantRig rig;
    rig.placePoint (0.0f, 1.0f);
    rig.set ("A5_n0", 0.7f);
    rig.set ("A5_p0", 1.0f);
    rig.set ("A5_q0", 0.0f);
    rig.set ("A5_q1", 3.0f);
    rig.set ("A5_q2", 4.0f);
    rig.set ("A5_e0", 0.25f);

    std::array<float, 3> centres {}, levels {};
    for (size_t b = 0; b < 3; ++b)
    {
        centres[b] = 0.5f * (vowels[0].hz[0][b] + vowels[3].hz[0][b]);
        levels[b] = 0.5f * (vowels[0].level[b] + vowels[3].level[b]);
    }
    const auto q = 11.0f * std::pow (0.7f, 0.9f) + 1.0f;
    const auto expected = 0.996f * 1.8f * 0.4f * threeBandGain (centres, levels, q, centres[0]);
    EXPECT_NEAR (rig.gainAt (centres[0], 0, 0.001f, 48000), expected, 0.03f * expected);
}

TEST (FormantEngine, outputGainSpansTwelveDecibelsEitherWay)
{
    struct Case { float control, gain; };
    for (const auto& c : { Case { 0.0f, 0.25119f }, Case { 1.0f, 3.98107f }, Case { 0.75f, 1.99526f } })
    {
        FormantRig unity, rig;
        rig.set ("A5_y0", c.control);
        EXPECT_NEAR (rig.gainAt (700.0) / unity.gainAt (700.0), c.gain, 0.002f * c.gain) << c.control;
    }
}

TEST (FormantEngine, rotationCirclesThePointAtTheSyncedRate)
{
    // 120 BPM, blocks of 10 ms: turns per block = rate / 100.
    struct Case { float division; int clock; float rateDepth; bool reverse; float turnsPerBlock; };
    const Case cases[] {
        { 9.0f, 0, 0.0f, false, 0.02f },  { 9.0f, 1, 0.0f, false, 0.03f }, { 9.0f, 2, 0.0f, false, 0.013333f },
        { 13.0f, 0, 0.0f, false, 0.2f },  // 32 Hz, held at 20 Hz
        { 9.0f, 0, 1.0f, false, 0.06f },  // full modulation adds two cycles per beat
        { 9.0f, 0, 0.0f, true, -0.02f },
    };
    for (const auto& c : cases)
    {
        FormantRig rig;
        rig.rig.seqData.bpm = 120.0f;
        rig.set ("A5_v0", 1.0f);
        rig.set ("A5_v1", c.reverse ? 1.0f : 0.0f);
        rig.set ("A5_w0", 1.0f);
        rig.set ("A5_x0", (float) c.clock);
        rig.set ("A5_l0", c.division);
        rig.set ("A5_m0", 0.4f);
        rig.holdSource (1, 1.0f);
        rig.set ("A5_k1", 1.0f);
        rig.set ("A5_k2", c.rateDepth);
        rig.renderSilence (2 * rotationBlock, rotationBlock); // past the 5 ms rate glide

        auto previous = rig.shownTurn();
        for (int block = 0; block < 20; ++block)
        {
            rig.renderSilence (rotationBlock, rotationBlock);
            EXPECT_NEAR (rig.shownPoint().getDistanceFrom ({ 0.5f, 0.5f }), 0.2f, 1.0e-4f);
            auto step = rig.shownTurn() - previous;
            step -= std::round (step - c.turnsPerBlock); // unwrap
            EXPECT_NEAR (step, c.turnsPerBlock, 1.0e-4f) << "division " << c.division << " clock " << c.clock;
            previous = rig.shownTurn();
        }
    }
}

TEST (FormantEngine, syncedRotationFollowsTheHostPosition)
{
    // 2 Hz at 120 BPM is one turn per beat: the point's turn at each block start is the
    // fractional part of the host position, running on through a count-in before 0.
    FormantRig rig;
    auto& seq = rig.rig.seqData;
    seq.bpm = 120.0f;
    seq.isPlaying = true;
    rig.set ("A5_v0", 1.0f);
    rig.set ("A5_w0", 1.0f);
    rig.set ("A5_l0", 9.0f);
    for (int block = 0; block < 80; ++block)
    {
        const auto ppq = (block < 40 ? -0.5 : 1233.5) + 0.02 * block;
        seq.ppqPos = ppq;
        rig.renderSilence (rotationBlock, rotationBlock);
        if (block < 2)
            continue; // the phase step of a block must be known first
        auto gap = rig.shownTurn() - (float) (ppq - std::floor (ppq));
        gap -= std::round (gap);
        EXPECT_NEAR (gap, 0.0f, 1.0e-3f) << "block " << block;
    }
}
