#include "dsp/QoSimdPhasor.h"

#include "dsp/QoRampKernel.h"

#include <cmath>

namespace
{
double wrapped (double x) noexcept
{
    return x - std::floor (x);
}

// The same value as wrapped, without the floor for the sums a phase step reaches.
double wrappedStep (double x) noexcept
{
    if (x >= 0.0 && x < 1.0)
        return x;
    if (x >= 1.0 && x < 2.0)
        return x - 1.0;
    return wrapped (x);
}
} // namespace

void QoSimdPhasor::setBpm (float newBpm) noexcept
{
    bpm = std::max (newBpm, 10.0f);
    samplesPerBeat = 60.0f * sampleRate / bpm;
}

void QoSimdPhasor::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = std::max ((float) spec.sampleRate, 1000.0f);
    invSampleRate = 1.0f / sampleRate;
    rampLength = (int) ((double) sampleRate * 0.005);
    samplesPerBeat = 60.0f * sampleRate / bpm;
    prepared = true;
    reset();
}

void QoSimdPhasor::reset() noexcept
{
    phase = 0.0;
    rampSamplesLeft = 0;
    currentIncrement = targetIncrement;
    clearRegisters();
    oneShotDone = false;
}

void QoSimdPhasor::clearRegisters() noexcept
{
    laneRegister.fill (0.0f);
    stepVector.fill (0.0f);
}

void QoSimdPhasor::setPhaseOffset (float newOffset) noexcept
{
    if (newOffset != phaseOffset)
        phaseOffset = std::max (std::min (newOffset, 0.9999f), 0.0f);
}

void QoSimdPhasor::process (juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    auto* out = block.getChannelPointer (0);
    if (rampSamplesLeft > 0)
        processGliding (out, numSamples);
    else
        processVector (out, numSamples);
}

void QoSimdPhasor::processVector (float* out, int numSamples) noexcept
{
    const auto inc = targetIncrement;
    stepVector = { inc, 2.0f * inc, 3.0f * inc, 4.0f * inc };
    laneRegister.fill ((float) phase);

    const auto numGroups = numSamples / 4;
    auto* tail = out + 4 * numGroups;
    const auto numTail = numSamples - 4 * numGroups;
    // Sample k of the block (from 1) lies k increments past the block's start phase; the
    // start phase itself moves on in double, so no rounding builds up from block to block.
    const auto startPhase = phase;
    const auto phaseAt = [startPhase, inc] (int k) { return startPhase + (double) k * (double) inc; };
    const auto endPhase = phaseAt (numSamples);

    if (oneShot)
    {
        qo::ramp::writeCappedGroups (out, numGroups, laneRegister.data(), stepVector.data(), oneShotCeiling);

        for (int i = 0; i < numTail; ++i)
            tail[i] = (float) std::min (phaseAt (4 * numGroups + i + 1), (double) oneShotCeiling);
        if (endPhase >= (double) oneShotCeiling)
            oneShotDone = true;
        phase = std::min (endPhase, (double) oneShotCeiling);
        return;
    }

    if (phaseOffset == 0.0f)
    {
        qo::ramp::writeWrappedGroups (out, numGroups, laneRegister.data(), stepVector.data());
        for (int i = 0; i < numTail; ++i)
            tail[i] = (float) wrapped (phaseAt (4 * numGroups + i + 1));
    }
    else
    {
        qo::ramp::writeOffsetGroups (out, numGroups, laneRegister.data(), stepVector.data(), (float) startPhase, phaseOffset);

        for (int i = 0; i < numTail; ++i)
            tail[i] = (float) wrapped (phaseAt (4 * numGroups + i + 1) + (double) phaseOffset);
    }
    phase = wrapped (endPhase);
}

float QoSimdPhasor::nextIncrement() noexcept
{
    if (rampSamplesLeft <= 0)
        return targetIncrement;

    if (--rampSamplesLeft == 0)
        currentIncrement = targetIncrement;
    else
        currentIncrement += rampStep;
    return currentIncrement;
}

void QoSimdPhasor::processGliding (float* out, int numSamples) noexcept
{
    if (oneShot)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            phase = std::min (phase + (double) nextIncrement(), (double) oneShotCeiling);
            out[i] = (float) phase;
        }
        return;
    }

    // the ramp in locals: stores to out could otherwise alias the float members
    auto current = currentIncrement;
    auto left = rampSamplesLeft;
    auto p = phase;
    const auto offset = (double) phaseOffset;
    for (int i = 0; i < numSamples; ++i)
    {
        auto increment = targetIncrement;
        if (left > 0)
        {
            current = --left == 0 ? targetIncrement : current + rampStep;
            increment = current;
        }
        p = wrappedStep (p + (double) increment);
        out[i] = (float) (offset == 0.0 ? p : wrappedStep (p + offset));
    }
    currentIncrement = current;
    rampSamplesLeft = left;
    phase = p;
}
