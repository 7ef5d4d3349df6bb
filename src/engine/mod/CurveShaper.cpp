#include "engine/mod/CurveShaper.h"

#include <algorithm>
#include <cmath>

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
        return static_cast<float> (y0 + rise * std::expm1 (t * bend.k) * bend.invRange);

    const auto u = std::clamp ((x1 - x) / length, 0.0f, 1.0f);
    return static_cast<float> (y1 - rise * std::expm1 (u * bend.k) * bend.invRange);
}
