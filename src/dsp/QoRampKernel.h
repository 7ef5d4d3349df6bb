#pragma once

#include <xmmintrin.h>

/** Four-lane helpers shared by the SIMD phasors: a phase ramp is written four samples
    per step as (last value) + {1, 2, 3, 4} * increment, with lanes above 1 wrapped
    once. Increments stay far below 1/4, so one wrap per lane is enough. */
namespace qo::ramp
{
inline __m128 broadcastLastLane (__m128 v) noexcept
{
    return _mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 3, 3, 3));
}

/** Subtracts 1 from every lane strictly above 1 (a lane of exactly 1 stays 1). */
inline __m128 wrapAboveOne (__m128 v) noexcept
{
    const auto one = _mm_set1_ps (1.0f);
    return _mm_sub_ps (v, _mm_and_ps (_mm_cmpgt_ps (v, one), one));
}

/** Writes numGroups groups of four wrapped ramp values, each continuing from the last
    lane of laneRegister, and keeps the last group in laneRegister (both 16-byte aligned). */
inline void writeWrappedGroups (float* out, int numGroups, float* laneRegister, const float* stepVector) noexcept
{
    const auto steps = _mm_load_ps (stepVector);
    auto lanes = _mm_load_ps (laneRegister);
    for (int g = 0; g < numGroups; ++g)
    {
        lanes = wrapAboveOne (_mm_add_ps (broadcastLastLane (lanes), steps));
        _mm_storeu_ps (out + 4 * g, lanes);
    }
    _mm_store_ps (laneRegister, lanes);
}
} // namespace qo::ramp
