/*
 * Holds the eight wave shapes as plain functions in a table whose order gives each index its
 * shape, and hands one out by index.
 */
#include "dsp/qoWavetableHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float fourPi = 12.566371f;
constexpr float twoPow18 = 3.482202253184496f; // both halves of the S-rise meet at 0.5

float bell (float x)
{
    const auto c = 0.04f * std::cos (fourPi * x) - 0.5f * std::cos (twoPi * x);
    // At x = 0 the sum is -0.46, so the result is 0; at x = 0.5 it is 0.54, giving 1.
    return c < -0.46f ? 0.0f : std::min (c + 0.46f, 1.0f);
}

float triangle (float x) { return x <= 0.5f ? 2.0f * x : 2.0f - 2.0f * x; }

float ramp (float x) { return x; }

float sRise (float x)
{
    // At x = 0.5 both branches give 3.4822 * 0.5^2.8 ≈ 0.5.
    return x < 0.5f ? twoPow18 * std::pow (x, 2.8f) : 1.0f - twoPow18 * std::pow (1.0f - x, 2.8f);
}

float riseFallRise (float x)
{
    // The pieces join at 0.65 (x = 0.35) and 0.35 (x = 0.65), and the last reaches 1 at x = 1.
    if (x < 0.35f)
        return 1.85714f * x;
    if (x < 0.65f)
        return 1.0f - x;
    return 1.85714f * x - 0.85714f;
}

float rectangle (float x) { return x > 0.5f ? 1.0f : 0.0f; }

float threeLevels (float x)
{
    if (x <= 0.333333f)
        return 0.0f;
    return x <= 0.666666f ? 0.5f : 1.0f;
}

float fourLevels (float x)
{
    if (x <= 0.25f)
        return 0.0f;
    if (x <= 0.5f)
        return 0.333333f;
    return x <= 0.75f ? 0.666666f : 1.0f;
}

using Wave = float (*) (float);
constexpr Wave waves[] = { bell, triangle, ramp, sRise, riseFallRise, rectangle, threeLevels, fourLevels };
// Keeps the table and numWaves the same length.
static_assert (std::size (waves) == qoWavetableHandler::numWaves);
} // namespace

std::function<float (float)> qoWavetableHandler::getWavetableFunc (int index) const
{
    if (index < 0 || index >= numWaves)
        return ramp;
    return waves[index];
}
