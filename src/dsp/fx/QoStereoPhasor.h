#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** LFO phase ramp 0..1 of the effect units. Channel 0 rises at a smoothed frequency (a
    change glides over freqRampSeconds, 0.3 ms unless the owner sets another time before
    prepare) and can be shifted by a smoothed phase offset; in a two-channel block channel 1
    leads channel 0 by a smoothed stereo offset. The offsets glide over 10 ms: 479 samples
    at 48 kHz, 440 at 44.1 kHz (0.01 in single precision). A steady ramp is written four
    samples per step; a gliding one sample by sample. */
class QoStereoPhasor
{
public:
    QoStereoPhasor();

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    /** Phase 0 and every smoother at its target; step counts and parameters stay. */
    void reset() noexcept;

    void setBpm (float newBpm) noexcept;
    void setSyncedState (float value) noexcept { synced = value > 0.5f; }
    /** A negative frequency runs forward at its magnitude. */
    void setFrequency (float hz) noexcept { freqSmoother.setTargetValue (std::abs (hz) * invSampleRate); }
    /** Stored limited to [0, 0.9999]; an unchanged value does nothing. */
    void setPhaseOffset (float offset) noexcept;
    /** The lead of channel 1 in cycles, unclamped (wrapped when applied). */
    void setStereoOffset (float offset) noexcept;

    /** Writes numSamples phases into channel 0 and, for exactly two channels, channel 1. */
    bool process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    [[nodiscard]] float getPhase() const noexcept { return phase; }
    [[nodiscard]] float getPhaseOffset() const noexcept { return phaseOffset; }
    [[nodiscard]] float getStereoOffset() const noexcept { return stereoOffset; }
    [[nodiscard]] float getBpm() const noexcept { return bpm; }
    [[nodiscard]] float getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] float getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    [[nodiscard]] float getTargetIncrement() const noexcept { return freqSmoother.getTargetValue(); }
    [[nodiscard]] int getFreqRampSteps() const noexcept { return freqRampSteps; }
    [[nodiscard]] int getOffsetRampSteps() const noexcept { return offsetRampSteps; }

    bool synced = false;
    /** Frequency glide time, read by prepare. */
    float freqRampSeconds = 0.0003f;

private:
    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    void writeRamp (float* out, int numSamples) noexcept;

    Smoother freqSmoother { 0.1f };
    Smoother stereoOffsetSmoother { 0.0f };
    Smoother phaseOffsetSmoother { 0.0f };
    float sampleRate = 48000.0f;
    float invSampleRate = 1.0f / 48000.0f;
    float samplesPerBeat = 24000.0f;
    float bpm = 120.0f;
    float phase = 0.0f;
    float phaseOffset = 0.0f;
    float stereoOffset = 0.0f;
    int freqRampSteps = 0;
    int offsetRampSteps = 0;
};
