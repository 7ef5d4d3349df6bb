/*
 * Checks the QoFastMath approximations against double-precision standard functions. Scalar tanh is
 * swept over every 64th positive float bit pattern, with exact odd symmetry and a ceiling of 1.
 * The four-lane sin, exp, reciprocal and softClip are sampled over fixed ranges by worstError,
 * which reads lane 0 of a broadcast input. Further tests pin edge inputs to finite limits and
 * check that select and broadcastLastLane keep lanes apart. They also check that the run form of
 * tanh equals the scalar form and that fill writes exactly n samples.
 */
#include "dsp/QoFastMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// An absolute bound on tanh's error against std::tanh in double.
constexpr double tanhBound = 4.0e-7;

float fromBits (std::uint32_t bits)
{
    float value;
    // memcpy reinterprets the bit pattern as a float without breaking aliasing rules.
    std::memcpy (&value, &bits, sizeof value);
    return value;
}
} // namespace

TEST (QoFastMath, tanhStaysWithinItsBoundOverEveryPositiveFloat)
{
    // Every 64th float from the smallest denormal to infinity, and odd symmetry for each.
    double worst = 0.0;
    float worstAt = 0.0f;
    // Bit pattern 1 is the smallest positive denormal and 0x7f800000 is +infinity, which the loop
    // stops before; stepping by 64 visits about 33 million values.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 64)
    {
        const auto x = fromBits (bits);
        const auto y = QoFastMath::tanh (x);
        const auto error = std::abs ((double) y - std::tanh ((double) x));
        if (error > worst)
        {
            worst = error;
            worstAt = x;
        }
        // ASSERT stops at the first failing input, so one broken region does not flood the log
        // with millions of failures.
        ASSERT_EQ (QoFastMath::tanh (-x), -y) << x;
        ASSERT_LE (y, 1.0f) << x;
    }
    EXPECT_LT (worst, tanhBound) << "at " << worstAt;
}

