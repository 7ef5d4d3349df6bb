#pragma once

#include "dsp/QoFastMath.h"

/** One-pole low-pass with unity gain at DC, y[n] = x[n] + a (y[n-1] - x[n]), four samples
    per step (a = 0.98699 is 10 ms at 48 kHz for a time constant of 2 pi / (t fs)). Within a
    group the inputs are scanned in two shifts (lane k gathers (1 - a) a^j x[k - j]), then
    the carried y[n-1] enters every lane through a precomputed power (a, a^2, a^3, a^4), so
    only one multiply-add per group (per four groups in run) waits on the previous one.
    Everything is measured from the step's first input, so rounding scales with how far the
    output is from its input, as in the serial form, not with the output's size: outputs
    stay as close to the exact recursion as the serial form's (about 3e-6 at a = 0.99998 on
    full-scale noise).

    setFeedback once per block, then step groups or run whole buffers. */
struct QoOnePoleRun
{
    explicit QoOnePoleRun (float feedback = 0.0f) noexcept { setFeedback (feedback); }

    void setFeedback (float feedback) noexcept
    {
        a = feedback;
        const auto a2 = a * a;
        const auto a4 = a2 * a2;
        carry = _mm_setr_ps (a, a2, a2 * a, a4);
        carryPastGroup = _mm_mul_ps (carry, _mm_set1_ps (a4));
        carryPastTwoGroups = _mm_mul_ps (carryPastGroup, _mm_set1_ps (a4));
        carryPastThreeGroups = _mm_mul_ps (carryPastTwoGroups, _mm_set1_ps (a4));
        feedbackOne = _mm_set1_ps (a);
        feedbackTwo = _mm_set1_ps (a2);
        gain = _mm_set1_ps (1.0f - a);
    }

    /** Four outputs after the state y[n-1], which is read from lane 3 of previous. */
    [[nodiscard]] __m128 step (__m128 x, __m128 previous) const noexcept
    {
        const auto origin = _mm_shuffle_ps (x, x, 0);
        const auto carried = _mm_mul_ps (carry, _mm_sub_ps (QoFastMath::broadcastLastLane (previous), origin));
        return _mm_add_ps (origin, _mm_add_ps (scan (x, origin), carried));
    }

    /** The serial form, for the samples outside whole groups. */
    [[nodiscard]] float step (float x, float previous) const noexcept { return x + (previous - x) * a; }

    /** Filters numSamples in place from the state y and returns the last output. */
    float run (float* samples, int numSamples, float y) const noexcept { return run (samples, numSamples, y, Unchanged {}, Unchanged {}); }

