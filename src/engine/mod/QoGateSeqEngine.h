#pragma once

#include "engine/mod/GateSeqDirShapeHelper.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoSeqStepClock.h"

/** Gate-sequencer source (ModId 48-51): plays a sequence of up to 16 positions
    through a 4 x 4 grid of levels in one of ten directions, one position per
    step of a free or synced, swung 16-step cycle, and holds the level of the
    cell it plays until the next step. The sequence wraps after its length,
    independently of the cycle. */
class QoGateSeqEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void updateDispSig() override;
    void syncToHost (double ppq) override;

private:
    void prepareBuffers() override;
    void whileOff (int numSamples) noexcept override;
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    [[nodiscard]] float levelOf (const GateSeqData& record, int cell) const noexcept;
    /** A block in which a new step begins: finds its cell and writes the block. Cold, so
        the blocks that only hold a level keep their code short. */
    [[gnu::cold]] void beginCell (const GateSeqData& record, float* data, int firstNewSample, int numSamples) noexcept;

    // what every block reads first, beside the clock's own first line
    int curCell = -1;
    float heldLevel = 0.0f;
    QoSeqStepClock clock;
    juce::SharedResourcePointer<GateSeqDirShapeHelper> dirHelper;
};
