#include "engine/mod/ModWaveformGenerator.h"

#include <emmintrin.h>
#include <cmath>

namespace
{
// Cephes single-precision sine for four lanes: reduce by multiples of pi/4 in three
// parts, then the sine or cosine polynomial of the octant.
__m128 sinPs (__m128 x) noexcept
{
    const __m128 signMask = _mm_castsi128_ps (_mm_set1_epi32 (static_cast<int> (0x80000000u)));
    __m128 signBit = _mm_and_ps (x, signMask);
    x = _mm_andnot_ps (signMask, x);

    __m128 y = _mm_mul_ps (x, _mm_set1_ps (1.27323954473516f)); // 4 / pi
    __m128i j = _mm_cvttps_epi32 (y);
    j = _mm_add_epi32 (j, _mm_set1_epi32 (1));
    j = _mm_and_si128 (j, _mm_set1_epi32 (~1));
    y = _mm_cvtepi32_ps (j);

    const __m128 swapSign = _mm_castsi128_ps (_mm_slli_epi32 (_mm_and_si128 (j, _mm_set1_epi32 (4)), 29));
    const __m128 usePolySin = _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (j, _mm_set1_epi32 (2)), _mm_setzero_si128()));
    signBit = _mm_xor_ps (signBit, swapSign);

    x = _mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (0.78515625f)));
    x = _mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (2.4187564849853515625e-4f)));
    x = _mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (3.77489497744594108e-8f)));

    const __m128 z = _mm_mul_ps (x, x);

    __m128 cosPoly = _mm_set1_ps (2.443315711809948e-5f);
    cosPoly = _mm_add_ps (_mm_mul_ps (cosPoly, z), _mm_set1_ps (-1.388731625493765e-3f));
    cosPoly = _mm_add_ps (_mm_mul_ps (cosPoly, z), _mm_set1_ps (4.166664568298827e-2f));
    cosPoly = _mm_mul_ps (_mm_mul_ps (cosPoly, z), z);
    cosPoly = _mm_sub_ps (cosPoly, _mm_mul_ps (z, _mm_set1_ps (0.5f)));
    cosPoly = _mm_add_ps (cosPoly, _mm_set1_ps (1.0f));

    __m128 sinPoly = _mm_set1_ps (-1.9515295891e-4f);
    sinPoly = _mm_add_ps (_mm_mul_ps (sinPoly, z), _mm_set1_ps (8.3321608736e-3f));
    sinPoly = _mm_add_ps (_mm_mul_ps (sinPoly, z), _mm_set1_ps (-1.6666654611e-1f));
    sinPoly = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (sinPoly, z), x), x);

    const __m128 result = _mm_or_ps (_mm_and_ps (usePolySin, sinPoly), _mm_andnot_ps (usePolySin, cosPoly));
    return _mm_xor_ps (result, signBit);
}

// Cephes single-precision exponential for four lanes: 2^n times a polynomial of the remainder.
__m128 expPs (__m128 x) noexcept
{
    x = _mm_min_ps (x, _mm_set1_ps (88.3762626647949f));
    x = _mm_max_ps (x, _mm_set1_ps (-88.3762626647949f));

    __m128 fx = _mm_add_ps (_mm_mul_ps (x, _mm_set1_ps (1.44269504088896341f)), _mm_set1_ps (0.5f));
    __m128 truncated = _mm_cvtepi32_ps (_mm_cvttps_epi32 (fx));
    const __m128 roundedUp = _mm_and_ps (_mm_cmpgt_ps (truncated, fx), _mm_set1_ps (1.0f));
    fx = _mm_sub_ps (truncated, roundedUp); // floor

    x = _mm_sub_ps (x, _mm_mul_ps (fx, _mm_set1_ps (0.693359375f)));
    x = _mm_sub_ps (x, _mm_mul_ps (fx, _mm_set1_ps (-2.12194440e-4f)));
    const __m128 z = _mm_mul_ps (x, x);

    __m128 y = _mm_set1_ps (1.9875691500e-4f);
    y = _mm_add_ps (_mm_mul_ps (y, x), _mm_set1_ps (1.3981999507e-3f));
    y = _mm_add_ps (_mm_mul_ps (y, x), _mm_set1_ps (8.3334519073e-3f));
    y = _mm_add_ps (_mm_mul_ps (y, x), _mm_set1_ps (4.1665795894e-2f));
    y = _mm_add_ps (_mm_mul_ps (y, x), _mm_set1_ps (1.6666665459e-1f));
    y = _mm_add_ps (_mm_mul_ps (y, x), _mm_set1_ps (5.0000001201e-1f));
    y = _mm_add_ps (_mm_add_ps (_mm_mul_ps (y, z), x), _mm_set1_ps (1.0f));

    __m128i exponent = _mm_add_epi32 (_mm_cvttps_epi32 (fx), _mm_set1_epi32 (0x7f));
    exponent = _mm_slli_epi32 (exponent, 23);
    return _mm_mul_ps (y, _mm_castsi128_ps (exponent));
}

