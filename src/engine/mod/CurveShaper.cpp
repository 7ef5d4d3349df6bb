#include "engine/mod/CurveShaper.h"

#include "dsp/QoFastMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace
{
// The upper 12 significant bits of a float: two such numbers multiply exactly.
constexpr std::uint32_t highBitsMask = 0xfffff000u;

float highPart (float v) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof bits);
    bits &= highBitsMask;
    std::memcpy (&v, &bits, sizeof v);
    return v;
}

// e^(a K ln 2) - 1 of four lanes for 0 <= a <= 1 and K up to about 73 (k = 50.6), within
// 2.2e-7 of it relative everywhere, near 0 included. The exponent a K is split as n + f
// (n whole, |f| <= 1/2) from an exact product of the high parts plus the small cross
// terms, so f keeps its accuracy at any n; then
//   e^x - 1 = 2^n (2^f - 1) + (2^n - 1),
// with 2^f - 1 as f times a polynomial of degree 5 (Chebyshev nodes on -1/2..1/2, within
// 1.3e-8 relative). For a K below 1/2, n = 0 and the polynomial alone keeps small values
// exact to their own size, which a segment of small k needs as it divides two of them.
__m128 expMinusOne (__m128 a, __m128 kHigh, __m128 kLow, __m128 kSum) noexcept
{
    const auto constant = [] (float v) { return _mm_set1_ps (v); };
    const auto aHigh = _mm_and_ps (a, _mm_castsi128_ps (_mm_set1_epi32 ((int) highBitsMask)));
    const auto aLow = _mm_sub_ps (a, aHigh);
    const auto exact = _mm_mul_ps (aHigh, kHigh);
    const auto cross = _mm_add_ps (_mm_mul_ps (aHigh, kLow), _mm_mul_ps (aLow, kSum));

    const auto n = _mm_cvttps_epi32 (_mm_add_ps (_mm_add_ps (exact, cross), constant (0.5f))); // nearest: a K >= 0
    const auto f = _mm_add_ps (_mm_sub_ps (exact, _mm_cvtepi32_ps (n)), cross);                // exact - n is exact

    auto series = _mm_add_ps (constant (1.339086336e-03f), _mm_mul_ps (f, constant (1.545316294e-04f)));
    series = _mm_add_ps (constant (9.618082557e-03f), _mm_mul_ps (f, series));
    series = _mm_add_ps (constant (5.550357114e-02f), _mm_mul_ps (f, series));
    series = _mm_add_ps (constant (2.402265076e-01f), _mm_mul_ps (f, series));
    series = _mm_add_ps (constant (6.931471880e-01f), _mm_mul_ps (f, series));
    const auto twoToFMinusOne = _mm_mul_ps (f, series);

    const auto scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (n, _mm_set1_epi32 (127)), 23)); // 2^n
    return _mm_add_ps (_mm_mul_ps (scale, twoToFMinusOne), _mm_sub_ps (scale, constant (1.0f)));
}

// A segment's constants in registers, copied from the bend so that stores to the samples
// cannot make the loops read them again. Both bend directions share one form: the bent
// curve is base + (e^(a k) - 1) * signedRise / (e^k - 1), where a is t, the distance
// from the start, or for a mirrored bend u, the distance to the end, taken as -(x - end),
// which is exactly end - x. The straight line is y0 + t (y1 - y0).
struct Segment
{
    Segment (float x0, float y0, float x1, float y1, const CurveShaper::Bend& bend) noexcept
        : bent (bend.direction != 0), start (_mm_set1_ps (x0)), end (_mm_set1_ps (x1)),
          // the point a is measured from: the start, or the end where a position beyond it
          // ends the segment there (the lesser of that end and infinity)
          pivotLimit (_mm_set1_ps (bend.direction < 0 ? std::numeric_limits<float>::infinity() : x0)),
          // within the segment the mirror's sign rides on the length: a / -l is exactly -(a / l)
          pivot (_mm_set1_ps (bend.direction < 0 ? x1 : x0)), signedLength (_mm_set1_ps (bend.direction < 0 ? -std::max (x1 - x0, 1.0f) : std::max (x1 - x0, 1.0f))),
          mirror (_mm_set1_ps (bend.direction < 0 ? -0.0f : 0.0f)),
          base (_mm_set1_ps (bend.direction < 0 ? y1 : y0)),
          scale (_mm_set1_ps (bend.direction > 0 ? (y1 - y0) * bend.invRange : (bend.direction < 0 ? (y0 - y1) * bend.invRange : y1 - y0))),
          kHigh (_mm_set1_ps (bend.kHigh)), kLow (_mm_set1_ps (bend.kLow)), kSum (_mm_set1_ps (bend.kHigh + bend.kLow)),
          lowest (_mm_set1_ps (std::min (y0, y1))), highest (_mm_set1_ps (std::max (y0, y1)))
    {
    }

