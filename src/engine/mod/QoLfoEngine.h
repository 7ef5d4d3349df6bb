#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSmoother.h"
#include "engine/mod/ModWaveformGenerator.h"
#include "engine/mod/QoModEngineBase.h"

/** LFO source (ModId 0-7, one channel each): a free or tempo-synced phasor shaped into
    one of eight waveforms, optionally squared and saturated, offset, smoothed, made
    bipolar, scaled by the output level and clipped to its range. */
class QoLfoEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

private:
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    struct ModulatedControls
    {
        float phaseShift, offset, smooth, output;
    };
    ModulatedControls handleParamMod (const LfoData& record) noexcept;

    float dispValue = 0.0f;
    ModWaveformGenerator waveGen;
    QoSmoother smoother;
    QoSimdPhasor phasor;
    // tanh (1.5 x) / tanh (1.5): soft saturation with f(1) = 1
    juce::dsp::LookupTableTransform<float> saturationTable { [] (float x) { return std::tanh (1.5f * x) * 1.1047914f; },
                                                             -1.0f, 1.0f, 128 };
};
