/*
 * Checks that QoFiniteGuard::zeroNonFinite turns NaN and infinities into 0 and leaves other
 * values, denormals included, unchanged. It also checks that zeroNonFiniteAndLimit does the same
 * but then holds the result within ±20. The eleven cases are rotated by offsets 0 to 3, so each
 * value passes through every lane of the groups of four and through the scalar tail.
 */
#include "dsp/QoFiniteGuard.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();
// A denormal must come back unchanged, not flushed to zero.
constexpr float denormal = std::numeric_limits<float>::denorm_min();

struct Case
{
    float input, guarded, limited;
};

// Eleven samples: two full groups of four and a scalar tail, so each value is seen in both paths.
const std::vector<Case> cases {
    { nan, 0.0f, 0.0f },
    { inf, 0.0f, 0.0f },
    { -inf, 0.0f, 0.0f },
    { 3.5f, 3.5f, 3.5f },
    { 25.0f, 25.0f, 20.0f },
    { -25.0f, -25.0f, -20.0f },
    { denormal, denormal, denormal },
    { -0.5f, -0.5f, -0.5f },
    { nan, 0.0f, 0.0f },
    { 20.0f, 20.0f, 20.0f },
    { -inf, 0.0f, 0.0f },
};
} // namespace

TEST (QoFiniteGuard, zeroesNonFiniteSamplesAndLimitsTheRestInGroupsAndTail)
{
    for (size_t offset = 0; offset < 4; ++offset) // every value in every lane and in the tail
    {
        std::vector<float> guarded, limited;
        for (size_t i = 0; i < cases.size(); ++i)
            guarded.push_back (cases[(i + offset) % cases.size()].input);
        limited = guarded;

        QoFiniteGuard::zeroNonFinite (guarded.data(), (int) guarded.size());
        QoFiniteGuard::zeroNonFiniteAndLimit (limited.data(), (int) limited.size(), 20.0f);

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const auto& c = cases[(i + offset) % cases.size()];
            EXPECT_EQ (guarded[i], c.guarded) << "input " << c.input << " at " << i;
            EXPECT_EQ (limited[i], c.limited) << "input " << c.input << " at " << i;
        }
    }
}
