/*
 * Writes a 0..1 phase ramp into channel 0 whole groups of four at a time through the shared
 * wrapped-ramp kernel, with leftover samples and the carried phase worked out in double. The
 * frequency glides one step per process call, not per sample. prepare sets the rate and glide
 * length, then resets.
 */
#include "dsp/QoSimpleSimdPhasor.h"

#include "dsp/QoRampKernel.h"

#include <cmath>

void QoSimpleSimdPhasor::setBpm (float newBpm) noexcept
{
    bpm = std::max (newBpm, 10.0f);
    samplesPerBeat = 60.0f * sampleRate / bpm;
}

void QoSimpleSimdPhasor::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = std::max ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    // The glide counts process calls, not samples: 14 at 48 kHz, and 0 below about 3334 Hz, where
    // setFrequency jumps at once.
    rampLength = (int) ((double) sampleRate * 0.0003);
    samplesPerBeat = 60.0f * sampleRate / bpm;
    prepared = true;
    reset();
}

void QoSimpleSimdPhasor::reset() noexcept
{
    phase = 0.0;
    rampBlocksLeft = 0;
    currentFrequency = targetFrequency;
    laneRegister.fill (0.0f);
    stepVector.fill (0.0f);
}

float QoSimpleSimdPhasor::nextFrequency() noexcept
{
    if (rampBlocksLeft <= 0)
        return targetFrequency;

    if (--rampBlocksLeft == 0)
        currentFrequency = targetFrequency;
    else
        currentFrequency += rampStep;
    return currentFrequency;
}

void QoSimpleSimdPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    // The glide steps before the empty-block check, so even a zero-sample call moves it on.
    const auto frequency = nextFrequency();
    if (numSamples <= 0)
        return;

    const auto inc = frequency * invSampleRate;
    stepVector = { inc, 2.0f * inc, 3.0f * inc, 4.0f * inc };
    // Every lane holds the start, so the kernel's first group is phase + {1, 2, 3, 4} inc.
    laneRegister.fill ((float) phase);

    auto* out = block.getChannelPointer (0);
    const auto numGroups = numSamples / 4;
    qo::ramp::writeWrappedGroups (out, numGroups, laneRegister.data(), stepVector.data());

    // The block's start phase moves on in double, so no rounding builds up from block to block.
    const auto startPhase = phase;
    // With 10 samples the groups cover 0..7 and samples 8 and 9 lie 9 and 10 increments past the
    // start.
    for (int i = 4 * numGroups; i < numSamples; ++i)
    {
        const auto p = startPhase + (double) (i + 1) * (double) inc;
        out[i] = (float) (p - std::floor (p));
    }
    const auto endPhase = startPhase + (double) numSamples * (double) inc;
    phase = endPhase - std::floor (endPhase);
}
