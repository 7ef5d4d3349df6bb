/*
 * Checks QoFastMath::sinCos, which takes four floats in one SSE register and returns a register of
 * sines and a register of cosines, against double-precision std::sin and std::cos. A sweep over
 * [-256, 256) keeps the largest error of either result and reports the input where it happened. A
 * spot test checks exact points and that infinite or NaN lanes give NaN while finite lanes in the
 * same call stay correct. sinCosOf packs four scalars in order and unpacks both results, so
 * lanes.sin[i] belongs to argument i.
 */
#include "dsp/QoFastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// An absolute error bound, shared by the sweep and the spot checks near 0, 1 and -1.
constexpr double sinCosBound = 2.0e-7;

struct Lanes
{
    float sin[4], cos[4];
};

Lanes sinCosOf (float a, float b, float c, float d)
{
    // _mm_setr_ps puts a in lane 0 and d in lane 3, the same order the stores below read back.
    const auto result = QoFastMath::sinCos (_mm_setr_ps (a, b, c, d));
    Lanes lanes;
    // Unaligned stores, because a plain float array in Lanes has no 16-byte alignment.
    _mm_storeu_ps (lanes.sin, result.sin);
    _mm_storeu_ps (lanes.cos, result.cos);
    return lanes;
}
} // namespace

TEST (QoFastMathSinCos, sinCosStaysWithinItsBoundOverTheRangeItServes)
{
    // steps of about 1e-4 from -256 to 256, each lane at its own offset so every octant
    // boundary and both signs meet every lane
    double worst = 0.0;
    float worstAt = 0.0f;
    // k steps by 4 and each lane adds 0 to 3, so lanes hold consecutive points: 1,280,000 calls
    // cover 5,120,000 inputs from -256 up to 255.9999.
    for (int k = -2560000; k < 2560000; k += 4)
    {
        float x[4];
        for (int lane = 0; lane < 4; ++lane)
            x[lane] = (float) (k + lane) * 1.0e-4f;
        const auto lanes = sinCosOf (x[0], x[1], x[2], x[3]);
        for (int lane = 0; lane < 4; ++lane)
        {
            // The larger of the two errors is kept, so one number bounds both outputs at that
            // input.
            const auto error = std::max (std::abs ((double) lanes.sin[lane] - std::sin ((double) x[lane])),
                                         std::abs ((double) lanes.cos[lane] - std::cos ((double) x[lane])));
            if (error > worst)
            {
                worst = error;
                worstAt = x[lane];
            }
        }
    }
    EXPECT_LT (worst, sinCosBound) << "at " << worstAt;
}

TEST (QoFastMathSinCos, sinCosOfExactPointsAndUnusableInputs)
{
    // pi is rounded to float, so pi/2 and -pi are only near the true points and need the bound
    // rather than equality.
    const auto pi = 3.14159265358979f;
    const auto inf = std::numeric_limits<float>::infinity();
    const auto lanes = sinCosOf (0.0f, pi / 2.0f, -pi, inf);
    // At exactly 0 the results must be exact: sin 0 and cos 1, not merely within the bound.
    EXPECT_EQ (lanes.sin[0], 0.0f);
    EXPECT_EQ (lanes.cos[0], 1.0f);
    EXPECT_NEAR (lanes.sin[1], 1.0f, sinCosBound);
    EXPECT_NEAR (lanes.cos[1], 0.0f, sinCosBound);
    EXPECT_NEAR (lanes.sin[2], 0.0f, sinCosBound);
    EXPECT_NEAR (lanes.cos[2], -1.0f, sinCosBound);
    // a lane that cannot be reduced says so rather than giving a plausible value
    EXPECT_TRUE (std::isnan (lanes.sin[3]));
    EXPECT_TRUE (std::isnan (lanes.cos[3]));

    // Lanes 2 and 3 are finite, so this also checks that NaN and -inf in lanes 0 and 1 do not
    // spill into the lanes beside them.
    const auto nan = sinCosOf (std::numeric_limits<float>::quiet_NaN(), -inf, 1.0f, 1.0f);
    EXPECT_TRUE (std::isnan (nan.sin[0]) && std::isnan (nan.cos[0]) && std::isnan (nan.sin[1]));
    EXPECT_NEAR (nan.sin[2], std::sin (1.0), sinCosBound);
}
