#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

/** The processor's guards on its input and output, four samples at a time: a NaN or an
    infinity becomes 0 (x - x is 0 only for a finite x), and the output is then limited
    to +-limit. Every other sample passes unchanged, denormals included. */
namespace QoFiniteGuard
{
namespace detail
{
    inline __m128 zeroNonFinite (__m128 x) noexcept
    {
        const auto difference = _mm_sub_ps (x, x);
        return _mm_and_ps (_mm_cmpord_ps (difference, difference), x);
    }
} // namespace detail

inline void zeroNonFinite (float* samples, int numSamples) noexcept
{
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (samples + i, detail::zeroNonFinite (_mm_loadu_ps (samples + i)));
    for (; i < numSamples; ++i)
        if (! std::isfinite (samples[i]))
            samples[i] = 0.0f;
}

inline void zeroNonFiniteAndLimit (float* samples, int numSamples, float limit) noexcept
{
    const auto high = _mm_set1_ps (limit);
    const auto low = _mm_set1_ps (-limit);
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        const auto x = detail::zeroNonFinite (_mm_loadu_ps (samples + i));
        _mm_storeu_ps (samples + i, _mm_min_ps (_mm_max_ps (x, low), high));
    }
    for (; i < numSamples; ++i)
        samples[i] = std::isfinite (samples[i]) ? std::clamp (samples[i], -limit, limit) : 0.0f;
}
} // namespace QoFiniteGuard
