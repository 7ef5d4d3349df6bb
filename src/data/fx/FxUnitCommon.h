#pragma once

#include "data/fx/FxFieldTable.h"

/** The two fields that open every effect record: the control-sequencer lane the unit
    follows (0 none, 1 to 16; its property is the head and "0" alone) and the power switch. */
struct FxUnitCommon
{
    FxLane ctrlSeqTrack { 0 };
    FxSwitch power { true };

    static const FxFieldTable<FxUnitCommon>& fields();
};
