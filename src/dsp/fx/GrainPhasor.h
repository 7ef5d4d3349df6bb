#pragma once

#include <JuceHeader.h>

/** Phase ramp 0..1 that runs forward or backward (signed frequency), with the magnitude of
    a new frequency ramped linearly over 10 ms. Feeds the grain taps of the pitch shifters. */
struct GrainPhasor
{
    float sampleRate = 44100.0f;
    float invSampleRate = 1.0f / 44100.0f;
    float phase = 0.0f;
    float frequency = 0.0f;
    float increment = 0.0f;
    bool negative = false;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> magnitudeSmoother { 0.0f };

    void prepare (double rate) noexcept
    {
        sampleRate = (float) rate;
        invSampleRate = 1.0f / juce::jmax (1000.0f, sampleRate);
        magnitudeSmoother.reset ((int) std::floor (0.01f * sampleRate));
        increment = std::abs (frequency) * invSampleRate;
    }

    /** Writes n phases (each taken before its advance) for the frequency f in Hz. */
    void process (float f, float* out, int n) noexcept
    {
        frequency = f;
        negative = f < 0.0f;
        const auto magnitude = std::abs (f);
        increment = magnitude * invSampleRate;
        magnitudeSmoother.setTargetValue (magnitude);
        const auto direction = negative ? -1.0f : 1.0f;
        for (int i = 0; i < n; ++i)
        {
            out[i] = phase;
            const auto step = magnitudeSmoother.isSmoothing() ? invSampleRate * magnitudeSmoother.getNextValue() : increment;
            phase += direction * step;
            phase -= std::floor (phase);
        }
    }
};
