#pragma once

#include "dsp/QoFastMath.h"

/** Four-lane ramp kernels. The SIMD phasors write a phase ramp four samples per step as
    (last value) + {1, 2, 3, 4} * increment. Increments stay far below 1/4, so one wrap per
    lane is enough. Each takes its start and steps in registers and returns the last
    group written. The gain ramps count down to their
    target (writeCountdownRamp). */
namespace qo::ramp
{
/** numGroups groups, each next (previous group) from lanes on; returns the last group
    written (lanes itself when there is none). Two groups a turn: each waits on the one
    before anyway, the loop's own count need not. */
template <typename Next>
inline __m128 writeGroups (float* out, int numGroups, __m128 lanes, Next next) noexcept
{
    auto* const pairsEnd = out + 8 * (numGroups / 2);
    for (; out != pairsEnd; out += 8)
    {
        lanes = next (lanes);
        _mm_storeu_ps (out, lanes);
        lanes = next (lanes);
        _mm_storeu_ps (out + 4, lanes);
    }
    if ((numGroups & 1) != 0)
    {
        lanes = next (lanes);
        _mm_storeu_ps (out, lanes);
    }
    return lanes;
}

/** numGroups groups of the ramp wrapped into 0..1, each continuing from the last lane
    of lanes. Takes and returns registers, so a caller that builds its start in
    registers never stores and reloads it. */
inline __m128 writeWrappedGroups (float* out, int numGroups, __m128 lanes, __m128 steps) noexcept
{
    return writeGroups (out, numGroups, lanes, [steps] (__m128 v) {
        return QoFastMath::wrapAboveOne (_mm_add_ps (QoFastMath::broadcastLastLane (v), steps));
    });
}

inline void writeWrappedGroups (float* out, int numGroups, float* laneRegister, const float* stepVector) noexcept
{
    _mm_store_ps (laneRegister, writeWrappedGroups (out, numGroups, _mm_load_ps (laneRegister), _mm_load_ps (stepVector)));
}

/** writeWrappedGroups for a ramp known to stay at or below 1 over its groups, where the
    wrap does nothing: the running start moves on by one add a group and each group's
    lanes hang off it, so the loop waits on a single add per group, not on a shuffle, an
    add and a wrap. The same float sums, so the values agree to the bit. */
inline __m128 writeRisingGroups (float* out, int numGroups, __m128 lanes, __m128 steps) noexcept
{
    auto start = QoFastMath::broadcastLastLane (lanes);
    const auto groupStep = QoFastMath::broadcastLastLane (steps);
    for (int g = 0; g < numGroups; ++g)
    {
        lanes = _mm_add_ps (start, steps);
        _mm_storeu_ps (out + 4 * g, lanes);
        start = _mm_add_ps (start, groupStep);
    }
    return lanes;
}

/** numGroups groups of the ramp held at ceiling once it gets there (a one-shot cycle). */
inline __m128 writeCappedGroups (float* out, int numGroups, __m128 lanes, __m128 steps, float ceiling) noexcept
{
    const auto top = _mm_set1_ps (ceiling);
    return writeGroups (out, numGroups, lanes, [steps, top] (__m128 v) {
        return _mm_min_ps (_mm_add_ps (QoFastMath::broadcastLastLane (v), steps), top);
    });
}

/** numGroups groups of the wrapped ramp from start (all four lanes the start phase), each
    shifted by offset and wrapped again; the unshifted ramp runs on beside it. */
inline __m128 writeOffsetGroups (float* out, int numGroups, __m128 start, __m128 steps, float offset) noexcept
{
    const auto shift = _mm_set1_ps (offset);
    auto ramp = start, lanes = start;
    for (int g = 0; g < numGroups; ++g)
    {
        ramp = QoFastMath::wrapAboveOne (_mm_add_ps (QoFastMath::broadcastLastLane (ramp), steps));
        lanes = QoFastMath::wrapAboveOne (_mm_add_ps (ramp, shift));
        _mm_storeu_ps (out + 4 * g, lanes);
    }
    return lanes;
}

/** The last numSamples values of a linear ramp that ends on target: value i is
    target - step * (countdown - 1 - i), the countdown running down to countdown - numSamples.
    Written into out, or with multiply, multiplied into it. Each value is the same float
    arithmetic a sample-by-sample ramp does, so both agree to the bit. */
template <bool multiply>
inline void writeCountdownRamp (float* out, int numSamples, float target, float step, int countdown) noexcept
{
    const auto targets = _mm_set1_ps (target);
    const auto steps = _mm_set1_ps (step);
    const auto four = _mm_set1_ps (4.0f);
    // whole numbers below 2^24, so the float countdown stays exact
    auto left = _mm_setr_ps ((float) (countdown - 1), (float) (countdown - 2), (float) (countdown - 3), (float) (countdown - 4));
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        auto values = _mm_sub_ps (targets, _mm_mul_ps (steps, left));
        if constexpr (multiply)
            values = _mm_mul_ps (_mm_loadu_ps (out + i), values);
        _mm_storeu_ps (out + i, values);
        left = _mm_sub_ps (left, four);
    }
    for (; i < numSamples; ++i)
    {
        const auto value = target - step * (float) (countdown - 1 - i);
        out[i] = multiply ? out[i] * value : value;
    }
}
} // namespace qo::ramp