    /** The curve at four positions of the segment, each ending it where it lies beyond its
        end, or, when none lies beyond (isWithin), at the segment's own end: the same values
        for the positions it takes. */
    template <bool isBent, bool isWithin>
    __m128 curveOf (__m128 x) const noexcept
    {
        __m128 a;
        if constexpr (isWithin)
        {
            // from x0 to x1, a stays within 0..1 unlimited; a NaN reaches the limit of the result
            a = _mm_div_ps (_mm_sub_ps (x, pivot), signedLength);
        }
        else
        {
            const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
            const auto segmentEnd = _mm_max_ps (end, x);
            const auto distance = _mm_xor_ps (_mm_sub_ps (x, _mm_min_ps (segmentEnd, pivotLimit)), mirror);
            a = QoFastMath::clamp (_mm_div_ps (distance, _mm_max_ps (_mm_sub_ps (segmentEnd, start), one)), zero, one);
        }
        if constexpr (isBent)
            return _mm_add_ps (base, _mm_mul_ps (expMinusOne (a, kHigh, kLow, kSum), scale));
        else
            return _mm_add_ps (base, _mm_mul_ps (a, scale));
    }

    // Float rounding may step a hair past an end value; a NaN becomes the lower end.
    static __m128 limited (__m128 y, __m128 lowestAllowed, __m128 highestAllowed) noexcept
    {
        return _mm_min_ps (_mm_max_ps (y, lowestAllowed), highestAllowed);
    }

    bool bent;
    __m128 start, end, pivotLimit, pivot, signedLength, mirror, base, scale, kHigh, kLow, kSum, lowest, highest;
};

// processRun over whole groups of four.
template <bool isWithin>
void shapeGroups (const Segment& segment, float* positions, int numGroups, __m128 positionScale) noexcept
{
    // limited to the segment's values inside 0..1
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const auto lowest = QoFastMath::clamp (segment.lowest, zero, one), highest = QoFastMath::clamp (segment.highest, zero, one);
    const auto shapeAll = [&] (auto isBent)
    {
        for (int g = 0; g < numGroups; ++g)
        {
            auto* group = positions + 4 * g;
            const auto x = _mm_mul_ps (_mm_loadu_ps (group), positionScale);
            _mm_storeu_ps (group, Segment::limited (segment.curveOf<decltype (isBent)::value, isWithin> (x), lowest, highest));
        }
    };
    if (segment.bent)
        shapeAll (std::true_type {});
    else
        shapeAll (std::false_type {});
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
    const auto inPowersOfTwo = k * 1.4426950408889634074; // k / ln 2

    Bend bend;
    bend.kHigh = highPart (static_cast<float> (inPowersOfTwo));
    bend.kLow = static_cast<float> (inPowersOfTwo - bend.kHigh);
    bend.direction = curvature > 0.0f ? 1 : -1;
    // the range as the same exponential gives it, so a segment lands on its end value
    const auto range =
        _mm_cvtss_f32 (expMinusOne (_mm_set1_ps (1.0f), _mm_set1_ps (bend.kHigh), _mm_set1_ps (bend.kLow), _mm_set1_ps (bend.kHigh + bend.kLow)));
    bend.invRange = static_cast<float> (1.0 / static_cast<double> (range));
    return bend;
}

float CurveShaper::process (float x, float x0, float y0, float x1, float y1, const Bend& bend) const noexcept
{
    const Segment segment (x0, y0, x1, y1, bend);
    const auto position = _mm_set1_ps (x);
    const auto y = segment.bent ? segment.curveOf<true, false> (position) : segment.curveOf<false, false> (position);
    return _mm_cvtss_f32 (Segment::limited (y, segment.lowest, segment.highest));
}

template <bool isWithin>
void CurveShaper::shapeRun (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale) noexcept
{
    if (numSamples <= 0)
        return;
    const Segment segment (x0, y0, x1, y1, bend);
    const auto scale = _mm_set1_ps (positionScale);

    // The whole groups in place, then the last few as one more group, padded: one pass of
    // the loop serves both, so its code is there once.
    const auto rest = numSamples % 4;
    auto* const last = positions + (numSamples - rest);
    alignas (16) float group[4] {};
    auto* run = positions;
    for (auto numGroups = numSamples / 4;; numGroups = 1)
    {
        shapeGroups<isWithin> (segment, run, numGroups, scale);
        if (rest == 0 || run == group)
            break;
        std::copy_n (last, rest, group);
        run = group;
    }
    std::copy_n (group, rest, last);
}

void CurveShaper::processRun (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale) const noexcept
{
    shapeRun<false> (positions, numSamples, x0, y0, x1, y1, bend, positionScale);
}

void CurveShaper::processRunWithin (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale) const noexcept
{
    shapeRun<true> (positions, numSamples, x0, y0, x1, y1, bend, positionScale);
}
