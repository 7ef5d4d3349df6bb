#include "engine/mod/CurveShaper.h"

#include "dsp/QoFastMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
// cannot make the loops read them again.
struct Segment
{
    Segment (float x0, float y0, float x1, float y1, const CurveShaper::Bend& bend) noexcept
        : direction (bend.direction), start (_mm_set1_ps (x0)), end (_mm_set1_ps (x1)), first (_mm_set1_ps (y0)), rise (_mm_set1_ps (y1 - y0)),
          // the bent form as base + (e^(a k) - 1) * signedRise / (e^k - 1), a = t or its mirror u
          base (_mm_set1_ps (bend.direction > 0 ? y0 : y1)), riseOverRange (_mm_set1_ps ((bend.direction > 0 ? y1 - y0 : y0 - y1) * bend.invRange)),
          kHigh (_mm_set1_ps (bend.kHigh)), kLow (_mm_set1_ps (bend.kLow)), kSum (_mm_set1_ps (bend.kHigh + bend.kLow)),
          lowest (_mm_set1_ps (std::min (y0, y1))), highest (_mm_set1_ps (std::max (y0, y1)))
    {
    }

    /** The curve at four positions of the segment when it ends at segmentEnd. */
    template <int bendDirection>
    __m128 curveOf (__m128 x, __m128 segmentEnd) const noexcept
    {
        const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
        const auto length = _mm_max_ps (_mm_sub_ps (segmentEnd, start), one);
        // t from the start, or its mirror u from the end: only the one the bend uses
        const auto distance = bendDirection >= 0 ? _mm_sub_ps (x, start) : _mm_sub_ps (segmentEnd, x);
        const auto a = QoFastMath::clamp (_mm_div_ps (distance, length), zero, one);
        if constexpr (bendDirection == 0)
            return _mm_add_ps (first, _mm_mul_ps (a, rise));
        else
            return _mm_add_ps (base, _mm_mul_ps (expMinusOne (a, kHigh, kLow, kSum), riseOverRange));
    }

    // Float rounding may step a hair past an end value; a NaN becomes the lower end.
    static __m128 limited (__m128 y, __m128 lowestAllowed, __m128 highestAllowed) noexcept
    {
        return _mm_min_ps (_mm_max_ps (y, lowestAllowed), highestAllowed);
    }

    template <typename Function>
    auto forDirection (Function&& function) const noexcept
    {
        if (direction > 0)
            return function (std::integral_constant<int, 1> {});
        if (direction < 0)
            return function (std::integral_constant<int, -1> {});
        return function (std::integral_constant<int, 0> {});
    }

    int direction;
    __m128 start, end, first, rise, base, riseOverRange, kHigh, kLow, kSum, lowest, highest;
};

// processRun for one bend direction.
template <int bendDirection>
void shapeRun (const Segment& segment, float* positions, int numSamples, float positionScale) noexcept
{
    const auto scale = _mm_set1_ps (positionScale);
    // limited to the segment's values inside 0..1
    const auto zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f);
    const auto lowest = QoFastMath::clamp (segment.lowest, zero, one), highest = QoFastMath::clamp (segment.highest, zero, one);
    const auto shaped = [&] (__m128 position)
    {
        const auto x = _mm_mul_ps (position, scale);
        return Segment::limited (segment.curveOf<bendDirection> (x, _mm_max_ps (segment.end, x)), lowest, highest);
    };

    if (numSamples < 4)
    {
        alignas (16) float group[4] {};
        for (int i = 0; i < numSamples; ++i)
            group[i] = positions[i];
        _mm_store_ps (group, shaped (_mm_load_ps (group)));
        for (int i = 0; i < numSamples; ++i)
            positions[i] = group[i];
        return;
    }

    // a tail is the last four positions, shaped before the groups overwrite their start
    const auto lastStart = numSamples - 4;
    const auto lastGroup = shaped (_mm_loadu_ps (positions + lastStart));
    for (int i = 0; i < lastStart; i += 4)
        _mm_storeu_ps (positions + i, shaped (_mm_loadu_ps (positions + i)));
    _mm_storeu_ps (positions + lastStart, lastGroup);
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
    return segment.forDirection (
        [&] (auto direction)
        {
            const auto y = segment.curveOf<decltype (direction)::value> (_mm_set1_ps (x), segment.end);
            return _mm_cvtss_f32 (Segment::limited (y, segment.lowest, segment.highest));
        });
}

void CurveShaper::processRun (float* positions, int numSamples, float x0, float y0, float x1, float y1, const Bend& bend, float positionScale) const noexcept
{
    if (numSamples <= 0)
        return;
    const Segment segment (x0, y0, x1, y1, bend);
    segment.forDirection ([&] (auto direction) { shapeRun<decltype (direction)::value> (segment, positions, numSamples, positionScale); });
}
