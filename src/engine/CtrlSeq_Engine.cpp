/*
 * Keeps the sequencer idle: every processBlock, whatever its arguments, sets position to -1 and
 * writes the idle record into each lane.
 */
#include "engine/CtrlSeq_Engine.h"

CtrlSeq_Engine::CtrlSeq_Engine (GateCtrlSeqData& seqDataToUse, ModDataHandler&)
    : seqData (seqDataToUse)
{
}

void CtrlSeq_Engine::prepare (const juce::dsp::ProcessSpec&)
{
    reset();
}

void CtrlSeq_Engine::reset()
{
    position = -1;
}

void CtrlSeq_Engine::processBlock (bool, int) noexcept
{
    position = -1;
    for (auto& event : seqData.laneEvents)
        event = idleEvent;
}