TEST (QoFastMath, tanhOfEdgeInputsIsFinite)
{
    const auto inf = std::numeric_limits<float>::infinity();
    struct Case { float input, expected; };
    // Plus and minus 3e38 sit close to the largest finite float, where the approximation must
    // still reach the limit of 1 or -1.
    const Case cases[] { { 0.0f, 0.0f }, { inf, 1.0f }, { -inf, -1.0f }, { 3.0e38f, 1.0f }, { -3.0e38f, -1.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (QoFastMath::tanh (c.input), c.expected, tanhBound) << c.input;

    // For NaN only a finite result is required; no particular value is checked.
    EXPECT_TRUE (std::isfinite (QoFastMath::tanh (std::numeric_limits<float>::quiet_NaN())));
}

TEST (QoFastMath, tanhOverARunMatchesTheScalarFormInEveryLane)
{
    // seven samples: one group of four lanes and three single ones
    float run[7] { -4.0f, -1.5f, -0.2f, 0.0f, 0.3f, 2.2f, 12.0f };
    // The scalar results are taken first, because the run form overwrites run in place.
    float expected[7];
    for (int i = 0; i < 7; ++i)
        expected[i] = QoFastMath::tanh (run[i]);
    QoFastMath::tanh (run, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (run[i], expected[i]) << i;
}

namespace
{
// Reads the lowest lane, the one _mm_set1_ps filled along with every other lane.
float lane0 (__m128 v)
{
    return _mm_cvtss_f32 (v);
}

/** Largest error of a four-lane function against a double reference over [from, to],
    absolute or relative to the reference. */
template <typename Fast, typename Exact>
double worstError (Fast fast, Exact exact, float from, float to, int numPoints, bool relative)
{
    double worst = 0.0;
    for (int i = 0; i <= numPoints; ++i)
    {
        // Computed in float from i over numPoints, so i = 0 gives from and i = numPoints gives to,
        // and numPoints + 1 points are checked.
        const auto x = from + (to - from) * (float) i / (float) numPoints;
        const auto reference = exact ((double) x);
        auto error = std::abs ((double) lane0 (fast (_mm_set1_ps (x))) - reference);
        if (relative)
            error /= std::abs (reference);
        worst = std::max (worst, error);
    }
    return worst;
}
} // namespace

TEST (QoFastMath, approximationsStayWithinTheirStatedBounds)
{
    struct Case
    {
        const char* name;
        double (*exact) (double);
        __m128 (*fast) (__m128);
        float from, to;
        bool relative;
        double bound;
    };
    // softClip's reference is v(v² + 27) / (9v² + 27) on [-3, 3]; at v = 3 it gives 3 × 36 / 108 =
    // 1, the level the edge test expects beyond +3.
    const Case cases[] {
        { "sin", [] (double x) { return std::sin (x); }, [] (__m128 x) { return QoFastMath::sin (x); }, -1000.0f, 1000.0f, false, 1.5e-7 },
        { "exp", [] (double x) { return std::exp (x); }, [] (__m128 x) { return QoFastMath::exp (x); }, -87.0f, 87.0f, true, 1.5e-7 },
        { "reciprocal", [] (double x) { return 1.0 / x; }, [] (__m128 x) { return QoFastMath::reciprocal (x); }, 1.0e-3f, 1.0e3f, true, 2.5e-7 },
        { "reciprocal of negatives", [] (double x) { return 1.0 / x; }, [] (__m128 x) { return QoFastMath::reciprocal (x); }, -1.0e6f, -1.0e-6f, true, 2.5e-7 },
        { "softClip", [] (double v) { return v * (v * v + 27.0) / (9.0 * v * v + 27.0); },
          [] (__m128 v) { return QoFastMath::softClip (v); }, -3.0f, 3.0f, false, 3.0e-7 },
    };
    for (const auto& c : cases)
        EXPECT_LT (worstError (c.fast, c.exact, c.from, c.to, 400000, c.relative), c.bound) << c.name;
}

TEST (QoFastMath, edgeInputsGiveFiniteLimitedResults)
{
    const auto inf = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { const char* name; float result, expected; };
    // The cases pin the limits: softClip gives 1 for NaN and above 3, exp of a huge input equals
    // exp at a fixed upper input, clamp of NaN gives the upper bound 2, and wrapAboveOne keeps 1
    // but maps 1.25 to 0.25.
    const Case cases[] {
        { "softClip beyond +3", lane0 (QoFastMath::softClip (_mm_set1_ps (3.5f))), 1.0f },
        { "softClip of -inf", lane0 (QoFastMath::softClip (_mm_set1_ps (-inf))), -1.0f },
        { "softClip of huge", lane0 (QoFastMath::softClip (_mm_set1_ps (3.0e38f))), 1.0f },
        { "softClip of NaN", lane0 (QoFastMath::softClip (_mm_set1_ps (nan))), 1.0f },
        { "exp of huge", lane0 (QoFastMath::exp (_mm_set1_ps (1.0e30f))), std::exp (88.3762626647949f) },
        { "exp of -inf", lane0 (QoFastMath::exp (_mm_set1_ps (-inf))), 0.0f },
        { "clamp of NaN", lane0 (QoFastMath::clamp (_mm_set1_ps (nan), _mm_set1_ps (-1.0f), _mm_set1_ps (2.0f))), 2.0f },
        { "wrap of 1", lane0 (QoFastMath::wrapAboveOne (_mm_set1_ps (1.0f))), 1.0f },
        { "wrap above 1", lane0 (QoFastMath::wrapAboveOne (_mm_set1_ps (1.25f))), 0.25f },
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE (std::isfinite (c.result)) << c.name;
        // The tolerance scales with the expected value, so an expected 0 (exp of -inf) allows no
        // error at all.
        EXPECT_NEAR (c.result, c.expected, std::abs (c.expected) * 1.0e-6f) << c.name;
    }
}

TEST (QoFastMath, laneHelpersKeepEachLaneApart)
{
    // Aligned so the aligned store _mm_store_ps can write into it.
    alignas (16) float out[4];
    // Only lanes 0 and 2 hold values greater than 0, so those two lanes get all bits set and pick
    // 7.
    const auto mask = _mm_cmpgt_ps (_mm_setr_ps (1.0f, -1.0f, 2.0f, 0.0f), _mm_setzero_ps());
    _mm_store_ps (out, QoFastMath::select (mask, _mm_set1_ps (7.0f), _mm_setr_ps (10.0f, 11.0f, 12.0f, 13.0f)));
    EXPECT_EQ (std::vector<float> (out, out + 4), (std::vector<float> { 7.0f, 11.0f, 7.0f, 13.0f }));

    // Lane 3 holds 4, and every output lane must become 4.
    _mm_store_ps (out, QoFastMath::broadcastLastLane (_mm_setr_ps (1.0f, 2.0f, 3.0f, 4.0f)));
    EXPECT_EQ (std::vector<float> (out, out + 4), (std::vector<float> (4, 4.0f)));
}

TEST (QoFastMath, fillWritesExactlyItsRunWhateverTheTail)
{
    // Lengths on both sides of multiples of 4, 16 and 32, including 0, so every vector and tail
    // split is visited.
    for (const int n : { 0, 1, 3, 4, 5, 8, 15, 16, 17, 31, 32, 35 })
    {
        // One extra slot holds -1 as a sentinel; for n = 0 it is the only slot and must stay
        // untouched.
        std::vector<float> out ((size_t) n + 1, -1.0f);
        QoFastMath::fill (out.data(), n, 0.25f);
        EXPECT_EQ (std::count (out.begin(), out.end() - 1, 0.25f), n) << n << " samples";
        EXPECT_EQ (out.back(), -1.0f) << "the sample after a run of " << n;
    }
}
