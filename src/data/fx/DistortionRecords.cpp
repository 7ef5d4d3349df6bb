/*
 * Gives each distortion record its letter table: every fields() builds a function-local static
 * table once, from FxUnitCommon's table followed by the kind's own letter-to-member pairs, and
 * returns a reference to it that stays valid for the life of the program. The kinds' own letters
 * start at 'c', clear of the shared '0' and 'a'.
 */
#include "data/fx/DistortionRecords.h"

const FxFieldTable<LofiData>& LofiData::fields()
{
    using R = LofiData;
    // The display hand-off members, displayChanged, displaySampleRate and displayLevels, have no
    // letter and are absent from this table, so only the unit and its display touch them.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::quantizeMode },
                                           { 'g', &R::hpFreq },
                                           { 'h', &R::lpFreq },
                                           { 'c', &R::srFactor },
                                           { 'd', &R::bitFactor },
                                           { 'e', &R::qualityFactor },
                                           { 'f', &R::mix } } };
    return table;
}

const FxFieldTable<ClipData>& ClipData::fields()
{
    using R = ClipData;
    // Entries need not follow letter order: clipMode takes 'h' while the controls run 'c' to 'e'
    // and the two filters take 'f' and 'g'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'h', &R::clipMode },
                                           { 'f', &R::hpFreq },
                                           { 'g', &R::lpFreq },
                                           { 'c', &R::drive },
                                           { 'd', &R::gain },
                                           { 'e', &R::mix } } };
    return table;
}

const FxFieldTable<OdDistData>& OdDistData::fields()
{
    using R = OdDistData;
    // OdDistData's letters leave a gap: 'g' to 'i' are unused, and the three band gains sit at 'j'
    // to 'l'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::driveType },
                                           { 'j', &R::lowGain },
                                           { 'k', &R::midGain },
                                           { 'l', &R::highGain },
                                           { 'c', &R::drive },
                                           { 'd', &R::gain },
                                           { 'e', &R::mix } } };
    return table;
}

const FxFieldTable<WavefolderData>& WavefolderData::fields()
{
    using R = WavefolderData;
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'f', &R::hpFreq },
                                           { 'g', &R::lpFreq },
                                           { 'c', &R::drive },
                                           { 'd', &R::gain },
                                           { 'e', &R::mix } } };
    return table;
}

const FxFieldTable<PulseModData>& PulseModData::fields()
{
    using R = PulseModData;
    // PulseModData runs from 'c' to 'k' with no gap; rectMode takes 'i' and the filters take 'j'
    // and 'k'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::rectMode },
                                           { 'j', &R::hpFreq },
                                           { 'k', &R::lpFreq },
                                           { 'c', &R::pulseWidth },
                                           { 'd', &R::pulseTrain },
                                           { 'e', &R::amp },
                                           { 'f', &R::gain },
                                           { 'g', &R::mix } } };
    return table;
}