__m128 stepsOf (__m128 p, const float* thresholds, const float* levels, int numThresholds) noexcept
{
    // level k applies while p lies above threshold k - 1 and at or below threshold k
    __m128 y = _mm_set1_ps (levels[0]);
    for (int k = 0; k < numThresholds; ++k)
    {
        const __m128 above = _mm_cmpgt_ps (p, _mm_set1_ps (thresholds[k]));
        y = _mm_or_ps (_mm_and_ps (above, _mm_set1_ps (levels[k + 1])), _mm_andnot_ps (above, y));
    }
    return y;
}

float stepOf (float p, const float* thresholds, const float* levels, int numThresholds) noexcept
{
    float y = levels[0];
    for (int k = 0; k < numThresholds; ++k)
        if (p > thresholds[k])
            y = levels[k + 1];
    return y;
}

constexpr float twoStepThresholds[] { 0.33333334f, 0.6666667f };
constexpr float twoStepLevels[] { 0.0f, 0.5f, 1.0f };
constexpr float threeStepThresholds[] { 0.25f, 0.5f, 0.75f };
constexpr float threeStepLevels[] { 0.0f, 0.33333334f, 0.6666667f, 1.0f };

/** Applies a shape in place on channel 0: vecShape on groups of four, scalarShape on the rest. */
template <typename VecShape, typename ScalarShape>
void shapeInPlace (juce::dsp::AudioBlock<float>& block, bool invert, VecShape vecShape, ScalarShape scalarShape) noexcept
{
    if (block.getNumChannels() == 0)
        return;

    float* data = block.getChannelPointer (0);
    const int numSamples = static_cast<int> (block.getNumSamples());
    const __m128 one = _mm_set1_ps (1.0f);
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        __m128 y = vecShape (_mm_loadu_ps (data + i));
        if (invert)
            y = _mm_sub_ps (one, y);
        _mm_storeu_ps (data + i, y);
    }

    for (; i < numSamples; ++i)
    {
        const float y = scalarShape (data[i]);
        data[i] = invert ? 1.0f - y : y;
    }
}
} // namespace

void ModWaveformGenerator::processLfoWaveform (juce::dsp::AudioBlock<float>& block, int waveform, bool invert) const noexcept
{
    switch (waveform)
    {
        case sine:      generateSin (block, invert); break;
        case triangle:  generateTri (block, invert); break;
        case ramp:      generateUp (block, invert); break;
        case upCurve:   generateUpCurve (block, invert); break;
        case upDown:    generateUpDown (block, invert); break;
        case rectangle: generateRect (block, invert); break;
        case twoStep:   generate2step (block, invert); break;
        case threeStep: generate3step (block, invert); break;
        default: break;
    }
}

