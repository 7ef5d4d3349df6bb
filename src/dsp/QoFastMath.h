#pragma once

#include <emmintrin.h>

/** Fast replacements for libm curves on the audio path, scalar and four lanes at a time
    (SSE2). Each states the largest absolute error against the exact function, as
    checked by its test over the whole float range.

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

/** tanh of four lanes. */
inline __m128 tanh (__m128 x) noexcept
{
    using namespace detail;
    const auto limit = _mm_set1_ps (tanhLimit);
    // min before max: a NaN lane becomes the limit instead of reaching the output
    const auto xc = _mm_max_ps (_mm_min_ps (x, limit), _mm_set1_ps (-tanhLimit));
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
    const auto one = _mm_set1_ps (1.0f);
    return _mm_max_ps (_mm_min_ps (y, one), _mm_set1_ps (-1.0f));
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
} // namespace QoFastMath
