/*
 * Builds the base table that the effect records' tables start from, with no base of its own.
 */
#include "data/fx/FxUnitCommon.h"

const FxFieldTable<FxUnitCommon>& FxUnitCommon::fields()
{
    static const FxFieldTable<FxUnitCommon> table {
        { '0', &FxUnitCommon::ctrlSeqTrack },
        { 'a', &FxUnitCommon::power },
    };
    return table;
}