void ModWaveformGenerator::generateSin (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    constexpr float twoPi = 6.2831855f;
    shapeInPlace (block, invert,
        [] (__m128 p)
        {
            const __m128 angle = _mm_mul_ps (_mm_add_ps (p, _mm_set1_ps (0.75f)), _mm_set1_ps (twoPi));
            return _mm_mul_ps (_mm_add_ps (sinPs (angle), _mm_set1_ps (1.0f)), _mm_set1_ps (0.5f));
        },
        [] (float p) { return (sinf (twoPi * (p + 0.75f)) + 1.0f) * 0.5f; });
}

void ModWaveformGenerator::generateTri (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    shapeInPlace (block, invert,
        [] (__m128 p)
        {
            const __m128 rising = _mm_mul_ps (p, _mm_set1_ps (2.0f));
            const __m128 falling = _mm_sub_ps (_mm_set1_ps (2.0f), rising);
            const __m128 firstHalf = _mm_cmple_ps (p, _mm_set1_ps (0.5f));
            return _mm_or_ps (_mm_and_ps (firstHalf, rising), _mm_andnot_ps (firstHalf, falling));
        },
        [] (float p) { return p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p; });
}

void ModWaveformGenerator::generateUp (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    shapeInPlace (block, invert, [] (__m128 p) { return p; }, [] (float p) { return p; });
}

void ModWaveformGenerator::generateUpCurve (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    shapeInPlace (block, invert,
        [] (__m128 p)
        {
            const __m128 e = expPs (_mm_sub_ps (_mm_set1_ps (4.3f), _mm_mul_ps (p, _mm_set1_ps (10.0f))));
            const __m128 denominator = _mm_add_ps (p, e);
            __m128 reciprocal = _mm_rcp_ps (denominator);
            // one Newton step brings the estimate to nearly full precision
            reciprocal = _mm_mul_ps (reciprocal, _mm_sub_ps (_mm_set1_ps (2.0f), _mm_mul_ps (denominator, reciprocal)));
            return _mm_mul_ps (p, reciprocal);
        },
        [] (float p)
        {
            const double x = p;
            return static_cast<float> (x / (x + std::exp (4.3 - 10.0 * x)));
        });
}

void ModWaveformGenerator::generateUpDown (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    constexpr float slope = 1.85714f;
    constexpr float lateOffset = 0.85714f;
    shapeInPlace (block, invert,
        [] (__m128 p)
        {
            const __m128 rise = _mm_mul_ps (p, _mm_set1_ps (slope));
            const __m128 fall = _mm_sub_ps (_mm_set1_ps (1.0f), p);
            const __m128 lateRise = _mm_sub_ps (rise, _mm_set1_ps (lateOffset));
            const __m128 early = _mm_cmplt_ps (p, _mm_set1_ps (0.35f));
            const __m128 late = _mm_cmpge_ps (p, _mm_set1_ps (0.65f));
            __m128 y = _mm_or_ps (_mm_and_ps (early, rise), _mm_andnot_ps (early, fall));
            return _mm_or_ps (_mm_and_ps (late, lateRise), _mm_andnot_ps (late, y));
        },
        [] (float p)
        {
            if (p < 0.35f) return slope * p;
            if (p < 0.65f) return 1.0f - p;
            return slope * p - lateOffset;
        });
}

void ModWaveformGenerator::generateRect (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    shapeInPlace (block, invert,
        [] (__m128 p) { return _mm_and_ps (_mm_cmpge_ps (p, _mm_set1_ps (0.5f)), _mm_set1_ps (1.0f)); },
        [] (float p) { return p >= 0.5f ? 1.0f : 0.0f; });
}

void ModWaveformGenerator::generate2step (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    shapeInPlace (block, invert,
        [] (__m128 p) { return stepsOf (p, twoStepThresholds, twoStepLevels, 2); },
        [] (float p) { return stepOf (p, twoStepThresholds, twoStepLevels, 2); });
}

void ModWaveformGenerator::generate3step (juce::dsp::AudioBlock<float>& block, bool invert) const noexcept
{
    shapeInPlace (block, invert,
        [] (__m128 p) { return stepsOf (p, threeStepThresholds, threeStepLevels, 3); },
        [] (float p) { return stepOf (p, threeStepThresholds, threeStepLevels, 3); });
}
