#include "engine/mod/CurveShaper.h"

#include "dsp/QoFastMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace
{
// e^x - 1 for 0 <= x <= 60 (a bend reaches t k <= 50.6; libm's beyond), within 3e-16 of e^x relative,
// which is all the float result can use: Cephes' double exp, a rational of the
// remainder after removing n ln 2, scaled by 2^n through the exponent bits.
// About a third of libm's expm1, which the shaper calls on every sample.
double expMinusOne (double x) noexcept
{
    constexpr double log2e = 1.4426950408889634073599;
    constexpr double ln2High = 6.93145751953125e-1, ln2Low = 1.42860682030941723212e-6;
    constexpr double p0 = 1.26177193074810590878e-4, p1 = 3.02994407707441961300e-2, p2 = 9.99999999999999999910e-1;
    constexpr double q0 = 3.00198505138664455042e-6, q1 = 2.52448340349684104192e-3, q2 = 2.27265548208155028766e-1,
                     q3 = 2.00000000000000000009e0;

    if (! (x >= 0.0 && x <= 60.0)) // a NaN included
        return std::expm1 (x);

    const auto n = static_cast<double> (static_cast<std::int64_t> (log2e * x + 0.5)); // floor: x >= 0
    const auto r = (x - n * ln2High) - n * ln2Low;
    const auto rr = r * r;
    const auto px = r * ((p0 * rr + p1) * rr + p2);
    const auto qx = ((q0 * rr + q1) * rr + q2) * rr + q3;
    const auto er = 1.0 + 2.0 * px / (qx - px);

    const auto bits = static_cast<std::uint64_t> (static_cast<std::int64_t> (n) + 1023) << 52; // 2^n
    double scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return er * scale - 1.0;
}

// expMinusOne on two lanes for 0 <= x <= 60, the same operations in the same order; a
// NaN lane stays NaN.
__m128d expMinusOne (__m128d x) noexcept
{
    const auto mul = [] (__m128d a, double b) { return _mm_mul_pd (a, _mm_set1_pd (b)); };
    const auto add = [] (__m128d a, double b) { return _mm_add_pd (a, _mm_set1_pd (b)); };
    constexpr double log2e = 1.4426950408889634073599;
    constexpr double ln2High = 6.93145751953125e-1, ln2Low = 1.42860682030941723212e-6;
    constexpr double p0 = 1.26177193074810590878e-4, p1 = 3.02994407707441961300e-2, p2 = 9.99999999999999999910e-1;
    constexpr double q0 = 3.00198505138664455042e-6, q1 = 2.52448340349684104192e-3, q2 = 2.27265548208155028766e-1, q3 = 2.00000000000000000009e0;

    const auto whole = _mm_cvttpd_epi32 (add (mul (x, log2e), 0.5)); // floor: x >= 0
    const auto n = _mm_cvtepi32_pd (whole);
    const auto r = _mm_sub_pd (_mm_sub_pd (x, mul (n, ln2High)), mul (n, ln2Low));
    const auto rr = _mm_mul_pd (r, r);
    const auto px = _mm_mul_pd (r, add (_mm_mul_pd (add (mul (rr, p0), p1), rr), p2));
    const auto qx = add (_mm_mul_pd (add (_mm_mul_pd (add (mul (rr, q0), q1), rr), q2), rr), q3);
    const auto er = add (_mm_div_pd (mul (px, 2.0), _mm_sub_pd (qx, px)), 1.0);

    const auto biased = _mm_add_epi64 (_mm_unpacklo_epi32 (whole, _mm_setzero_si128()), _mm_set1_epi64x (1023));
    const auto scale = _mm_castsi128_pd (_mm_slli_epi64 (biased, 52)); // 2^n
    return add (_mm_mul_pd (er, scale), -1.0);
}
} // namespace

CurveShaper::Bend CurveShaper::bendOf (float curvature) noexcept
{
    if (! (std::abs (curvature) >= 0.001f)) // a NaN counts as straight
        return {};

    // Beyond |1| the factor would turn negative: a bend is at most the one of |c| = 1.
    const auto magnitude = std::min (std::abs (static_cast<double> (curvature)), 1.0);
    const auto m = 0.91 * std::pow (1.2 * (magnitude + 1.0e-20), 0.41);
    const auto k = m / (1.0 - m);
    return { k, 1.0 / std::expm1 (k), curvature > 0.0f ? 1 : -1 };
}

float CurveShaper::process (float x, float x0, float y0, float x1, float y1, const Bend& bend) const noexcept
{
    // Outside its span a segment holds its end values: the exponential would
    // overflow there.
    const auto length = std::max (x1 - x0, 1.0f);
    const auto t = std::clamp ((x - x0) / length, 0.0f, 1.0f);

    if (bend.direction == 0)
        return y0 + t * (y1 - y0);

    const auto rise = static_cast<double> (y1) - static_cast<double> (y0);
    if (bend.direction > 0)
        return static_cast<float> (y0 + rise * expMinusOne (t * bend.k) * bend.invRange);

    const auto u = std::clamp ((x1 - x) / length, 0.0f, 1.0f);
    return static_cast<float> (y1 - rise * expMinusOne (u * bend.k) * bend.invRange);
}

void CurveShaper::processRun (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend) const noexcept
{
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const auto start = _mm_set1_ps (x0), end = _mm_set1_ps (x1);
    const auto first = _mm_set1_ps (y0), rise = _mm_set1_ps (y1 - y0);

    // the bent form as base + (signedRise * (e^(a k) - 1)) * invRange, a = t or its mirror u
    const bool leavesSlowly = bend.direction > 0;
    const auto base = _mm_set1_pd (leavesSlowly ? (double) y0 : (double) y1);
    const auto signedRise = _mm_set1_pd (leavesSlowly ? (double) y1 - (double) y0 : (double) y0 - (double) y1);
    const auto k = _mm_set1_pd (bend.k), invRange = _mm_set1_pd (bend.invRange);
    const auto bent = [&] (__m128d a) { return _mm_add_pd (base, _mm_mul_pd (_mm_mul_pd (signedRise, expMinusOne (_mm_mul_pd (a, k))), invRange)); };

    const auto curveOf = [&] (__m128 x)
    {
        const auto segmentEnd = _mm_max_ps (end, x);
        const auto length = _mm_max_ps (_mm_sub_ps (segmentEnd, start), one);
        // t from the start, or its mirror u from the end: only the one the bend uses
        const auto distance = leavesSlowly || bend.direction == 0 ? _mm_sub_ps (x, start) : _mm_sub_ps (segmentEnd, x);
        const auto a = QoFastMath::clamp (_mm_div_ps (distance, length), zero, one);
        if (bend.direction == 0)
            return _mm_add_ps (first, _mm_mul_ps (a, rise));

        const auto low = _mm_cvtpd_ps (bent (_mm_cvtps_pd (a)));
        const auto high = _mm_cvtpd_ps (bent (_mm_cvtps_pd (_mm_movehl_ps (a, a))));
        return _mm_movelh_ps (low, high);
    };
    // limited to 0..1, a NaN to 0
    const auto unitRange = [&] (__m128 y) { return _mm_min_ps (_mm_max_ps (y, zero), one); };

    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (positions + i, unitRange (curveOf (_mm_loadu_ps (positions + i))));

    if (i < numSamples)
    {
        alignas (16) float rest[4] {};
        std::copy (positions + i, positions + numSamples, rest);
        _mm_store_ps (rest, unitRange (curveOf (_mm_load_ps (rest))));
        std::copy (rest, rest + (numSamples - i), positions + i);
    }
}
