#pragma once

#include <emmintrin.h>

/** Fast replacements for libm curves on the audio path and the lane helpers the SIMD
    blocks share, four lanes at a time (SSE2). Each approximation states its largest
    error against the exact function, as checked by its test.

    tanh: |error| < 4e-7 and |tanh x| <= 1 everywhere (libm's float tanh is within about
    6e-8). It is
    an odd rational in x^2 of degree 11 over 8, fitted for least maximum error on
    [0, 9]; inputs are limited to +-9 first, where tanh is 1 to within 3e-8, so huge
    inputs cannot overflow and a NaN input gives +-9's value rather than a NaN. */
namespace QoFastMath
{
namespace detail
{
    constexpr float tanhLimit = 9.0f;
    constexpr float p0 = 1.0f, p1 = 1.367636472e-01f, p2 = 3.863955149e-03f, p3 = 2.792377200e-05f,
                    p4 = 3.040171848e-08f, p5 = -1.208349913e-11f;
    constexpr float q1 = 4.700969458e-01f, q2 = 2.722964063e-02f, q3 = 3.931084066e-04f, q4 = 1.281759751e-06f;
} // namespace detail

/** mask ? a : b in every lane; mask lanes are all ones or all zeros, as comparisons give. */
inline __m128 select (__m128 mask, __m128 a, __m128 b) noexcept
{
    return _mm_or_ps (_mm_and_ps (mask, a), _mm_andnot_ps (mask, b));
}

/** Every lane limited to lo..hi; min first, so a NaN lane becomes hi. */
inline __m128 clamp (__m128 x, __m128 lo, __m128 hi) noexcept
{
    return _mm_max_ps (_mm_min_ps (x, hi), lo);
}

/** 1 / d: the hardware estimate (relative error up to 1.5 * 2^-12) refined by one
    Newton-Raphson step, relative error below 2.5e-7 for normal |d| up to 1e37 (beyond,
    the estimate is 0 and so is the result). About half the cost of a division. */
inline __m128 reciprocal (__m128 d) noexcept
{
    const auto r = _mm_rcp_ps (d);
    return _mm_mul_ps (r, _mm_sub_ps (_mm_set1_ps (2.0f), _mm_mul_ps (d, r)));
}

/** The last lane in all four. */
inline __m128 broadcastLastLane (__m128 v) noexcept
{
    return _mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 3, 3, 3));
}

/** Subtracts 1 from every lane strictly above 1 (a lane of exactly 1 stays 1): one wrap
    of a phase that moved on by less than 1. */
inline __m128 wrapAboveOne (__m128 v) noexcept
{
    const auto one = _mm_set1_ps (1.0f);
    return _mm_sub_ps (v, _mm_and_ps (_mm_cmpgt_ps (v, one), one));
}

/** The drive stages' clipper: v (v^2 + 27) / (9 v^2 + 27), a rational tanh that reaches
    +-1 with zero slope at |v| = 3, and +-1 beyond. The division is a reciprocal, so the
    result is within 3e-7 of the exact rational; NaN lanes give 1. */
inline __m128 softClip (__m128 v) noexcept
{
    const auto limit = _mm_set1_ps (3.0f);
    const auto negLimit = _mm_set1_ps (-3.0f);
    // the rational part on the limited value, so huge inputs cannot overflow v^2
    const auto vc = clamp (v, negLimit, limit);
    const auto v2 = _mm_mul_ps (vc, vc);
    const auto twentySeven = _mm_set1_ps (27.0f);
    const auto numerator = _mm_mul_ps (vc, _mm_add_ps (v2, twentySeven));
    const auto denominator = _mm_add_ps (_mm_mul_ps (_mm_set1_ps (9.0f), v2), twentySeven);
    auto y = _mm_mul_ps (numerator, reciprocal (denominator));

    y = select (_mm_cmpgt_ps (v, limit), _mm_set1_ps (1.0f), y);
    return select (_mm_cmplt_ps (v, negLimit), _mm_set1_ps (-1.0f), y);
}

