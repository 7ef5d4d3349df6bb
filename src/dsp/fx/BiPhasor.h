#pragma once

#include <juce_dsp/juce_dsp.h>

/** Phase ramp that runs up or down: each sample writes the phase before its step, the
    step being +-|f| / rate (or the glided magnitude while it ramps), the phase wrapped
    into [0, 1). Two-channel blocks get the ramp copied into channel 1. */
template <typename T>
struct BiPhasor
{
    T sampleRate = 44100;
    T invSampleRate = T (1) / T (44100);
    T phase = 0;
    T frequency = 0;
    T increment = 0;
    bool negative = false;
    juce::SmoothedValue<T, juce::ValueSmoothingTypes::Linear> magnitudeSmoother;

    void prepare (double rate) noexcept
    {
        sampleRate = (T) rate;
        invSampleRate = T (1) / juce::jmax (T (1000), sampleRate);
        magnitudeSmoother.reset ((int) std::floor (0.01 * rate));
        increment = std::abs (frequency) * invSampleRate;
    }

    void reset() noexcept
    {
        phase = 0;
        magnitudeSmoother.setCurrentAndTargetValue (magnitudeSmoother.getTargetValue());
    }

    void setFrequency (T hz) noexcept
    {
        frequency = hz;
        negative = hz < 0;
        magnitudeSmoother.setTargetValue (std::abs (hz));
        increment = std::abs (hz) * invSampleRate;
    }

    void process (juce::dsp::AudioBlock<T>& block) noexcept
    {
        auto* out = block.getChannelPointer (0);
        const auto n = (int) block.getNumSamples();
        const T sign = negative ? T (-1) : T (1);
        for (int i = 0; i < n; ++i)
        {
            out[i] = phase;
            const auto step = magnitudeSmoother.isSmoothing() ? invSampleRate * sign * magnitudeSmoother.getNextValue()
                                                              : sign * increment;
            phase += step;
            while (phase >= T (1))
                phase -= T (1);
            while (phase < T (0))
                phase += T (1);
        }
        if (block.getNumChannels() == 2)
            juce::FloatVectorOperations::copy (block.getChannelPointer (1), out, n);
    }
};
