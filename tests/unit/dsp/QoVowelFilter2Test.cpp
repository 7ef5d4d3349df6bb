/*
 * Checks the three-band formant filter. It tests which centre and level targets a vowel choice or
 * a morph position produces. It tests how the resonance and smoothing settings map to each band's
 * Q and glide coefficient. It tests that processing equals 0.4 times the sum of three separately
 * run FormantBp2 bands fed the same input. A final sweep across the morph at several sample rates,
 * with blocks longer than the prepared size, must give finite, bounded output.
 */
#include "dsp/QoVowelFilter2.h"
#include "unit/support/StereoSignal.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
// Collects the three bands' cutoff targets so they can be compared right after setVowel, before
// any audio has been processed.
std::array<float, 3> centreTargets (const QoVowelFilter2& filter)
{
    return { filter.getBand (0).getCutoffTarget(), filter.getBand (1).getCutoffTarget(), filter.getBand (2).getCutoffTarget() };
}
} // namespace

TEST (QoVowelFilter2, choosesOneVowelOrMorphsAcrossThree)
{
    // In morph mode the list {0, 3, 4} sits at positions 0, 0.5 and 1, and targets interpolate
    // linearly between them. At 0.25 the first centre is (730 + 570) / 2 = 650, and at 0.75 it is
    // (570 + 440) / 2 = 505. Position 1.7 gives 440, 1020 and 2240, so a position past the end is
    // held at the last vowel. The first band's level interpolates the same way: (0.891251 + 1) / 2
    // = 0.9456255. Vowel 9 without morph is expected to match vowel 0.
    struct Case { int vowel; bool morph; float position; std::array<float, 3> centres; float firstLevel; };
    const Case cases[] = {
        { 9, false, 0.0f, { 730.0f, 1090.0f, 2440.0f }, 0.891251f },
        { 2, false, 0.0f, { 390.0f, 1990.0f, 2550.0f }, 0.841395f },
        { 0, true, 0.0f, { 730.0f, 1090.0f, 2440.0f }, 0.891251f },
        { 0, true, 0.25f, { 650.0f, 965.0f, 2425.0f }, 0.9456255f },
        { 0, true, 0.5f, { 570.0f, 840.0f, 2410.0f }, 1.0f },
        { 0, true, 0.75f, { 505.0f, 930.0f, 2325.0f }, 0.9456255f },
        { 0, true, 1.7f, { 440.0f, 1020.0f, 2240.0f }, 0.891251f },
    };

    for (const auto& c : cases)
    {
        QoVowelFilter2 filter;
        filter.prepare ({ 48000.0, 512, 2 });
        filter.setVowel (c.vowel, 0, c.morph, { 0, 3, 4 }, c.position);
        const auto centres = centreTargets (filter);
        for (size_t b = 0; b < 3; ++b)
            EXPECT_FLOAT_EQ (centres[b], c.centres[b]) << c.vowel << " " << c.position << " " << b;
        EXPECT_FLOAT_EQ (filter.getBand (0).getAmpTarget(), c.firstLevel) << c.position;
    }
}

TEST (QoVowelFilter2, resonanceAndSmoothingLaws)
{
    QoVowelFilter2 filter;
    filter.prepare ({ 48000.0, 512, 2 });
    EXPECT_FLOAT_EQ (filter.getBand (1).getQTarget(), 0.08f);   // broad until set

    // Q follows 1 + 11 × reso^0.9, so reso 0 gives 1, reso 1 gives 12 and reso 0.5 gives about
    // 6.9.
    for (const auto& [reso, q] : { std::pair { 0.0f, 1.0f }, std::pair { 1.0f, 12.0f }, std::pair { 0.5f, 11.0f * std::pow (0.5f, 0.9f) + 1.0f } })
    {
        filter.setReso (reso);
        EXPECT_FLOAT_EQ (filter.getBand (2).getQTarget(), q) << reso;
    }

    struct Case { double rate; float smooth; float coef; };
    // Each coefficient is ln 2 divided by a sample count. At 48 kHz, smooth 0, 0.5 and 1 give
    // counts of 1.35, 45 and 900. The count of 45 scaled to 8 kHz is 7.5, which the 4 kHz case
    // also expects. At 8 kHz with smooth 0 the count is 1 rather than 1.35 / 6.
    const Case cases[] = { { 48000.0, 0.5f, 0.693147f / 45.0f }, { 48000.0, 0.0f, 0.693147f / 1.35f },
                           { 48000.0, 1.0f, 0.693147f / 900.0f }, { 8000.0, 0.0f, 0.693147f },
                           { 4000.0, 0.5f, 0.693147f / 7.5f } };   // rates below 8 kHz count as 8 kHz
    for (const auto& c : cases)
    {
        // Re-preparing the same filter before each setSmooth shows that the coefficient follows
        // the current sample rate.
        filter.prepare ({ c.rate, 512, 2 });
        filter.setSmooth (c.smooth);
        EXPECT_NEAR (filter.getBand (0).getGlideCoef(), c.coef, c.coef * 1e-5f) << c.rate << " " << c.smooth;
    }
}