/** Sine and cosine of four lanes (Cephes' single-precision polynomials), for the sources
    that trace curves every sample. The argument is reduced by the nearest even multiple of
    pi/4, subtracted in three parts so the remainder stays exact, then the sine or cosine
    polynomial of the octant gives each result. Absolute error below 2e-7 for |x| up to
    256 (the reduction loses accuracy well beyond 1000); a NaN or infinite lane gives NaN. */
struct SinCos
{
    __m128 sin, cos;
};

inline SinCos sinCos (__m128 x) noexcept
{
    const auto signMask = _mm_castsi128_ps (_mm_set1_epi32 (static_cast<int> (0x80000000u)));
    auto sinSign = _mm_and_ps (x, signMask);
    x = _mm_andnot_ps (signMask, x);

    // octant j, rounded up to even: the remainder lies in [-pi/4, pi/4]
    auto j = _mm_cvttps_epi32 (_mm_mul_ps (x, _mm_set1_ps (1.27323954473516f))); // 4 / pi
    j = _mm_and_si128 (_mm_add_epi32 (j, _mm_set1_epi32 (1)), _mm_set1_epi32 (~1));
    const auto y = _mm_cvtepi32_ps (j);

    // octants 2, 3 (mod 4) swap the polynomials; 4..7 flip the sine, 2..5 the cosine
    const auto usesSinPoly = _mm_castsi128_ps (_mm_cmpeq_epi32 (_mm_and_si128 (j, _mm_set1_epi32 (2)), _mm_setzero_si128()));
    sinSign = _mm_xor_ps (sinSign, _mm_castsi128_ps (_mm_slli_epi32 (_mm_and_si128 (j, _mm_set1_epi32 (4)), 29)));
    const auto cosSign = _mm_castsi128_ps (
        _mm_slli_epi32 (_mm_andnot_si128 (_mm_sub_epi32 (j, _mm_set1_epi32 (2)), _mm_set1_epi32 (4)), 29));

    x = _mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (0.78515625f)));
    x = _mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (2.4187564849853515625e-4f)));
    x = _mm_sub_ps (x, _mm_mul_ps (y, _mm_set1_ps (3.77489497744594108e-8f)));
    const auto z = _mm_mul_ps (x, x);

    auto cosPoly = _mm_set1_ps (2.443315711809948e-5f);
    cosPoly = _mm_add_ps (_mm_mul_ps (cosPoly, z), _mm_set1_ps (-1.388731625493765e-3f));
    cosPoly = _mm_add_ps (_mm_mul_ps (cosPoly, z), _mm_set1_ps (4.166664568298827e-2f));
    cosPoly = _mm_mul_ps (_mm_mul_ps (cosPoly, z), z);
    cosPoly = _mm_sub_ps (cosPoly, _mm_mul_ps (z, _mm_set1_ps (0.5f)));
    cosPoly = _mm_add_ps (cosPoly, _mm_set1_ps (1.0f));

    auto sinPoly = _mm_set1_ps (-1.9515295891e-4f);
    sinPoly = _mm_add_ps (_mm_mul_ps (sinPoly, z), _mm_set1_ps (8.3321608736e-3f));
    sinPoly = _mm_add_ps (_mm_mul_ps (sinPoly, z), _mm_set1_ps (-1.6666654611e-1f));
    sinPoly = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (sinPoly, z), x), x);

    const auto sinValue = select (usesSinPoly, sinPoly, cosPoly);
    const auto cosValue = select (usesSinPoly, cosPoly, sinPoly);
    return { _mm_xor_ps (sinValue, sinSign), _mm_xor_ps (cosValue, cosSign) };
}

/** sin of four lanes: the sine half of sinCos, whose cosine the compiler drops. Absolute
    error below 1.5e-7 for |x| up to 1000. */
