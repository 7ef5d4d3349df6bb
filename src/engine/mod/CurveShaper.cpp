#include "engine/mod/CurveShaper.h"

#include <algorithm>
#include <cmath>

namespace
{
double bendOf (double magnitude) noexcept
{
    const double m = 0.91 * std::pow (1.2 * (magnitude + 1.0e-20), 0.41);
    return m / (1.0 - m);
}
} // namespace

float CurveShaper::process (float x, float x0, float y0, float x1, float y1, float curvature) noexcept
{
    const float length = std::max (x1 - x0, 1.0f);

    if (std::abs (curvature) < 0.001f)
        return y0 + (x - x0) / length * (y1 - y0);

    const double k = bendOf (std::abs ((double) curvature));
    const double range = (double) y1 - (double) y0;
    if (curvature > 0.0f)
    {
        const double t = (double) (x - x0) / length;
        return (float) (y0 + range * (std::exp (t * k) - 1.0) / (std::exp (k) - 1.0));
    }

    const double u = (double) (x1 - x) / length;
    return (float) (y1 - range * (std::exp (u * k) - 1.0) / (std::exp (k) - 1.0));
}
