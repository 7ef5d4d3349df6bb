#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** A function over [minimum, maximum] sampled at evenly spaced points, read with clamping
    and linear interpolation: the arithmetic of juce::dsp::LookupTableTransform to the bit,
    with a block form that reads four samples per step, which that class does not have. */
class QoTableTransform
{
public:
    /** Allocates: call off the audio thread. */
    void initialise (const std::function<float (float)>& function, float minimum, float maximum, size_t numPoints);

    [[nodiscard]] float processSample (float x) const noexcept
    {
        return processSampleUnchecked (juce::jlimit (minimumInput, maximumInput, x));
    }

    /** x within [minimum, maximum]. */
    [[nodiscard]] float processSampleUnchecked (float x) const noexcept
    {
        const auto index = scaler * x + offset;
        const auto i = (unsigned int) index;
        const auto fraction = index - (float) i;
        const auto x0 = points[i], x1 = points[i + 1];
        return x0 + fraction * (x1 - x0);
    }

    /** processSample of each of n samples, in place. */
    void processBlock (float* samples, int n) const noexcept;

private:
    std::vector<float> points; // one guard point past the last, equal to it
    float minimumInput = 0.0f, maximumInput = 1.0f, scaler = 1.0f, offset = 0.0f;
};
