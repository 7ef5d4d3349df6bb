#pragma once

#include "dsp/fx/FxUnitHelpers.h"
#include "dsp/fx/QoStereoPhasor.h"

/** Tremolo and auto-pan: each channel is multiplied by its own LFO (channel 1 leads by the
    stereo offset: 0 tremolo, 0.5 auto-pan), shaped from the plain wave (shape 0) towards a
    square (shape 0.99) by g = (1 + k) w / (1 - k + 2k|w|), made unipolar as (g + 1) / 2;
    then an output gain and a dry/wet mix whose proportion is depth^0.75. */
class QoTrePan : public juce::dsp::ProcessorBase
{
public:
    enum Wave { sine = 0, triangle, fallingSaw, risingSaw, numWaves };

    QoTrePan();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Hz; the sync flag is kept for the owner. */
    void setRate (float hz, bool synced) noexcept;
    void setDepth (float depth) noexcept { dryWet.setWetMixProportion (depthCurve.processSample (depth)); }
    void setShape (float shape) noexcept { shapeSmoother.setTargetValue (shape); }
    /** Channel 1's lead in cycles. */
    void setStereoOffset (float cycles) noexcept { stereoSmoother.setTargetValue (cycles); }
    void setWaveIndex (int index) noexcept { waveIndex = juce::jlimit (0, (int) numWaves - 1, index); }
    void setGainLinear (float gain) noexcept { outputGain.setGainLinear (gain); }

private:
    qofx::Smoother rateSmoother { 0.5f };
    qofx::Smoother shapeSmoother;
    qofx::Smoother stereoSmoother;
    std::array<qofx::WaveTable, numWaves> waveTables;
    qofx::WaveTable depthCurve;
    juce::dsp::DryWetMixer<float> dryWet;
    juce::dsp::Gain<float> outputGain;
    QoStereoPhasor phasor;
    double sampleRate = 44100.0;
    size_t numChannels = 2;
    int waveIndex = 0;
    juce::AudioBuffer<float> lfoBuffer;
};
