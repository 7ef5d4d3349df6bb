/*
 * Builds the letter tables of the pitch shifter and the frequency shifter, each a function-local
 * static made once from FxUnitCommon's table plus the kind's own pairs.
 */
#include "data/fx/PitchFxRecords.h"

const FxFieldTable<PShifterData>& PShifterData::fields()
{
    using R = PShifterData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::tune }, { 'd', &R::fine }, { 'e', &R::grainSize }, { 'f', &R::mix } } };
    return table;
}

const FxFieldTable<FreqShifterData>& FreqShifterData::fields()
{
    using R = FreqShifterData;
    // sideband takes 'g' and mix takes 'f', though sideband is listed first.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::freq },
                                           { 'd', &R::fine },
                                           { 'e', &R::lrOffset },
                                           { 'g', &R::sideband },
                                           { 'f', &R::mix } } };
    return table;
}
