/*
 * Builds the letter tables of the filter and equaliser records. Each fields() keeps a
 * function-local static table, built once on the first call from FxUnitCommon's table plus the
 * kind's own pairs, and returns it by reference. The display members displayCoefsValid,
 * displayCoefs, responseChanged, response and responseLock carry no letter, so the tables leave
 * them to the unit and its display.
 */
#include "data/fx/FilterEqRecords.h"

const FxFieldTable<BiquadData>& BiquadData::fields()
{
    using R = BiquadData;
    // 'f' holds type, whose seven values the header names from LP at 0 to HI at 6.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::type }, { 'c', &R::cutoff }, { 'd', &R::q }, { 'e', &R::gain } } };
    return table;
}

const FxFieldTable<LadderData>& LadderData::fields()
{
    using R = LadderData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::mode },
                                           { 'g', &R::settingG },
                                           { 'h', &R::smooth },
                                           { 'c', &R::cutoff },
                                           { 'd', &R::resonance },
                                           { 'e', &R::drive } } };
    return table;
}

const FxFieldTable<ThreeBandEqData>& ThreeBandEqData::fields()
{
    using R = ThreeBandEqData;
    // The three bands pair up by offset: frequencies take 'c', 'd', 'e' for low, mid and high and
    // gains take 'f', 'g', 'h', so lowFreq at 'c' goes with lowGain at 'f'; the filters take 'i'
    // and 'j'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::hpFreq },
                                           { 'j', &R::lpFreq },
                                           { 'e', &R::highFreq },
                                           { 'h', &R::highGain },
                                           { 'd', &R::midFreq },
                                           { 'g', &R::midGain },
                                           { 'c', &R::lowFreq },
                                           { 'f', &R::lowGain } } };
    return table;
}

const FxFieldTable<FormantData>& FormantData::fields()
{
    using R = FormantData;
    // morphPos takes 'l' even though it is listed before the three morph vowels at 'i' to 'k'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'g', &R::morph },
                                           { 'h', &R::speaker },
                                           { 'c', &R::vowel },
                                           { 'd', &R::smooth },
                                           { 'e', &R::gain },
                                           { 'f', &R::mix },
                                           { 'l', &R::morphPos },
                                           { 'i', &R::morphVowel1 },
                                           { 'j', &R::morphVowel2 },
                                           { 'k', &R::morphVowel3 } } };
    return table;
}

const FxFieldTable<TiltEqData>& TiltEqData::fields()
{
    using R = TiltEqData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::hpFreq },
                                           { 'g', &R::lpFreq },
                                           { 'c', &R::centre },
                                           { 'd', &R::tilt },
                                           { 'e', &R::q } } };
    return table;
}
