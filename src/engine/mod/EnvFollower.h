#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoOnePoleRun.h"

/** Attack/release envelope detector: rectifies its (gained) input and follows it with
    one feedback coefficient while rising and another while falling,
        e' = x + (e - x) * c,   c = exp (-1.0023935 / (t * fs)),
    so in the time t the envelope closes 63.3 % of a step. Unipolar, not limited above. */
class EnvFollower
{
public:
    /** Sizes the detector buffer to the maximum block size; call off the audio thread. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept { envelope = 0.0f; }

    void setAtkTime (float seconds) noexcept { setTime (attack, attackSeconds, seconds); }
    void setRelTime (float seconds) noexcept { setTime (release, releaseSeconds, seconds); }
    /** -100 dB and below mute the input completely. */
    void setGainDB (float decibels) noexcept
    {
        if (decibels != gainDecibels)
            setNewGain (decibels);
    }

    /** Follows channel 0 (or the mono sum (L + R) * 0.707 of two channels) of in and
        writes the envelope into channel 0 of out. numSamples must not exceed the prepared size. */
    void processBlock (juce::dsp::AudioBlock<float>& in, juce::dsp::AudioBlock<float>& out,
                       int numChannels, int numSamples) noexcept;

    /** Follows numSamples of a mono detector into output, which may be the detector itself;
        numSamples may be any length. */
    void process (const float* detector, float* output, int numSamples) noexcept;

    [[nodiscard]] float getEnvelope() const noexcept { return envelope; }
    [[nodiscard]] float getAttackCoef() const noexcept { return attack.a; }
    [[nodiscard]] float getReleaseCoef() const noexcept { return release.a; }
    [[nodiscard]] float getInputGain() const noexcept { return inputGain; }

private:
    void setNewGain (float decibels) noexcept;
    float coefficientFor (float seconds) const noexcept;
    /** The engines set the times every block; a time that has not moved keeps its coefficient. */
    void setTime (QoOnePoleRun& run, float& storedSeconds, float seconds) noexcept
    {
        if (seconds != storedSeconds)
        {
            storedSeconds = seconds;
            run.setFeedback (coefficientFor (seconds));
        }
    }

    // What a block reads, each run on its own pair of cache lines: release always,
    // attack while rising, then the scalars.
    alignas (64) QoOnePoleRun release { 0.99995452f };   // about 0.5 s at 44.1 kHz
    alignas (64) QoOnePoleRun attack { 0.97752637f };    // 1 ms at 44.1 kHz
    float envelope = 0.0f;
    float inputGain = 1.0f;
    float gainDecibels = 0.0f;
    float sampleRate = 44100.0f;
    float attackSeconds = -1.0f, releaseSeconds = -1.0f; // what the coefficients were set for; -1 after prepare
    juce::AudioBuffer<float> detectorBuffer;
};
