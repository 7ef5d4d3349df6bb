/*
 * Builds the letter tables that fill delay records. The base table takes the shared effect rows
 * and then the delay controls, and each delay variant's table copies the base rows first and
 * appends its own. Each table is a function-local static, built once on its first call with
 * thread-safe initialisation, so later stores search a finished table without allocating.
 */
#include "data/fx/DelayRecords.h"

const FxFieldTable<DelayDataBase>& DelayDataBase::fields()
{
    using R = DelayDataBase;
    // An ID such as "F_B1_k0" has the letter 'k' and so stores into time. store() stops at the
    // first row with a matching letter, so a repeated letter only ever reaches its first field.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'd', &R::pingPong },
                                           { 'e', &R::swap },
                                           { 'n', &R::crossFeedback },
                                           { 'o', &R::invertFeedback },
                                           { 'A', &R::reverse },
                                           { 'h', &R::sync },
                                           { 'i', &R::clockType },
                                           { 'j', &R::syncTime },
                                           { 'k', &R::time },
                                           { 'c', &R::lrOffset },
                                           { 'l', &R::feedback },
                                           { 'f', &R::hpFreq },
                                           { 'g', &R::lpFreq },
                                           { 'm', &R::mix },
                                           { 'u', &R::input },
                                           { 'w', &R::duckSens },
                                           { 'x', &R::duckRelease } } };
    return table;
}

const FxFieldTable<GrnDlData>& GrnDlData::fields()
{
    using R = GrnDlData;
    // Calling DelayDataBase::fields() here builds the base table first if it has not been built
    // yet. The variant letters avoid the base's own letters, so none of them is shadowed.
    static const FxFieldTable<R> table { DelayDataBase::fields(),
                                         { { 't', &R::shifterOn },
                                           { 'y', &R::shifterPlacement },
                                           { 'p', &R::tune },
                                           { 'q', &R::fine },
                                           { 'r', &R::grainLength },
                                           { 's', &R::pitchRnd } } };
    return table;
}

const FxFieldTable<ResoDlData>& ResoDlData::fields()
{
    using R = ResoDlData;
    // Letters belong to each table separately, so 'p' here means note, while in the granular table
    // it means tune.
    static const FxFieldTable<R> table { DelayDataBase::fields(),
                                         { { 't', &R::resonatorOn },
                                           { 'p', &R::note },
                                           { 'q', &R::fine },
                                           { 'r', &R::decay },
                                           { 's', &R::color } } };
    return table;
}

const FxFieldTable<ModDlData>& ModDlData::fields()
{
    using R = ModDlData;
    static const FxFieldTable<R> table { DelayDataBase::fields(),
                                         { { 'p', &R::rate }, { 'q', &R::depth }, { 'r', &R::stereo } } };
    return table;
}

const FxFieldTable<MTapDlData>& MTapDlData::fields()
{
    using R = MTapDlData;
    static const FxFieldTable<R> table { DelayDataBase::fields(), { { 'p', &R::timeSpread } } };
    return table;
}

const FxFieldTable<FilterDlData>& FilterDlData::fields()
{
    using R = FilterDlData;
    static const FxFieldTable<R> table { DelayDataBase::fields(),
                                         { { 'p', &R::freq }, { 'q', &R::width }, { 'r', &R::outGain } } };
    return table;
}
