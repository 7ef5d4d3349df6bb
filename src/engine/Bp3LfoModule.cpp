/*
 * Two phasors, the second always at 1.3 times the first's rate, run in step. processBlk shapes
 * each ramp in place with the chosen waveform, while advanceBlk only moves the phases on. setRate
 * gives both phasors the same synced flag. syncToHost relies on that, since it checks only phasor
 * 0 and derives each phase from the increment the phasor last used.
 */
#include "engine/Bp3LfoModule.h"

Bp3LfoModule::Bp3LfoModule() noexcept
{
    // The rate before any setRate call: 0.1 Hz for LFO 1 and 0.13 Hz for LFO 2.
    lfoPhasors[0].setFrequency (0.1f);
    lfoPhasors[1].setFrequency (0.1f * secondLfoRatio);
}

void Bp3LfoModule::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    for (auto& phasor : lfoPhasors)
        phasor.prepare (spec);
}

void Bp3LfoModule::reset() noexcept
{
    for (auto& phasor : lfoPhasors)
        phasor.reset();
}

void Bp3LfoModule::setRate (bool synced, float hz) noexcept
{
    for (auto& phasor : lfoPhasors)
        phasor.setSyncedState (synced ? 1.0f : 0.0f);
    lfoPhasors[0].setFrequency (hz);
    lfoPhasors[1].setFrequency (secondLfoRatio * hz);
}

void Bp3LfoModule::setBpm (float bpm) noexcept
{
    for (auto& phasor : lfoPhasors)
        phasor.setBpm (bpm);
}

void Bp3LfoModule::syncToHost (double ppq) noexcept
{
    // Free-running LFOs keep their own phase. setRate keeps both flags equal, so phasor 0 speaks
    // for both.
    if (! lfoPhasors[0].synced)
        return;

    // Cycles per beat from the increment of the last block; double keeps the phase exact
    // far into a song, and the signed position runs a count-in forwards into it.
    for (auto& phasor : lfoPhasors)
    {
        // Beats times samples per beat times cycles per sample gives cycles. For example, at 22050
        // samples per beat and an increment of 1/44100, ppq 2.5 gives 1.25 cycles and phase 0.25,
        // and ppq -0.5 gives -0.25 cycles, floored to phase 0.75.
        const auto cycles = ppq * (double) phasor.getSamplesPerBeat() * (double) phasor.stepVector[0];
        phasor.phase = cycles - std::floor (cycles);
    }
}

void Bp3LfoModule::advanceBlk (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    // Bounded by both counts, so a one-channel block moves only LFO 1.
    for (size_t k = 0; k < lfoPhasors.size() && k < block.getNumChannels(); ++k)
    {
        auto channel = block.getSingleChannelBlock (k);
        lfoPhasors[k].process (channel, numSamples);
    }
}

void Bp3LfoModule::processBlk (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    for (size_t k = 0; k < lfoPhasors.size() && k < block.getNumChannels(); ++k)
    {
        auto channel = block.getSingleChannelBlock (k);
        lfoPhasors[k].process (channel, numSamples);
        waveGen.processLfoWaveform (channel, lfoWave, false);
    }
}
