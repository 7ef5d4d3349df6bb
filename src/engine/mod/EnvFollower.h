#pragma once

#include <juce_dsp/juce_dsp.h>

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

    void setAtkTime (float seconds) noexcept { attackCoef = coefficientFor (seconds); }
    void setRelTime (float seconds) noexcept { releaseCoef = coefficientFor (seconds); }
    /** -100 dB and below mute the input completely. */
    void setGainDB (float decibels) noexcept;

    /** Follows channel 0 (or the mono sum (L + R) * 0.707 of two channels) of in and
        writes the envelope into channel 0 of out. numSamples must not exceed the prepared size. */
    void processBlock (juce::dsp::AudioBlock<float>& in, juce::dsp::AudioBlock<float>& out,
                       int numChannels, int numSamples) noexcept;

    [[nodiscard]] float getEnvelope() const noexcept { return envelope; }
    [[nodiscard]] float getAttackCoef() const noexcept { return attackCoef; }
    [[nodiscard]] float getReleaseCoef() const noexcept { return releaseCoef; }
    [[nodiscard]] float getInputGain() const noexcept { return inputGain; }

private:
    float coefficientFor (float seconds) const noexcept;

    float sampleRate = 44100.0f;
    float attackCoef = 0.97752637f;   // 1 ms at 44.1 kHz
    float releaseCoef = 0.99995452f;  // about 0.5 s at 44.1 kHz
    float envelope = 0.0f;
    float inputGain = 1.0f;
    juce::AudioBuffer<float> detectorBuffer;
};
