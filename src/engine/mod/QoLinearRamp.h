#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoRampKernel.h"

#include <algorithm>

/** A value that moves linearly to a new target over a fixed number of samples, read one
    step per sample (the rule of juce::SmoothedValue's linear mode): each ramp sample
    counts down, takes the target exactly on the last step and value + step otherwise;
    with no ramp running it reads the target. Serves as a gain (apply) or as a signal
    (fill). */
class QoLinearRamp
{
public:
    /** Ramp length in samples; below 1 every new target is taken at once. */
    void setRampLength (int numSamples) noexcept { rampLength = numSamples; }

    /** Stops any ramp and stands at the given value. */
    void setCurrentAndTarget (float value) noexcept
    {
        current = target = value;
        samplesLeft = 0;
    }

    /** Stops any ramp at its target. */
    void skipToTarget() noexcept { setCurrentAndTarget (target); }

    /** An unchanged target leaves a running ramp alone. */
    void setTarget (float newTarget) noexcept
    {
        if (newTarget == target)
            return;
        if (rampLength < 1)
        {
            setCurrentAndTarget (newTarget);
            return;
        }
        target = newTarget;
        samplesLeft = rampLength;
        step = (newTarget - current) / (float) rampLength;
    }

    float next() noexcept
    {
        if (samplesLeft <= 0)
            return target;
        // measured back from the target, so long ramps do not drift by summed rounding
        --samplesLeft;
        current = target - step * (float) samplesLeft;
        return current;
    }

    /** Writes the next numSamples values. */
    void fill (float* data, int numSamples) noexcept
    {
        const int ramped = samplesLeft > 0 ? runRamp<false> (data, numSamples) : 0;
        std::fill_n (data + ramped, numSamples - ramped, target);
    }

    /** Multiplies numSamples samples by the next values; nothing once it stands at 1. */
    void apply (float* data, int numSamples) noexcept
    {
        const int ramped = samplesLeft > 0 ? runRamp<true> (data, numSamples) : 0;
        if (target != 1.0f)
            scaleRun (data + ramped, target, numSamples - ramped);
    }

    /** Multiplies every channel by the same gain curve: the ramp advances once. */
    void apply (juce::dsp::AudioBlock<float>& block, int startSample, int numSamples) noexcept
    {
        const auto startState = *this;
        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        {
            *this = startState;
            apply (block.getChannelPointer (channel) + startSample, numSamples);
        }
    }

    [[nodiscard]] float getCurrent() const noexcept { return current; }
    [[nodiscard]] float getTarget() const noexcept { return target; }
    [[nodiscard]] bool isRamping() const noexcept { return samplesLeft > 0; }

private:
    // A direct loop: most blocks here are a few dozen samples, where a library call's
    // set-up costs as much as the work.
    static void scaleRun (float* data, float gain, int numSamples) noexcept
    {
        const auto gains = _mm_set1_ps (gain);
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
            _mm_storeu_ps (data + i, _mm_mul_ps (_mm_loadu_ps (data + i), gains));
        for (; i < numSamples; ++i)
            data[i] *= gain;
    }

    /** The ramp's part of the next numSamples samples, as many next() calls would give
        them; returns how many samples it covered. */
    template <bool multiply>
    int runRamp (float* data, int numSamples) noexcept
    {
        const int ramped = juce::jlimit (0, juce::jmax (0, numSamples), samplesLeft);
        if (ramped == 0)
            return 0;
        qo::ramp::writeCountdownRamp<multiply> (data, ramped, target, step, samplesLeft);
        samplesLeft -= ramped;
        current = target - step * (float) samplesLeft;
        return ramped;
    }

    float current = 0.0f;
    float target = 0.0f;
    int samplesLeft = 0;
    float step = 0.0f;
    int rampLength = 0;
};
