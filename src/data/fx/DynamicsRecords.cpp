/*
 * Builds the letter tables of the compressor, gate, envelope shaper and limiter, each a
 * function-local static made once from FxUnitCommon's table and the kind's own pairs.
 */
#include "data/fx/DynamicsRecords.h"

const FxFieldTable<CompData>& CompData::fields()
{
    using R = CompData;
    // The meter members meterLevels, meterValue and meterLock have no letter, so they stay outside
    // the table and belong to the unit and its display.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::autoMakeup },
                                           { 'c', &R::threshold },
                                           { 'd', &R::ratio },
                                           { 'e', &R::outGain },
                                           { 'f', &R::mix },
                                           { 'g', &R::attack },
                                           { 'h', &R::release } } };
    return table;
}

const FxFieldTable<GateData>& GateData::fields()
{
    using R = GateData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::threshold }, { 'd', &R::ratio }, { 'e', &R::attack }, { 'f', &R::release } } };
    return table;
}

const FxFieldTable<EnvShaperData>& EnvShaperData::fields()
{
    using R = EnvShaperData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::attack }, { 'd', &R::sustain }, { 'e', &R::mix } } };
    return table;
}

const FxFieldTable<LimiterData>& LimiterData::fields()
{
    using R = LimiterData;
    // The limiter has no mix field; its letters are 'c' for threshold, 'd' for inGain and 'e' for
    // release, listed out of letter order.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::threshold }, { 'e', &R::release }, { 'd', &R::inGain } } };
    return table;
}
