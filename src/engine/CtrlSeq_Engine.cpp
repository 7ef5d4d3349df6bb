#include "engine/CtrlSeq_Engine.h"

CtrlSeq_Engine::CtrlSeq_Engine (GateCtrlSeqData& seqDataToUse, ModDataHandler&)
    : seqData (seqDataToUse)
{
}

void CtrlSeq_Engine::processBlock (bool, int) noexcept
{
    for (auto& event : seqData.laneEvents)
        event = idleEvent;
}
