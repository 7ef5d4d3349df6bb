#include "engine/mod/CurveShaper.h"

#include <algorithm>
#include <cmath>

namespace
{
double bendFactor (double magnitude) noexcept
{
    const auto m = 0.91 * std::pow (1.2 * (magnitude + 1.0e-20), 0.41);
    return m / (1.0 - m);
}

double exponentialRamp (double t, double k) noexcept
{
    return std::expm1 (t * k) / std::expm1 (k);
}
} // namespace

float CurveShaper::process (float x, float x0, float y0, float x1, float y1, float curvature) const noexcept
{
    // Outside its span a segment holds its end values: the exponential would
    // overflow there, and a bend beyond |1| would turn the factor negative.
    const auto length = std::max (x1 - x0, 1.0f);
    const auto t = std::clamp ((x - x0) / length, 0.0f, 1.0f);

    if (! (std::abs (curvature) >= 0.001f))
        return y0 + t * (y1 - y0);

    const auto rise = static_cast<double> (y1) - static_cast<double> (y0);
    const auto k = bendFactor (std::min (std::abs (static_cast<double> (curvature)), 1.0));

    if (curvature > 0.0f)
        return static_cast<float> (y0 + rise * exponentialRamp (t, k));

    const auto u = std::clamp ((x1 - x) / length, 0.0f, 1.0f);
    return static_cast<float> (y1 - rise * exponentialRamp (u, k));
}
