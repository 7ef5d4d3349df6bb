/*
 * Builds the field tables of the tape stop and reverse records. Each table is a function-local
 * static, made on the first call, that starts from FxUnitCommon's table and adds single-letter
 * keys bound to the record's own members. RptData names the same type as ReverseData, so it reads
 * this same table.
 */
#include "data/fx/TimeFxRecords.h"

const FxFieldTable<TapeStopData>& TapeStopData::fields()
{
    using R = TapeStopData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::sync },
                                           { 'c', &R::time },
                                           { 'd', &R::syncTime },
                                           { 'e', &R::trigger },
                                           { 'g', &R::clockType } } };
    return table;
}

// Each of the ten members is bound once, and the list follows the members' declared order rather
// than the order of the key letters.
const FxFieldTable<ReverseData>& ReverseData::fields()
{
    using R = ReverseData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::sync },
                                           { 'c', &R::duration },
                                           { 'd', &R::syncDuration },
                                           { 'g', &R::clockType },
                                           { 'e', &R::trigger },
                                           { 'h', &R::playSpeed },
                                           { 'i', &R::volume },
                                           { 'j', &R::mix },
                                           { 'k', &R::lpFreq },
                                           { 'l', &R::hpFreq } } };
    return table;
}
