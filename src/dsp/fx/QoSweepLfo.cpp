/*
 * Produces the sweep for the swept-delay units. prepare sizes a two-row buffer for the phase
 * ramps. process fills its first n samples with phases, maps them through the chosen table and
 * scales them by the depth. It returns a view of that owned buffer, so the next call overwrites
 * it.
 */
#include "dsp/fx/QoSweepLfo.h"

void QoSweepLfo::prepare (const juce::dsp::ProcessSpec& spec, float rampSeconds)
{
    // The phasor reads its glide time inside prepare, so this assignment must come first.
    phasor.freqRampSeconds = rampSeconds;
    phasor.prepare (spec);
    sampleRate = spec.sampleRate;
    buffer.setSize (2, (int) spec.maximumBlockSize);
}

void QoSweepLfo::reset() noexcept
{
    phasor.reset();
    qofx::setSteps (depthSmoother, 0.05, sampleRate);
}

juce::dsp::AudioBlock<float> QoSweepLfo::process (size_t waveIndex, size_t channels, int n) noexcept
{
    auto lfo = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) n);
    phasor.process (lfo, n);
    qofx::mapThrough (waves[waveIndex], lfo, channels, n);
    qofx::applyDepth (depthSmoother, lfo, channels, n);
    return lfo;
}
