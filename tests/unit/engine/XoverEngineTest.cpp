/*
 * Tests the three-band crossover engine through EngineUnderTest. Band parameters are set by
 * computed names, solo and mute are written straight into filterData, and gains are divided by the
 * drive-stage gain before comparison. The cases check that the bands sum flat and that each band
 * follows the fourth-order Linkwitz-Riley split. They also check that crossovers glide to new
 * positions, and they cover the gating, level, pan, mix and Haas delay of the bands.
 */
#include "EngineUnderTest.h"
#include "engine/Filter_XoverEngine.h"

#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;
constexpr float driveZeroGain = 1.0278f; // each band's drive stage at drive 0, small signals
constexpr float sqrt2 = 1.41421356f;      // JUCE's square-root pan law, turned fully to one side

/** Bands at unity level, centred, without Haas delay; crossovers at their defaults. */
struct XoverRig : EngineUnderTest<Filter_XoverEngine>
{
    explicit XoverRig (double rate = fs) : EngineUnderTest (rate, 512)
    {
        for (int band = 0; band < 3; ++band)
        {
            setBand (band, level, 0.5f);
            setBand (band, haas, 0.5f);
        }
    }

    enum Field { drive, pan, level, haas, mix };
    void setBand (int band, Field field, float value)
    {
        // Each band owns five consecutive letters in Field order, so the letter is 'a' + 5 x band
        // + field. Band 1 pan gives 'g' and "A4_g0", and band 2 mix gives 'o'. Reordering Field
        // would retarget every name.
        set (juce::String ("A4_") + (char) ('a' + 5 * band + (int) field) + "0", value);
    }
    void solo (int band, bool on = true) { rig.filterData.xoverBand[(size_t) band].solo = on; }
    void mute (int band, bool on = true) { rig.filterData.xoverBand[(size_t) band].mute = on; }
};

/** Fourth-order Linkwitz-Riley magnitudes at x = f / fc. */
double lrLow (double x) { return 1.0 / (1.0 + std::pow (x, 4.0)); }
// This is the high-pass magnitude x^4 / (1 + x^4). Low and high add to exactly 1 at every x, and
// both are 0.5 at x = 1.
double lrHigh (double x) { return 1.0 - lrLow (x); }

// Both values fit 50 x 300^x: 50 x 300^(1/3) is 334.7 and 50 x 300^(2/3) is 2240.6. At x = 0.5 the
// same form gives 866.0, the value the glide test ends on.
constexpr double lowHz = 334.7, highHz = 2240.6; // positions 0.333333 and 0.666666
} // namespace

TEST (XoverEngine, bandsSumFlatAcrossBothCrossovers)
{
    XoverRig rig;
    for (const double hz : { 60.0, lowHz, 1000.0, highHz, 9000.0 })
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (rig.gainAt (hz, channel) / driveZeroGain, 1.0f, 0.01f) << hz << " Hz, channel " << channel;
}

TEST (XoverEngine, eachBandIsTheLinkwitzRileySplitAtTheCrossovers)
{
    XoverRig rig;
    rig.render (512 * 30, 512, [] (int, int) { return 0.0f; });
    EXPECT_NEAR (rig.engine.getLowCrossover(), lowHz, 0.5);
    EXPECT_NEAR (rig.engine.getHighCrossover(), highHz, 0.5);

    struct Case { int band; double hz; double gain; };
    // The middle band is high-passed at the low crossover and low-passed at the high one, so its
    // gains are products of both magnitudes.
    const Case cases[] {
        { 0, 60.0, lrLow (60.0 / lowHz) },      { 0, lowHz, 0.5 },                { 0, 5000.0, lrLow (5000.0 / lowHz) },
        { 1, lowHz, 0.5 * lrLow (lowHz / highHz) }, { 1, 1000.0, lrHigh (1000.0 / lowHz) * lrLow (1000.0 / highHz) },
        { 1, highHz, 0.5 * lrHigh (highHz / lowHz) }, { 2, highHz, 0.5 },      { 2, 9000.0, lrHigh (9000.0 / highHz) },
        { 2, 300.0, lrHigh (300.0 / highHz) },
    };
    for (const auto& c : cases)
    {
        XoverRig soloed;
        soloed.solo (c.band);
        EXPECT_NEAR (soloed.gainAt (c.hz) / driveZeroGain, c.gain, 0.01 + 0.01 * c.gain) << "band " << c.band << " at " << c.hz;
    }
}

TEST (XoverEngine, crossoverPositionsGlideOverHalfAMillisecondOfBlocks)
{
    XoverRig rig;
    rig.render (512 * 30, 512, [] (int, int) { return 0.0f; });
    rig.set ("A4_p0", 0.5f);
    rig.render (512, 512, [] (int, int) { return 0.0f; });
    // 0.0005 x 48000 = 24. After one block the position has moved 1/24 of the way, from 0.333333
    // to about 0.340278, and 23 more blocks reach 0.5.
    const auto steps = 24.0f; // floor (0.0005 x 48000) blocks
    EXPECT_NEAR (rig.engine.getLowCrossover(), Filter_XoverEngine::crossoverFor (0.333333f + (0.5f - 0.333333f) / steps), 0.01f);
    rig.render (512 * 23, 512, [] (int, int) { return 0.0f; });
    EXPECT_NEAR (rig.engine.getLowCrossover(), 50.0f * std::sqrt (300.0f), 0.05f);
}

