/*
 * Builds the letter tables of the modulation effects and the ring modulator. Every fields() holds
 * a function-local static table that is built on the first call and returned by reference
 * afterwards; C++ guarantees that first build happens once even if threads reach it together. Each
 * table takes FxUnitCommon's table first, obtained through that function's own static, so it
 * exists before this one whatever order the source files are initialised in. The kinds' own
 * letters begin at 'c'.
 */
#include "data/fx/ModulationFxRecords.h"

const FxFieldTable<ChorusData>& ChorusData::fields()
{
    using R = ChorusData;
    // Chorus leaves 'i' unused: the filters take 'j' and 'l', with invertFeedback between them at
    // 'k'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'j', &R::hpFreq },
                                           { 'l', &R::lpFreq },
                                           { 'k', &R::invertFeedback },
                                           { 'c', &R::rate },
                                           { 'd', &R::centreDelay },
                                           { 'e', &R::depth },
                                           { 'f', &R::feedback },
                                           { 'g', &R::stereo },
                                           { 'h', &R::mix } } };
    return table;
}

const FxFieldTable<TriChorusData>& TriChorusData::fields()
{
    using R = TriChorusData;
    // TriChorus reuses the chorus's filter letters 'j' and 'l' but leaves 'i' and 'k' unused; its
    // three depths sit at 'c' to 'e' in left, centre, right order.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'j', &R::hpFreq },
                                           { 'l', &R::lpFreq },
                                           { 'c', &R::depthLeft },
                                           { 'd', &R::depthCenter },
                                           { 'e', &R::depthRight },
                                           { 'f', &R::rate },
                                           { 'g', &R::stereo },
                                           { 'h', &R::mix } } };
    return table;
}

const FxFieldTable<VibratoData>& VibratoData::fields()
{
    using R = VibratoData;
    // Vibrato's controls run 'c' to 'f', then 'g' to 'i' are skipped and the filters sit at 'j'
    // and 'k'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'j', &R::hpFreq },
                                           { 'k', &R::lpFreq },
                                           { 'c', &R::rate },
                                           { 'd', &R::depth },
                                           { 'e', &R::stereo },
                                           { 'f', &R::gain } } };
    return table;
}

const FxFieldTable<FlangerData>& FlangerData::fields()
{
    using R = FlangerData;
    // FlangerData has only a high-pass filter, at 'j'; waveIndex at 'i' picks sine (0) or triangle
    // (1).
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::waveIndex },
                                           { 'j', &R::hpFreq },
                                           { 'k', &R::invertFeedback },
                                           { 'c', &R::rate },
                                           { 'd', &R::centreDelay },
                                           { 'e', &R::depth },
                                           { 'f', &R::feedback },
                                           { 'g', &R::stereo },
                                           { 'h', &R::mix } } };
    return table;
}

const FxFieldTable<BbpFlangerData>& BbpFlangerData::fields()
{
    using R = BbpFlangerData;
    // This table has no centreDelay, so depth, feedback and stereo each sit one letter lower than
    // in the flanger's table, and gain fills 'g' ahead of mix at 'h'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::waveIndex },
                                           { 'j', &R::hpFreq },
                                           { 'k', &R::invertFeedback },
                                           { 'c', &R::rate },
                                           { 'd', &R::depth },
                                           { 'e', &R::feedback },
                                           { 'f', &R::stereo },
                                           { 'g', &R::gain },
                                           { 'h', &R::mix } } };
    return table;
}

const FxFieldTable<PhaserData>& PhaserData::fields()
{
    using R = PhaserData;
    // stage at 'j' is an index 0 to 4 into the stage counts, not a count itself.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::waveIndex },
                                           { 'j', &R::stage },
                                           { 'k', &R::invertFeedback },
                                           { 'c', &R::rate },
                                           { 'd', &R::centreFrequency },
                                           { 'e', &R::depth },
                                           { 'f', &R::feedback },
                                           { 'g', &R::stereo },
                                           { 'h', &R::mix } } };
    return table;
}

const FxFieldTable<DuCombData>& DuCombData::fields()
{
    using R = DuCombData;
    // delay1Long and delay2Long at 'i' and 'j' are switches kept apart from the delay times they
    // go with at 'c' and 'd'.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::delay1Long },
                                           { 'j', &R::delay2Long },
                                           { 'k', &R::crossFeedback },
                                           { 'c', &R::delay1 },
                                           { 'd', &R::delay2 },
                                           { 'e', &R::feedback },
                                           { 'f', &R::tone },
                                           { 'g', &R::gain },
                                           { 'h', &R::mix } } };
    return table;
}

const FxFieldTable<TrePanData>& TrePanData::fields()
{
    using R = TrePanData;
    // The tremolo-pan table fills 'c' to 'l' but not in letter order: syncRate at 'k' is listed
    // between rate at 'c' and depth at 'd', and sync and clockType take 'i' and 'j'; waveChanged
    // has no letter.
    static const FxFieldTable<R> table { FxUnitCommon::fields(),
                                         { { 'i', &R::sync },
                                           { 'j', &R::clockType },
                                           { 'h', &R::waveIndex },
                                           { 'c', &R::rate },
                                           { 'k', &R::syncRate },
                                           { 'd', &R::depth },
                                           { 'e', &R::startPhase },
                                           { 'g', &R::shape },
                                           { 'f', &R::lrOffset },
                                           { 'l', &R::gain } } };
    return table;
}

const FxFieldTable<RingModData>& RingModData::fields()
{
    using R = RingModData;
    // RingModData has a single letter, 'e' for width, with 'c' and 'd' unused.
    static const FxFieldTable<R> table { FxUnitCommon::fields(), { { 'e', &R::width } } };
    return table;
}
