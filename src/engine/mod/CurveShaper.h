#pragma once

/** One bent segment of a shaper curve, from (x0, y0) to (x1, y1). A curvature c in
    (0, 1] leaves y0 slowly and arrives steeply, along (e^(t k) - 1) / (e^k - 1) with
    k = m / (1 - m), m = 0.91 (1.2 c)^0.41 (k is about 50 at c = 1); a negative c is the
    mirror image, and |c| below 0.001 is a straight line. The segment length used is never
    below 1, so callers scale x to their own resolution. Stateless; the editor draws with
    the same class. */
class CurveShaper
{
public:
    [[nodiscard]] static float process (float x, float x0, float y0, float x1, float y1, float curvature) noexcept;
};
