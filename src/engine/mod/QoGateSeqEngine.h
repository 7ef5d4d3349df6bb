#pragma once

#include "engine/mod/GateSeqDirShapeHelper.h"
#include "engine/mod/QoSeqEngineBase.h"

/** Gate-sequencer source (ModId 48-51): plays a sequence of up to 16 positions
    through a 4 x 4 grid of levels in one of ten directions, one position per
    step of a free or synced, swung 16-step cycle, and holds the level of the
    cell it plays until the next step. The sequence wraps after its length,
    independently of the cycle. */
class QoGateSeqEngine : public QoSeqEngineBase
{
public:
    QoGateSeqEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void updateDispSig() override;
    void syncToHost (double ppq, bool updateRate) override;

private:
    [[nodiscard]] float levelOf (const GateSeqData& record, int cell) const noexcept;

    juce::SharedResourcePointer<GateSeqDirShapeHelper> dirHelper;
    int curCell = -1;
};
