#pragma once

#include <algorithm>
#include <cmath>

// Where a response display draws a magnitude, as a share of its height from the top:
// 0 dB at 0.41668 and 0.02625 of the height per dB, held at +18.4 dB at the top;
// -24 dB and less, zero, negative or non-finite magnitudes sit at the floor 0.941668,
// below the visible area, so a broken coefficient set can never draw a wild line.
namespace ResponseLevel
{
constexpr float floorLevel = 0.941668f;

inline float of (float magnitude) noexcept
{
    if (! std::isfinite (magnitude))
        return floorLevel;
    const float g = std::min (magnitude, 23.9f);
    if (g < 0.063096f || g <= 0.0f)
        return floorLevel;
    const float db = 20.0f * std::log10 (g);
    const float v = (std::max (db, -24.0f) + 24.0f) * 0.0375f + 0.1f;
    return 1.0f - std::min (v, 1.69f) * 0.58332f;
}
} // namespace ResponseLevel
