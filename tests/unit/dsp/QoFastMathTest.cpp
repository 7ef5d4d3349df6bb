#include "dsp/QoFastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double tanhBound = 4.0e-7;

float fromBits (std::uint32_t bits)
{
    float value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}
} // namespace

TEST (QoFastMath, tanhStaysWithinItsBoundOverEveryPositiveFloat)
{
    // Every 64th float from the smallest denormal to infinity, and odd symmetry for each.
    double worst = 0.0;
    float worstAt = 0.0f;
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
        ASSERT_EQ (QoFastMath::tanh (-x), -y) << x;
        ASSERT_LE (y, 1.0f) << x;
    }
    EXPECT_LT (worst, tanhBound) << "at " << worstAt;
}

TEST (QoFastMath, tanhOfEdgeInputsIsFinite)
{
    const auto inf = std::numeric_limits<float>::infinity();
    struct Case { float input, expected; };
    const Case cases[] { { 0.0f, 0.0f }, { inf, 1.0f }, { -inf, -1.0f }, { 3.0e38f, 1.0f }, { -3.0e38f, -1.0f } };
    for (const auto& c : cases)
        EXPECT_NEAR (QoFastMath::tanh (c.input), c.expected, tanhBound) << c.input;

    EXPECT_TRUE (std::isfinite (QoFastMath::tanh (std::numeric_limits<float>::quiet_NaN())));
}

TEST (QoFastMath, tanhOverARunMatchesTheScalarFormInEveryLane)
{
    // seven samples: one group of four lanes and three single ones
    float run[7] { -4.0f, -1.5f, -0.2f, 0.0f, 0.3f, 2.2f, 12.0f };
    float expected[7];
    for (int i = 0; i < 7; ++i)
        expected[i] = QoFastMath::tanh (run[i]);
    QoFastMath::tanh (run, 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (run[i], expected[i]) << i;
}
