/*
 * Builds the field tables of the utility, haas, bass mono and scope records as function-local
 * statics, made on the first call and shared after that.
 */
#include "data/fx/UtilityRecords.h"

const FxFieldTable<UtilityData>& UtilityData::fields()
{
    using R = UtilityData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::gain }, { 'd', &R::pan }, { 'e', &R::width } } };
    return table;
}

const FxFieldTable<HaasData>& HaasData::fields()
{
    using R = HaasData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(), { { 'c', &R::delay } } };
    return table;
}

const FxFieldTable<BassMonoData>& BassMonoData::fields()
{
    using R = BassMonoData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(), { { 'c', &R::freq }, { 'd', &R::bassGain } } };
    return table;
}

// ScopeData does not derive from FxUnitCommon, so its table holds only its own two members and has
// no common part.
const FxFieldTable<ScopeData>& ScopeData::fields()
{
    using R = ScopeData;
    static const FxFieldTable<R> table { { 'a', &R::power }, { 'c', &R::source } };
    return table;
}
