#pragma once

#include <juce_dsp/juce_dsp.h>

/** Trapezoid gain curve: rises from 0 at x = 0 to 1 at riseEnd, holds 1 up to fallStart and
    falls linearly to 0 at 2 fallStart (below 0 beyond). A fallStart of 0 holds 1 for ever. */
struct QoTrapezoid
{
    float riseEnd = 0.0f;
    float fallStart = 0.0f;

    [[nodiscard]] float processSample (float x) const noexcept
    {
        if (x < riseEnd)
            return riseEnd == 0.0f ? 0.0f : x / riseEnd;
        if (fallStart == 0.0f || x <= fallStart)
            return 1.0f;
        return 1.0f - (x - fallStart) / fallStart;
    }

    /** Channel 0 of input into channel 0 of output. */
    void processBlock (juce::dsp::AudioBlock<float>& input, juce::dsp::AudioBlock<float>& output) const noexcept
    {
        const auto n = juce::jmin (input.getNumSamples(), output.getNumSamples());
        const auto* in = input.getChannelPointer (0);
        auto* out = output.getChannelPointer (0);
        for (size_t i = 0; i < n; ++i)
            out[i] = processSample (in[i]);
    }
};
