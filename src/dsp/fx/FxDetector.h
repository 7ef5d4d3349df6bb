#pragma once

#include <juce_dsp/juce_dsp.h>

/** The dynamics units' detector input: for exactly two channels the larger of the two
    signed samples (not of their magnitudes), for any other count channel 0. */
struct FxDetector
{
    static void signedMax (const juce::dsp::AudioBlock<float>& block, float* out, size_t n) noexcept
    {
        if (block.getNumChannels() == 0)
        {
            std::fill (out, out + n, 0.0f);
            return;
        }
        const auto* left = block.getChannelPointer (0);
        if (block.getNumChannels() == 2)
        {
            const auto* right = block.getChannelPointer (1);
            for (size_t i = 0; i < n; ++i)
                out[i] = juce::jmax (left[i], right[i]);
        }
        else
            std::copy (left, left + n, out);
    }
};