TEST (XoverEngine, soloAndMuteGateTheBands)
{
    struct Case { std::array<bool, 3> mute, solo, open; };
    // Mute closes a band even when it is soloed. With two solos, only the higher band opens.
    const Case cases[] {
        { { false, false, false }, { false, false, false }, { true, true, true } },
        { { true, false, false }, { false, false, false }, { false, true, true } },
        { { false, false, false }, { false, true, false }, { false, true, false } },
        { { false, false, false }, { true, false, true }, { false, false, true } },  // the higher solo wins
        { { false, true, false }, { false, true, false }, { false, false, false } }, // soloed and muted
        { { true, true, true }, { false, false, false }, { false, false, false } },
    };
    // Probes in the middle of each band; a closed band still shows its neighbours' skirts.
    const std::array<double, 3> probes { 40.0, 866.0, 12000.0 };
    for (const auto& c : cases)
    {
        XoverRig rig;
        for (int b = 0; b < 3; ++b)
        {
            rig.mute (b, c.mute[(size_t) b]);
            rig.solo (b, c.solo[(size_t) b]);
        }
        const auto out = rig.render (24000, 256, [&] (int, int i)
                                     { return TestSignals::sine (probes[0], fs, i, 0.01f) + TestSignals::sine (probes[1], fs, i, 0.01f)
                                              + TestSignals::sine (probes[2], fs, i, 0.01f); });
        for (size_t b = 0; b < 3; ++b)
        {
            // Each probe's amplitude is read over samples 12000 to 24000 and taken relative to its
            // own 0.01 input.
            const auto gain = TestSignals::amplitudeAt (out, 0, probes[b], fs, 12000, 24000) / 0.01f;
            if (c.open[b])
                EXPECT_GT (gain, 0.9f) << "band " << b;
            else
                EXPECT_LT (gain, 0.06f) << "band " << b;
        }
    }
}

TEST (XoverEngine, levelPanAndMixOfABand)
{
    // The low band alone, at 60 Hz where the split passes it whole.
    struct Case { float level, pan, mix; float left, right; };
    // Level 0.5 is unity, 0 is silence, 1 is +16 dB (6.3096) and 0.25 gives 0.5^0.6 = 0.65975.
    // Full pan puts sqrt2 on one side and nothing on the other. Mix 0 returns the band as split,
    // without drive gain, level or pan. Mix 0.5 weights dry and wet by 0.70711 each.
    const Case cases[] {
        { 0.5f, 0.5f, 1.0f, driveZeroGain, driveZeroGain },
        { 0.0f, 0.5f, 1.0f, 0.0f, 0.0f },
        { 1.0f, 0.5f, 1.0f, 6.3096f * driveZeroGain, 6.3096f * driveZeroGain }, // +16 dB
        { 0.25f, 0.5f, 1.0f, 0.65975f * driveZeroGain, 0.65975f * driveZeroGain }, // 0.5^0.6
        { 0.5f, 0.0f, 1.0f, sqrt2 * driveZeroGain, 0.0f },
        { 0.5f, 1.0f, 1.0f, 0.0f, sqrt2 * driveZeroGain },
        { 1.0f, 0.0f, 0.0f, 1.0f, 1.0f },                                          // the band as split
        { 0.5f, 0.5f, 0.5f, 0.70711f * (1.0f + driveZeroGain), 0.70711f * (1.0f + driveZeroGain) },
    };
    for (const auto& c : cases)
    {
        XoverRig rig;
        rig.solo (0);
        rig.setBand (0, XoverRig::level, c.level);
        rig.setBand (0, XoverRig::pan, c.pan);
        rig.setBand (0, XoverRig::mix, c.mix);
        // lrLow (60 / 334.7) is about 0.999, so 60 Hz passes almost whole.
        const auto expectedAt = [] (float gain) { return gain * (float) lrLow (60.0 / lowHz); };
        EXPECT_NEAR (rig.gainAt (60.0, 0), expectedAt (c.left), 0.01f) << c.level << " " << c.pan << " " << c.mix;
        EXPECT_NEAR (rig.gainAt (60.0, 1), expectedAt (c.right), 0.01f) << c.level << " " << c.pan << " " << c.mix;
    }
}

TEST (XoverEngine, haasDelaysOneChannelByUpToFortyMilliseconds)
{
    // At 22.05 kHz, 40 ms is 882 samples; the delay settles after about twelve seconds.
    constexpr double rate = 22050.0;
    struct Case { float haas; int leftBehindRight; };
    // Haas 0.5 gives no delay, and the lag scales linearly with distance from it: 0.25 gives half
    // of 882, which is 441 samples.
    for (const auto& c : { Case { 0.5f, 0 }, Case { 0.0f, 882 }, Case { 1.0f, -882 }, Case { 0.25f, 441 } })
    {
        XoverRig rig (rate);
        for (int band = 0; band < 3; ++band)
            rig.setBand (band, XoverRig::haas, c.haas);
        juce::Random random (11);
        // 300000 samples are about 13.6 s at 22.05 kHz, long enough for the delay to settle. The
        // fixed seed keeps every run identical.
        std::vector<float> noise (300000);
        for (auto& v : noise)
            v = random.nextFloat() - 0.5f;
        const auto out = rig.render ((int) noise.size(), 512, [&noise] (int, int i) { return noise[(size_t) i]; });

        // The lag of the left channel behind the right that matches them best near the end.
        int best = 0;
        double bestError = std::numeric_limits<double>::max();
        for (int lag = -900; lag <= 900; ++lag)
        {
            double error = 0.0;
            // The window stops 904 samples before the end, so i - lag stays inside the buffer for
            // every lag. Lag -900 reaches at most the fourth-last sample, and lag 900 reaches no
            // earlier than 5900 samples from the end.
            for (int i = out.getNumSamples() - 5000; i < out.getNumSamples() - 904; ++i)
                error += std::pow (out.getSample (0, i) - out.getSample (1, i - lag), 2.0);
            if (error < bestError)
                bestError = error, best = lag;
        }
        EXPECT_EQ (best, c.leftBehindRight) << "haas " << c.haas;
    }
}
