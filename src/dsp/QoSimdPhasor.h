#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Phase ramp 0..1 for the modulation sources, written four samples per SSE step.

    Adds a phase offset to its output (the stored phase never contains it), glides a
    frequency change linearly over 5 ms counted in samples (240 at 48 kHz; blocks that
    start during a glide run sample by sample), and has a one-shot mode that stops at
    0.9999 instead of wrapping. It knows nothing of the host: the owner places `phase`
    itself from the host position, using `samplesPerBeat` and the last step increment.
*/
class QoSimdPhasor
{
public:
    static constexpr float oneShotCeiling = 0.9999f;

    /** Called every block; divides only when the tempo moved. */
    void setBpm (float newBpm) noexcept
    {
        const auto limited = std::max (newBpm, 10.0f);
        if (limited == bpm)
            return;
        bpm = limited;
        samplesPerBeat = 60.0f * sampleRate / bpm;
    }
    void setSyncedState (float value) noexcept { synced = value > 0.5f; }

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    void reset() noexcept;

    /** Writes numSamples phases into channel 0 of the block, from its start sample. */
    void process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept { process (block.getChannelPointer (0), numSamples); }
    /** Writes numSamples phases into out. */
    void process (float* out, int numSamples) noexcept
    {
        if (numSamples <= 0)
            return;
        if (rampSamplesLeft > 0)
            processGliding (out, numSamples);
        else
            processVector (out, numSamples);
    }
    /** Moves on by numSamples as process would, writing nothing (laneRegister keeps its
        lanes), for owners that want only where the phase ends. */
    void advance (int numSamples) noexcept;
    /** The value process (numSamples) would write last, to the bit, without moving on or
        writing anything: owners that look only at a block's end pay no stores. For a
        steady ramp (not gliding, not one-shot); numSamples at least 1. */
    [[nodiscard]] float lastValueOf (int numSamples) const noexcept;

    void setFrequency (float hz) noexcept
    {
        const auto increment = hz * invSampleRate;
        if (increment == targetIncrement)
            return;

        if (rampLength < 1)
        {
            rampSamplesLeft = 0;
            currentIncrement = targetIncrement = increment;
            return;
        }
        targetIncrement = increment;
        rampSamplesLeft = rampLength;
        rampStep = (increment - currentIncrement) / (float) rampLength;
    }

    /** Stored limited to [0, 0.9999]; an unchanged value does nothing. */
    void setPhaseOffset (float newOffset) noexcept
    {
        if (newOffset != phaseOffset)
            phaseOffset = std::max (std::min (newOffset, oneShotCeiling), 0.0f);
    }

    /** Zeroes both lane registers, as at the start of a one-shot step. */
    void clearRegisters() noexcept;

    [[nodiscard]] float getPhaseOffset() const noexcept { return phaseOffset; }
    [[nodiscard]] float getTargetIncrement() const noexcept { return targetIncrement; }
    [[nodiscard]] float getSampleRate() const noexcept { return sampleRate; }
    [[nodiscard]] float getInvSampleRate() const noexcept { return invSampleRate; }
    [[nodiscard]] float getSamplesPerBeat() const noexcept { return samplesPerBeat; }
    [[nodiscard]] float getBpm() const noexcept { return bpm; }
    [[nodiscard]] bool isGliding() const noexcept { return rampSamplesLeft > 0; }

    // State the owner reads and places directly (host sync, retrigger, one-shot steps).
    bool synced = false;
    bool prepared = false;
    bool oneShot = false;
    bool oneShotDone = false;
    /** The phase before the next sample, without the offset; kept in double, so that a
        slow rate at a high host rate, or many short blocks, keep their true speed. */
    double phase = 0.0;
    alignas (16) std::array<float, 4> laneRegister {};
    alignas (16) std::array<float, 4> stepVector {}; ///< increment * {1, 2, 3, 4} of the last vector block

private:
    void processVector (float* out, int numSamples) noexcept;
    void processGliding (float* out, int numSamples) noexcept;
    float nextIncrement() noexcept;
    /** How far the phase moves in the next k samples of the running glide. */
    [[nodiscard]] double glideDistance (int k) const noexcept;
    /** The glide's state after numSamples samples. */
    void finishGlide (int numSamples) noexcept;

    float currentIncrement = 0.0f;
    float targetIncrement = 0.0f;
    int rampSamplesLeft = 0;
    float rampStep = 0.0f;
    int rampLength = 0;
    float sampleRate = 48000.0f;
    float invSampleRate = 1.0f / 48000.0f;
    float samplesPerBeat = 24000.0f;
    float bpm = 120.0f;
    float phaseOffset = 0.0f;
};