    /** run with each input passed through in as it is read and each output through out as
        it is written; the state stays the filter's own. Both maps take a group of four and a
        single float. */
    template <typename InputMap, typename OutputMap>
    float run (float* samples, int numSamples, float y, InputMap in, OutputMap out) const noexcept
    {
        // a copy in registers: a store to the samples could otherwise be the coefficients'
        const auto kernel = *this;
        int i = 0;
        auto lanes = _mm_set1_ps (y);
        // Four groups from one carried state: each group's share of the ones before it in
        // the step is worked out beside the carried chain, which then waits once per sixteen.
        for (; i + 16 <= numSamples; i += 16)
        {
            const auto x = in (_mm_loadu_ps (samples + i));
            const auto origin = _mm_shuffle_ps (x, x, 0);
            const auto first = kernel.scan (x, origin);
            const auto second = kernel.scanAfter (in (_mm_loadu_ps (samples + i + 4)), origin, first);
            const auto third = kernel.scanAfter (in (_mm_loadu_ps (samples + i + 8)), origin, second);
            const auto fourth = kernel.scanAfter (in (_mm_loadu_ps (samples + i + 12)), origin, third);
            const auto offset = _mm_sub_ps (QoFastMath::broadcastLastLane (lanes), origin);
            _mm_storeu_ps (samples + i, out (carried (origin, first, kernel.carry, offset)));
            _mm_storeu_ps (samples + i + 4, out (carried (origin, second, kernel.carryPastGroup, offset)));
            _mm_storeu_ps (samples + i + 8, out (carried (origin, third, kernel.carryPastTwoGroups, offset)));
            lanes = carried (origin, fourth, kernel.carryPastThreeGroups, offset);
            _mm_storeu_ps (samples + i + 12, out (lanes));
        }
        if (i + 8 <= numSamples)
        {
            const auto x = in (_mm_loadu_ps (samples + i));
            const auto origin = _mm_shuffle_ps (x, x, 0);
            const auto first = kernel.scan (x, origin);
            const auto second = kernel.scanAfter (in (_mm_loadu_ps (samples + i + 4)), origin, first);
            const auto offset = _mm_sub_ps (QoFastMath::broadcastLastLane (lanes), origin);
            _mm_storeu_ps (samples + i, out (carried (origin, first, kernel.carry, offset)));
            lanes = carried (origin, second, kernel.carryPastGroup, offset);
            _mm_storeu_ps (samples + i + 4, out (lanes));
            i += 8;
        }
        for (; i + 4 <= numSamples; i += 4)
        {
            lanes = kernel.step (in (_mm_loadu_ps (samples + i)), lanes);
            _mm_storeu_ps (samples + i, out (lanes));
        }
        y = _mm_cvtss_f32 (QoFastMath::broadcastLastLane (lanes));
        for (; i < numSamples; ++i)
        {
            y = kernel.step (in (samples[i]), y);
            samples[i] = out (y);
        }
        return y;
    }

    struct Unchanged
    {
        __m128 operator() (__m128 v) const noexcept { return v; }
        float operator() (float v) const noexcept { return v; }
    };

    /** The group's own response from rest at origin, measured from origin. */
    [[nodiscard]] __m128 scan (__m128 x, __m128 origin) const noexcept
    {
        auto u = _mm_mul_ps (gain, _mm_sub_ps (x, origin));
        u = _mm_add_ps (u, _mm_mul_ps (feedbackOne, shiftUp<1> (u)));
        return _mm_add_ps (u, _mm_mul_ps (feedbackTwo, shiftUp<2> (u)));
    }

    /** scan of a group that follows before in the same step, before's last lane carried in. */
    [[nodiscard]] __m128 scanAfter (__m128 x, __m128 origin, __m128 before) const noexcept
    {
        return _mm_add_ps (scan (x, origin), _mm_mul_ps (carry, QoFastMath::broadcastLastLane (before)));
    }

    /** A group's outputs: its response from rest plus the step's carried offset, by its powers. */
    [[nodiscard]] static __m128 carried (__m128 origin, __m128 response, __m128 powers, __m128 offset) noexcept
    {
        return _mm_add_ps (origin, _mm_add_ps (response, _mm_mul_ps (powers, offset)));
    }

    /** The value before each lane: (previous[3], group[0], group[1], group[2]). */
    [[nodiscard]] static __m128 delayedByOne (__m128 group, __m128 previous) noexcept
    {
        const auto last = _mm_srli_si128 (_mm_castps_si128 (previous), 12);
        return _mm_castsi128_ps (_mm_or_si128 (_mm_slli_si128 (_mm_castps_si128 (group), 4), last));
    }

    /** The lanes moved up by n, zeros shifted in at lane 0. */
    template <int n>
    [[nodiscard]] static __m128 shiftUp (__m128 v) noexcept
    {
        return _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (v), 4 * n));
    }

    float a;
    // carry: a .. a^4; past one, two, three groups: a^5 .. a^8, a^9 .. a^12, a^13 .. a^16
    __m128 carry, carryPastGroup, carryPastTwoGroups, carryPastThreeGroups, feedbackOne, feedbackTwo, gain;
};
