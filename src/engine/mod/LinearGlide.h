#pragma once

#include <juce_core/juce_core.h>

#include "dsp/QoFastMath.h"

/** juce::SmoothedValue's linear rule, written a block at a time: a new target starts a
    glide of a fixed number of steps; each step adds (target - value) / steps, summed, and
    the last step lands on the target. The same sums in the same order as getNextValue, so
    both give the same values to the bit; the block writer keeps the glide in registers. */
class LinearGlide
{
public:
    /** Glide length in steps; stops any glide at its target. Below 1, targets are taken at once. */
    void reset (int numSteps) noexcept
    {
        stepsToTarget = numSteps;
        setCurrentAndTarget (target);
    }

    void setCurrentAndTarget (float value) noexcept
    {
        current = target = value;
        countdown = 0;
    }

    /** An unchanged target leaves a running glide alone. */
    void setTarget (float newTarget) noexcept
    {
        if (newTarget == target)
            return;
        if (stepsToTarget <= 0)
        {
            setCurrentAndTarget (newTarget);
            return;
        }
        target = newTarget;
        countdown = stepsToTarget;
        step = (target - current) / (float) countdown;
    }

    /** Writes the next numSamples values, each times scale. */
    void write (float* out, int numSamples, float scale) noexcept
    {
        // locals, so the loops need not reread members that out might alias
        const auto increment = step;
        const auto scales = _mm_set1_ps (scale);
        auto value = current;
        auto left = countdown;
        int i = 0;
        // every step but the last adds the step, one after another as the smoother does;
        // four sums at a time share one multiply and store
        const int adding = juce::jmin (numSamples, left - 1);
        for (; i + 4 <= adding; i += 4)
        {
            const auto v0 = value + increment;
            const auto v1 = v0 + increment;
            const auto v2 = v1 + increment;
            value = v2 + increment;
            _mm_storeu_ps (out + i, _mm_mul_ps (_mm_setr_ps (v0, v1, v2, value), scales));
        }
        for (; i < adding; ++i)
        {
            value += increment;
            out[i] = scale * value;
        }
        left -= i;
        if (i < numSamples && left == 1)
        {
            value = target;
            left = 0;
            out[i++] = scale * value;
        }
        if (i < numSamples)
            QoFastMath::fill (out + i, numSamples - i, scale * target);
        current = value;
        countdown = left;
    }

    [[nodiscard]] bool isGliding() const noexcept { return countdown > 0; }
    [[nodiscard]] float getCurrent() const noexcept { return current; }
    [[nodiscard]] float getTarget() const noexcept { return target; }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    int countdown = 0;
    int stepsToTarget = 0;
};
