/*
 * Builds the display biquads. design turns the normalised cutoff into Hz and forms low-, band- and
 * high-pass sets that share one denominator. morphed blends neighbouring pairs of those sets for
 * the SVF display.
 */
#include "engine/FilterDisplayCoefs.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
constexpr double lnOf2000 = 7.600902459542081;
constexpr double lnOf10 = 2.302585092994046;
constexpr float radiansPerHzAtDisplayRate = 0.00014247585f; // 2 pi / 44100

FilterDisplayCoefs::Biquad blend (const FilterDisplayCoefs::Biquad& a, float weightA,
                                  const FilterDisplayCoefs::Biquad& b, float weightB)
{
    FilterDisplayCoefs::Biquad out {};
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] * weightA + b[i] * weightB;
    return out;
}
} // namespace

FilterDisplayCoefs FilterDisplayCoefs::design (float normalisedCutoff, float shapedResonance)
{
    // 10 Hz times 2000^x: x = 0 gives 10 Hz, 0.5 about 447 Hz, and 1 gives 20 kHz.
    const auto hz = static_cast<float> (std::exp (lnOf2000 * normalisedCutoff + lnOf10));
    const auto w = radiansPerHzAtDisplayRate * hz;
    const auto cosW = juce::dsp::FastMathApproximations::cos (w);
    const auto halfSinW = juce::dsp::FastMathApproximations::sin (w) * 0.5f;
    // Q runs from 0.707 at 0 to 8.0 at 1.
    const auto q = shapedResonance * 7.293f + 0.707f;
    const auto alpha = halfSinW / q;
    const auto a0 = 1.0f + alpha, a1 = -2.0f * cosW, a2 = 1.0f - alpha;

    FilterDisplayCoefs c;
    c.lowPass = { (1.0f - cosW) * 0.5f, 1.0f - cosW, (1.0f - cosW) * 0.5f, a0, a1, a2 };
    c.bandPass = { halfSinW, 0.0f, -halfSinW, a0, a1, a2 };
    c.highPass = { (1.0f + cosW) * 0.5f, -(1.0f + cosW), (1.0f + cosW) * 0.5f, a0, a1, a2 };
    return c;
}

FilterDisplayCoefs::Biquad FilterDisplayCoefs::morphed (float morph) const
{
    // Morph 0.25 gives half low-pass and half band-pass, and 0.75 half band-pass and half
    // high-pass. The weights sum to 1 and the denominators are shared, so a0..a2 stay as designed.
    if (morph <= 0.5f)
    {
        const auto t = 2.0f * morph;
        return blend (lowPass, 1.0f - t, bandPass, t);
    }
    const auto t = 2.0f * morph - 1.0f;
    return blend (bandPass, 1.0f - t, highPass, t);
}

void FilterDisplayCoefs::append (std::vector<float>& out, const Biquad& biquad)
{
    // Each call grows out by six values.
    out.insert (out.end(), biquad.begin(), biquad.end());
}
