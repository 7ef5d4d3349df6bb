#pragma once

#include <juce_dsp/juce_dsp.h>

#include "dsp/QoBlockDelay.h"

/** Mixes a processed (wet) block with the dry block it came from by the square-root 3 dB
    rule: dry gain sqrt(1 - m), wet gain sqrt(m) for a wet proportion m, each gliding
    linearly over 50 ms to a new value. Gives what juce::dsp::DryWetMixer with that rule
    gives, sample for sample, with the dry path's delay (the wet path's latency, whole
    samples) as a QoBlockDelay; a gain at rest at 1 (wet) or 0 (dry) costs nothing, since
    x * 1 and x + 0 d are x. Per block: set the proportion, push the dry block, process it,
    then mix; up to two channels. */
class QoBlockDryWetMixer
{
public:
    /** Allocates the dry ring for latencies up to maxLatencySamples. */
    void prepare (const juce::dsp::ProcessSpec& spec, int maxLatencySamples);
    /** Both gains jump to their targets; the dry delay is emptied. */
    void reset();

    /** Limited to 0..1. */
    void setWetMixProportion (float proportion) noexcept;
    void setWetLatency (int samples) noexcept { dryDelay.setDelay (samples); }

    /** True while the wet gain stands at 0: mixWetSamples then gives the dry samples alone. */
    [[nodiscard]] bool wetIsSilent() const noexcept { return ! wetVolume.isSmoothing() && wetVolume.getTargetValue() == 0.0f; }

    void pushDrySamples (const juce::dsp::AudioBlock<const float>& dry) noexcept;
    void mixWetSamples (juce::dsp::AudioBlock<float> wet) noexcept;

private:
    [[nodiscard]] bool dryIsSilent() const noexcept;

    using Volume = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    QoBlockDelay dryDelay;
    juce::AudioBuffer<float> dryBuffer;
    Volume dryVolume { 0.0f }, wetVolume { 1.0f };
    float wetProportion = -1.0f; // as last set, none before the first
    double sampleRate = 44100.0;
};
