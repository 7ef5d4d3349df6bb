#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoOnePoleRun.h"

#include <type_traits>

/** One-pole low-pass that softens a modulation signal in place:
    y[n] = (1 - c) x[n] + c y[n-1], c = exp(-2 pi / (t fs)) for a time t in seconds
    (c = 0.98699 for 10 ms at 48 kHz). Starts as 5 ms at 44.1 kHz until the first
    setSmthTimeSec; times of 1 us or less switch it off. */
class QoSmoother
{
public:
    /** Stores the rate only; the coefficient changes through setSmthTimeSec. */
    void prepare (const juce::dsp::ProcessSpec& spec) noexcept
    {
        sampleRate = (float) spec.sampleRate;
        smoothingSeconds = -1.0f;
    }
    void reset() noexcept { state = 0.0f; }

    /** The engines set their time every block; most blocks it has not moved. */
    void setSmthTimeSec (float seconds) noexcept
    {
        if (seconds != smoothingSeconds)
            setNewTime (seconds);
    }
    [[nodiscard]] bool isActive() const noexcept { return coef > 0.0f; }

    /** Filters channel 0 of the block in place, numSamples from its start sample. */
    void process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    /** Filters samples in place and passes each output through out (a map of a group of
        four and of a single float, as QoOnePoleRun::run takes) as it is written, so an
        output stage joins the filter's pass; the state stays the filter's own. */
    template <typename OutputMap>
    void process (float* samples, int numSamples, OutputMap out) noexcept
    {
        // settled on a held value (a step or a sample-and-hold between changes), the filter
        // would give back exactly what it holds
        if (numSamples > 0 && samples[0] == state && holdsOneValue (samples, numSamples))
        {
            if constexpr (! std::is_same_v<OutputMap, QoOnePoleRun::Unchanged>)
                QoFastMath::mapInPlace (samples, numSamples, out);
            return;
        }
        state = kernel.run (samples, numSamples, state, QoOnePoleRun::Unchanged {}, out);
    }

    [[nodiscard]] float getCoefficient() const noexcept { return coef; }

private:
    void setNewTime (float seconds) noexcept;
    static bool holdsOneValue (const float* samples, int numSamples) noexcept;

    float sampleRate = 44100.0f;
    float coef = 0.97190696f;
    float smoothingSeconds = -1.0f; // the time coef was computed for; -1 after prepare
    QoOnePoleRun kernel { 0.97190696f };
    float state = 0.0f;
};
