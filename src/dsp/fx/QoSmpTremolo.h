#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/fx/FxUnitHelpers.h"

/** Tremolo with one LFO for every channel: (sin(2 pi (p + 0.25)) + 1) / 2, 1 at phase 0,
    mixed with the dry input by the depth. The rate glides per block; the depth moves one
    ramp step per setDepth call, so a caller setting it once per block glides it. */
class QoSmpTremolo : public juce::dsp::ProcessorBase
{
public:
    QoSmpTremolo();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    void setRate (float hz, bool synced) noexcept;
    void setDepth (float depth) noexcept;

private:
    qofx::Smoother rateSmoother { 0.5f };
    qofx::Smoother depthSmoother { 0.1f };
    qofx::WaveTable waveTable;
    juce::dsp::DryWetMixer<float> dryWet;
    QoSimdPhasor phasor;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    juce::AudioBuffer<float> lfoBuffer;
};
