/*
 * Builds the reverb family's letter tables. ReverbData's table starts from FxUnitCommon's; the
 * modulated and tremolo reverbs start from ReverbData's table instead and add only their own
 * letters, from 'm' on.
 */
#include "data/fx/ReverbRecords.h"

const FxFieldTable<ReverbData>& ReverbData::fields()
{
    using R = ReverbData;
    // Reverb's letters run 'c' to 'l' with 'j' unused; decay sits at 'i' and the ducking pair at
    // 'k' and 'l'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'c', &R::preDelay },
                                           { 'd', &R::hiDamp },
                                           { 'e', &R::gain },
                                           { 'f', &R::hpFreq },
                                           { 'g', &R::lpFreq },
                                           { 'h', &R::mix },
                                           { 'i', &R::decay },
                                           { 'k', &R::duckSens },
                                           { 'l', &R::duckRelease } } };
    return table;
}

const FxFieldTable<ModVerbData>& ModVerbData::fields()
{
    using R = ModVerbData;
    static const FxFieldTable<R> table { ReverbData::fields(),
                                         { { 'm', &R::modPlacement }, { 'n', &R::rate }, { 'o', &R::depth } } };
    return table;
}

const FxFieldTable<TremVerbData>& TremVerbData::fields()
{
    using R = TremVerbData;
    // ReverbData's table is built on demand through its own static before this one uses it. The
    // tremolo letters run 'm' to 'r', with syncRate at 'p' listed after sync at 'q' and clockType
    // at 'r'.
    static const FxFieldTable<R> table { ReverbData::fields(),
                                         { { 'm', &R::tremPlacement },
                                           { 'q', &R::sync },
                                           { 'r', &R::clockType },
                                           { 'p', &R::syncRate },
                                           { 'n', &R::rate },
                                           { 'o', &R::depth } } };
    return table;
}
