#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoSimpleSimdPhasor.h"
#include "engine/mod/ModWaveformGenerator.h"

#include <array>

/** The band LFO of the 3BP engine: two phase ramps, the second 1.3 times as fast as the
    first, shaped by one of the eight LFO waveforms into 0..1. */
class Bp3LfoModule
{
public:
    static constexpr float secondLfoRatio = 1.3f;

    Bp3LfoModule() noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    /** Both phases back to 0. */
    void reset() noexcept;

    /** Rate of LFO 1 in Hz (LFO 2 runs at 1.3 times it); each phasor glides to it. */
    void setRate (bool synced, float hz) noexcept;
    void setBpm (float bpm) noexcept;
    /** Waveform 0..7; any other value leaves the ramps unshaped. */
    void setWaveform (int waveform) noexcept { lfoWave = waveform; }

    /** While synced, places both phases where they would be had they run at their
        present rates since the host's position 0 (in quarter notes, negative in a count-in). */
    void syncToHost (double ppq) noexcept;

    /** Writes LFO 1 into channel 0 and LFO 2 into channel 1 of the block. */
    void processBlk (juce::dsp::AudioBlock<float>& block) noexcept;
    /** Moves both phases on as processBlk does, leaving their unshaped ramps in the block:
        for a block whose LFO output nobody hears. */
    void advanceBlk (juce::dsp::AudioBlock<float>& block) noexcept;

    [[nodiscard]] const QoSimpleSimdPhasor& getPhasor (int index) const noexcept { return lfoPhasors[(size_t) index]; }

private:
    int lfoWave = 0;
    std::array<QoSimpleSimdPhasor, 2> lfoPhasors;
    ModWaveformGenerator waveGen;
};
