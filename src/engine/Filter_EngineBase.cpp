#include "engine/Filter_EngineBase.h"

Filter_EngineBase::Filter_EngineBase (FilterEngineData& filter, ModDataHandler& mod,
                                      FxDataHandler& fx, GateCtrlSeqData& seq)
    : filterData (filter), modData (mod), fxData (fx), seqData (seq)
{
}