TEST (QoVowelFilter2, outputIsPointFourTimesTheSumOfItsBands)
{
    QoVowelFilter2 filter;
    // Three stand-alone bands, given the filter's own targets, produce the expected signal.
    std::array<FormantBp2, 3> reference;
    const juce::dsp::ProcessSpec spec { 48000.0, 256, 2 };
    filter.prepare (spec);
    filter.setVowel (1, 1, false, {}, 0.0f);
    filter.setReso (0.6f);
    filter.setSmooth (0.2f);

    std::array<float, 3> freqs {}, amps {};
    FormantTables().getFreqAndAmp (1, 1, freqs, amps);
    for (size_t b = 0; b < 3; ++b)
    {
        reference[b].prepare (spec);
        // The reference repeats the filter's order of settings. The vowel's cutoff and level are
        // set while Q is still the broad 0.08 default, and only then the resonance Q and glide
        // coefficient. This matches setVowel having been called before setReso and setSmooth.
        reference[b].setQ (0.08f);
        reference[b].setCutoffAndAmp (freqs[b], amps[b]);
        reference[b].setQ (filter.getBand ((int) b).getQTarget());
        reference[b].setGlideCoef (filter.getBand ((int) b).getGlideCoef());
    }

    for (int blockIndex = 0; blockIndex < 20; ++blockIndex)
    {
        // signal and expected are the same noise block: one goes to the filter, the other is
        // shared by the three reference bands.
        auto signal = StereoSignal::noise (256, 1.0f, blockIndex);
        auto expected = StereoSignal::noise (256, 1.0f, blockIndex);
        StereoSignal sum (256);

        for (auto& band : reference)
        {
            // out gives each band a buffer to write into; each band's output is then added into
            // sum.
            auto out = StereoSignal::noise (256, 1.0f, 0);
            auto outBlock = out.block();
            band.processBlock (expected.block(), outBlock);
            sum.block().add (outBlock);
        }

        auto block = signal.block();
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        for (size_t i = 0; i < 256; ++i)
        {
            ASSERT_NEAR (signal.left[i], 0.4f * sum.left[i], 1e-5f) << blockIndex << " " << i;
            ASSERT_NEAR (signal.right[i], 0.4f * sum.right[i], 1e-5f) << blockIndex << " " << i;
        }
    }
}

TEST (QoVowelFilter2, staysFiniteAtEveryRateAndSplitsOversizedBlocks)
{
    for (const auto rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
    {
        QoVowelFilter2 filter;
        filter.prepare ({ rate, 128, 2 });
        filter.setReso (1.0f);
        filter.setSmooth (0.0f);

        for (int blockIndex = 0; blockIndex < 50; ++blockIndex)
        {
            // Moving the morph position every block keeps the targets changing while resonance is
            // at its highest and the glide at its fastest.
            filter.setVowel (0, 2, true, { 1, 2, 0 }, (float) blockIndex / 50.0f);
            auto s = StereoSignal::noise (300, 1.0f, blockIndex); // longer than prepared
            auto block = s.block();
            filter.process (juce::dsp::ProcessContextReplacing<float> (block));
            for (size_t i = 0; i < s.left.size(); ++i)
                ASSERT_TRUE (std::isfinite (s.left[i]) && std::isfinite (s.right[i]) && std::abs (s.left[i]) < 100.0f) << rate;
        }
    }
}
