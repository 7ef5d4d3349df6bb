#pragma once

#include <emmintrin.h>

/** Sine and cosine of four lanes at once (SSE2), for the modulation sources that trace
    curves every sample.

    |error| < 2e-7 against the exact functions for |x| <= 256 (the figures need |x| below
    about 40), measured by its test; float's own sinf is within about 6e-8. The argument
    is reduced by the nearest even multiple of pi/4, subtracted in three parts so the
    remainder stays exact, then the sine or the cosine polynomial of the octant (the
    Cephes single-precision ones) gives each result. A NaN or infinite lane gives a NaN. */
namespace QoFastMath
{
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

    const auto sinValue = _mm_or_ps (_mm_and_ps (usesSinPoly, sinPoly), _mm_andnot_ps (usesSinPoly, cosPoly));
    const auto cosValue = _mm_or_ps (_mm_and_ps (usesSinPoly, cosPoly), _mm_andnot_ps (usesSinPoly, sinPoly));
    return { _mm_xor_ps (sinValue, sinSign), _mm_xor_ps (cosValue, cosSign) };
}
} // namespace QoFastMath
