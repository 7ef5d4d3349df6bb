#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSwinger.h"
#include "engine/mod/GateSeqDirShapeHelper.h"
#include "engine/mod/QoModEngineBase.h"

/** Gate-sequencer source (ModId 48-51): a 16-step cycle at a free or tempo-synced step
    rate with swing plays up to 16 positions through a 4 x 4 grid of levels in one of ten
    directions; the level of the cell being played is held for the whole step. */
class QoGateSeqEngine : public QoModEngineBase
{
public:
    static constexpr int stepsPerCycle = 16;

    QoGateSeqEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

private:
    void updatePhasorRate (const GateSeqData& record) noexcept;
    void writeSteps (const GateSeqData& record, float* out, const float* phase, int numSamples) noexcept;
    [[nodiscard]] float levelOf (const GateSeqData& record, int cell) const noexcept;

    juce::SharedResourcePointer<GateSeqDirShapeHelper> dirHelper;
    int curStep = -1;
    float lastPhase = 0.0f;
    int curCell = 0;
    int cycleCount = 0;
    QoSimdPhasor phasor;
    juce::AudioBuffer<float> phaseBuffer;
    qo::qodsp::QoSwinger<float> swinger;
    juce::Range<float> swingRange { 0.51f, 1.49f };
};
