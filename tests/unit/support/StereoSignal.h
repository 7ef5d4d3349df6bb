#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

/** Two channels of samples that a block processes in place through block(). */
struct StereoSignal
{
    explicit StereoSignal (size_t numSamples, float value = 0.0f) : left (numSamples, value), right (numSamples, value) {}

    /** Uniform noise in -gain..gain, left and right drawn in turn; the same for a seed. */
    static StereoSignal noise (size_t numSamples, float gain, int seed)
    {
        StereoSignal s (numSamples);
        juce::Random random (seed);
        for (size_t i = 0; i < numSamples; ++i)
        {
            s.left[i] = gain * (random.nextFloat() * 2.0f - 1.0f);
            s.right[i] = gain * (random.nextFloat() * 2.0f - 1.0f);
        }
        return s;
    }

    juce::dsp::AudioBlock<float> block()
    {
        channels[0] = left.data();
        channels[1] = right.data();
        return { channels, 2, left.size() };
    }

    std::vector<float> left, right;
    float* channels[2] {};
};
