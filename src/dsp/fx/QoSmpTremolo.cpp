/*
 * Tremolo with one LFO row for every channel. process saves the dry block, writes n phases into
 * the single LFO row and maps them through the 256-point table. It then multiplies each active
 * channel by that row and mixes the result with the dry signal by depth. prepare must run first:
 * it sizes the LFO row to maximumBlockSize, and n must not exceed it.
 */
#include "dsp/fx/QoSmpTremolo.h"

QoSmpTremolo::QoSmpTremolo()
{
    // sin(2 pi (x + 0.25)) equals cos(2 pi x), so the table reads 1 at phase 0 and 0 at phase 0.5.
    qofx::buildWave (waveTable, [] (float x) { return (std::sin (juce::MathConstants<double>::twoPi * (x + 0.25)) + 1.0) * 0.5; }, 256);
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
}

void QoSmpTremolo::prepare (const juce::dsp::ProcessSpec& spec)
{
    phasor.prepare (spec);
    sampleRate = spec.sampleRate;
    numChannels = juce::jmin ((size_t) spec.numChannels, (size_t) 2);
    dryWet.prepare (spec);
    lfoBuffer.setSize (1, (int) spec.maximumBlockSize);
    reset();
}

void QoSmpTremolo::reset()
{
    dryWet.reset();
    phasor.reset();
    lfoBuffer.clear();
    qofx::setSteps (rateSmoother, 0.0005, sampleRate);
    qofx::setSteps (depthSmoother, 0.005, sampleRate);
}

void QoSmpTremolo::setRate (float hz, bool synced) noexcept
{
    rateSmoother.setTargetValue (hz);
    phasor.synced = synced;
}

void QoSmpTremolo::setDepth (float depth) noexcept
{
    depthSmoother.setTargetValue (depth);
    dryWet.setWetMixProportion (qofx::proportion (depthSmoother.getNextValue()));
}

void QoSmpTremolo::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    auto [wet, channels, n] = qofx::unitBlock (context, numChannels);

    dryWet.pushDrySamples (wet);
    // The rate smoother moves one step per block, not per sample. A negative rate runs at its
    // magnitude.
    phasor.setFrequency (std::abs (rateSmoother.getNextValue()));
    juce::dsp::AudioBlock<float> lfo (lfoBuffer);
    lfo = lfo.getSubBlock (0, (size_t) n);
    phasor.process (lfo, n);
    auto* m = lfo.getChannelPointer (0);
    qofx::mapRow (waveTable, m, n);
    for (size_t c = 0; c < channels; ++c)
        juce::FloatVectorOperations::multiply (wet.getChannelPointer (c), m, n);
    dryWet.mixWetSamples (wet);
}
