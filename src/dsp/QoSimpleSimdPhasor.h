#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Lighter phase ramp 0..1 (no offset, no one-shot), four samples per SSE step.
    Its frequency is kept in Hz and glides linearly over int(0.0003 * fs) calls of
    process (14 at 48 kHz), one step per call, so every block runs vectorised. */
class QoSimpleSimdPhasor
{
public:
    void setBpm (float newBpm) noexcept;
    void setSyncedState (float value) noexcept { synced = value > 0.5f; }

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;

    /** Advances the frequency glide one step, then writes numSamples phases into
        channel 0 of the block, from its start sample. */
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    /** Negative rates are taken by magnitude. */
    void setFrequency (float hz) noexcept
    {
        const auto frequency = std::abs (hz);
        if (frequency == targetFrequency)
            return;

        if (rampLength < 1)
        {
            rampBlocksLeft = 0;
            currentFrequency = targetFrequency = frequency;
            return;
        }
        targetFrequency = frequency;
        rampBlocksLeft = rampLength;
        rampStep = (frequency - currentFrequency) / (float) rampLength;
    }

    [[nodiscard]] float getTargetFrequency() const noexcept { return targetFrequency; }
    [[nodiscard]] float getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] float getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    [[nodiscard]] float getBpm() const noexcept { return bpm; }

    // State the owner reads and places directly (host sync).
    bool synced = false;
    bool prepared = false;
    /** The phase before the next sample, kept in double (see QoSimdPhasor::phase). */
    double phase = 0.0;
    alignas (16) std::array<float, 4> laneRegister {};
    alignas (16) std::array<float, 4> stepVector {}; ///< increment * {1, 2, 3, 4} of the last block

private:
    float nextFrequency() noexcept;

    float currentFrequency = 0.1f;
    float targetFrequency = 0.1f;
    int rampBlocksLeft = 0;
    float rampStep = 0.0f;
    int rampLength = 0;
    float sampleRate = 48000.0f;
    float invSampleRate = 1.0f / 48000.0f;
    float samplesPerBeat = 24000.0f;
    float bpm = 120.0f;
};
