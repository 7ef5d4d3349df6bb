/*
 * Flattens every lettered field of every effect record in an FxDataHandler into one map of
 * doubles, so a test can diff two moments. For each record, addRecord walks a table pairing a
 * letter with a pointer to member. addField writes one key for a plain atomic field or six keys
 * for an FxParam. changedFxFields then keeps the after values that differ from before.
 */
#include "FxRecordSnapshot.h"

namespace
{
    // An FxParam yields six keys, "key.value" through "key.modOn", so a test can tell a value
    // change apart from a change to one modulation slot.
    void addField (FxRecordSnapshot& snapshot, const std::string& key, const FxParam& param)
    {
        snapshot[key + ".value"] = param.value.load();
        snapshot[key + ".src1"] = param.src1.load();
        snapshot[key + ".depth1"] = param.depth1.load();
        snapshot[key + ".src2"] = param.src2.load();
        snapshot[key + ".depth2"] = param.depth2.load();
        snapshot[key + ".modOn"] = param.modOn.load();
    }

    template <typename T>
    void addField (FxRecordSnapshot& snapshot, const std::string& key, const QoRelaxedAtomic<T>& field)
    {
        // Every plain field is stored as a double: a bool reads 0 or 1, and an int32 value
        // converts exactly.
        snapshot[key] = static_cast<double> (field.load());
    }

    template <typename Record>
    void addRecord (FxRecordSnapshot& snapshot, const std::string& name, const Record& record)
    {
        // Each table entry's letter becomes the second part of the key, as in "chorusData/c" or
        // "smpDlData/0".
        for (const auto& field : Record::fields().getFields())
        {
            const auto key = name + "/" + juce::String::charToString (field.letter).toStdString();
            // std::visit calls the lambda with whatever field.target holds. For a member pointer,
            // overload resolution picks the FxParam or the QoRelaxedAtomic version of addField
            // from the member's type.
            std::visit ([&] (auto member)
                        {
                            // An entry whose target is std::monostate names no member, so it adds
                            // no key and its letter is absent from the snapshot.
                            if constexpr (! std::is_same_v<decltype (member), std::monostate>)
                                addField (snapshot, key, record.*member);
                        },
                        field.target);
        }
    }
} // namespace

FxRecordSnapshot takeFxRecordSnapshot (const FxDataHandler& h)
{
    // These names are the key prefixes the tests use, so renaming one changes every expected key
    // set and letter table that names it.
    FxRecordSnapshot s;
    addRecord (s, "smpDlData", h.smpDlData);
    addRecord (s, "grnDlData", h.grnDlData);
    addRecord (s, "resoDlData", h.resoDlData);
    addRecord (s, "modDlData", h.modDlData);
    addRecord (s, "mTapDlData", h.mTapDlData);
    addRecord (s, "filterDlData", h.filterDlData);
    addRecord (s, "revDlData", h.revDlData);
    addRecord (s, "revGrnDlData", h.revGrnDlData);
    addRecord (s, "chorusData", h.chorusData);
    addRecord (s, "triChorusData", h.triChorusData);
    addRecord (s, "vibratoData", h.vibratoData);
    addRecord (s, "flangerData", h.flangerData);
    addRecord (s, "bbpFlangerData", h.bbpFlangerData);
    addRecord (s, "phaserData", h.phaserData);
    addRecord (s, "duCombData", h.duCombData);
    addRecord (s, "trePanData", h.trePanData);
    addRecord (s, "ringModData", h.ringModData);
    addRecord (s, "biquadData", h.biquadData);
    addRecord (s, "ladderData", h.ladderData);
    addRecord (s, "threeBandEqData", h.threeBandEqData);
    addRecord (s, "formantData", h.formantData);
    addRecord (s, "tiltEqData", h.tiltEqData);
    addRecord (s, "lofiData", h.lofiData);
    addRecord (s, "clipData", h.clipData);
    addRecord (s, "odDistData", h.odDistData);
    addRecord (s, "wavefolderData", h.wavefolderData);
    addRecord (s, "pulseModData", h.pulseModData);
    addRecord (s, "pShifterData", h.pShifterData);
    addRecord (s, "freqShifterData", h.freqShifterData);
    addRecord (s, "compData", h.compData);
    addRecord (s, "gateData", h.gateData);
    addRecord (s, "envShaperData", h.envShaperData);
    addRecord (s, "limiterData", h.limiterData);
    addRecord (s, "reverbData", h.reverbData);
    addRecord (s, "modVerbData", h.modVerbData);
    addRecord (s, "pitchVerbData", h.pitchVerbData);
    addRecord (s, "tremVerbData", h.tremVerbData);
    addRecord (s, "utilityData", h.utilityData);
    addRecord (s, "haasData", h.haasData);
    addRecord (s, "bassMonoData", h.bassMonoData);
    addRecord (s, "scopeData", h.scopeData);
    addRecord (s, "tapeStopData", h.tapeStopData);
    addRecord (s, "reverseData", h.reverseData);
    addRecord (s, "rptData", h.rptData);
    return s;
}

std::map<std::string, double> changedFxFields (const FxRecordSnapshot& before, const FxRecordSnapshot& after)
{
    std::map<std::string, double> changed;
    // before.at throws std::out_of_range for a key that before lacks, so both snapshots must come
    // from this same function.
    for (const auto& [key, value] : after)
        if (! (before.at (key) == value))
            changed[key] = value;
    return changed;
}
