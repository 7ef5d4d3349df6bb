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
    QoLfoEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq, bool updateRate) override;

private:
    struct ModulatedControls
    {
        float phaseShift, offset, smooth, output;
    };
    ModulatedControls handleParamMod (const LfoData& record) noexcept;

    float dispValue = 0.0f;
    ModWaveformGenerator waveGen;
    QoSmoother smoother;
    QoSimdPhasor phasor;
    juce::dsp::LookupTableTransform<float> saturationTable;
};
