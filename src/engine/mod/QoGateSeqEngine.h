#pragma once

#include "engine/mod/GateSeqDirShapeHelper.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoStepClock.h"

/** Gate-sequencer source (ModId 48-51): a 16-step cycle at a free or tempo-synced step
    rate with swing plays up to 16 positions through a 4 x 4 grid of levels in one of ten
    directions; the level of the cell being played is held for the whole step. */
class QoGateSeqEngine : public QoModEngineBase
{
public:
    QoGateSeqEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

private:
    [[nodiscard]] float levelOf (const GateSeqData& record, int cell) const noexcept;

    juce::SharedResourcePointer<GateSeqDirShapeHelper> dirHelper;
    QoStepClock clock;
    int curCell = -1;
};