inline __m128 sin (__m128 x) noexcept
{
    return sinCos (x).sin;
}

/** e^x of four lanes (Cephes' single-precision exponential): 2^n times a polynomial of
    the remainder. Relative error below 1.5e-7 for |x| up to 87; inputs are limited to
    +-88.376 first, so the result stays finite and never negative for any input. */
inline __m128 exp (__m128 x) noexcept
{
    x = clamp (x, _mm_set1_ps (-88.3762626647949f), _mm_set1_ps (88.3762626647949f));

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

/** tanh of four lanes. */
inline __m128 tanh (__m128 x) noexcept
{
    using namespace detail;
    // a NaN lane becomes the limit instead of reaching the output
    const auto xc = clamp (x, _mm_set1_ps (-tanhLimit), _mm_set1_ps (tanhLimit));
    const auto t = _mm_mul_ps (xc, xc);
    const auto t2 = _mm_mul_ps (t, t);

    // Estrin's scheme: shorter dependency chains than Horner for a recursion's critical path
    const auto pLow = _mm_add_ps (_mm_set1_ps (p0), _mm_mul_ps (_mm_set1_ps (p1), t));
    const auto pMid = _mm_add_ps (_mm_set1_ps (p2), _mm_mul_ps (_mm_set1_ps (p3), t));
    const auto pHigh = _mm_add_ps (_mm_set1_ps (p4), _mm_mul_ps (_mm_set1_ps (p5), t));
    const auto p = _mm_add_ps (pLow, _mm_mul_ps (t2, _mm_add_ps (pMid, _mm_mul_ps (t2, pHigh))));

    const auto qLow = _mm_add_ps (_mm_set1_ps (1.0f), _mm_mul_ps (_mm_set1_ps (q1), t));
    const auto qMid = _mm_add_ps (_mm_set1_ps (q2), _mm_mul_ps (_mm_set1_ps (q3), t));
    const auto q = _mm_add_ps (qLow, _mm_mul_ps (t2, _mm_add_ps (qMid, _mm_mul_ps (t2, _mm_set1_ps (q4)))));

    // the rounding of the division can land one step beyond 1 near the limit
    const auto y = _mm_div_ps (_mm_mul_ps (xc, p), q);
    return clamp (y, _mm_set1_ps (-1.0f), _mm_set1_ps (1.0f));
}

/** tanh of one value, the same arithmetic as the four-lane form. */
inline float tanh (float x) noexcept
{
    return _mm_cvtss_f32 (tanh (_mm_set_ss (x)));
}

/** In place over a run of samples. */
inline void tanh (float* samples, int numSamples) noexcept
{
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (samples + i, tanh (_mm_loadu_ps (samples + i)));
    for (; i < numSamples; ++i)
        samples[i] = tanh (samples[i]);
}

/** Passes a run of samples through map in place: groups of four through its lane form, the
    samples after the last whole group through its float form. */
template <typename Map>
void mapInPlace (float* samples, int numSamples, Map map) noexcept
{
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (samples + i, map (_mm_loadu_ps (samples + i)));
    for (; i < numSamples; ++i)
        samples[i] = map (samples[i]);
}

/** Writes value into numSamples samples, eight a turn: a held value over a block of a few
    dozen samples, where std::fill_n's set-up and tail cost as much as the stores. */
inline void fill (float* out, int numSamples, float value) noexcept
{
    const auto values = _mm_set1_ps (value);
    int i = 0;
    for (; i + 8 <= numSamples; i += 8)
    {
        _mm_storeu_ps (out + i, values);
        _mm_storeu_ps (out + i + 4, values);
    }
    if (i + 4 <= numSamples)
    {
        _mm_storeu_ps (out + i, values);
        i += 4;
    }
    for (; i < numSamples; ++i)
        out[i] = value;
}
} // namespace QoFastMath
