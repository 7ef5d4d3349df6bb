/*
 * Checks how FxDataHandler maps property ids to effect record fields. An id reads as "F_", a head
 * letter and digit naming the record, "_", then a field letter and a trailing digit. For a
 * modulatable field that digit picks the value or a modulation slot. The first test sets each
 * case's properties on a freshly bound tree, then compares one field and the exact set of snapshot
 * keys that moved. The second checks each record's letter set against the snapshot. The third
 * checks the defaults of an unbound handler.
 */
#include "FxRecordSnapshot.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace
{
using Field = std::function<double (const FxDataHandler&)>;
// Expands to a capture-free lambda that returns h.path as a double. A case can therefore name any
// member, including .load() calls and array elements, and store it as a Field.
#define FX_FIELD(path) [] (const FxDataHandler& h) -> double { return h.path; }

struct PropertyCase
{
    std::vector<std::pair<const char*, juce::var>> properties; // set in this order
    Field field;                                               // empty: nothing may change
    // Read only when field is set.
    double expected;
    std::set<std::string> changed; // "record/letter[.part]" of every field that may differ from its default
};

// Integral values are compared exactly; others at the float precision fields store.
void expectFieldValue (double actual, double expected)
{
    // std::trunc (e) == e sends 1, 44100 or intMax to an exact comparison and 0.8 or 0.367313 to a
    // float comparison. A field stores 0.8 as a float, which reads back as 0.800000011920929 and
    // would never equal the double 0.8.
    if (std::trunc (expected) == expected)
        EXPECT_EQ (actual, expected);
    else
        EXPECT_FLOAT_EQ (static_cast<float> (actual), static_cast<float> (expected));
}

const auto notANumber = std::numeric_limits<double>::quiet_NaN();
// These are what 3.0e9 and -3.0e9 saturate to in an int field.
constexpr auto intMax = std::numeric_limits<int32_t>::max();
constexpr auto intMin = std::numeric_limits<int32_t>::min();
} // namespace

// On a modulatable letter, digit 1 sets src1, 2 sets depth1 and 3 sets src2. modOn becomes 1 only
// once src1 and depth1 are both set, negative depth included, and drops back when src1 returns to
// 0. That case then lists only depth1, since src1 and modOn are at their defaults again. Digits 5
// and 9 change nothing, while "ka" counts as the value. A plain field ignores its digit, so h7,
// 07, g3 and f5 act like digit 0. Letters differ by record: y reaches grnDlData but nothing on
// resoDlData.
TEST (FxRecords, eachPropertyFillsTheOneFieldItsHeadAndLetterName)
{
    // On/off fields switch on only above 0.5. Int fields truncate toward zero (1.9 to 1, 4.6 to 4,
    // -0.7 to 0) and saturate beyond int32. A step track of 17 or -1 gives 0. The text "0.25"
    // parses, true gives 1, "on" gives 0, and NaN gives 0. In the last case only "F_Bx_a0" carries
    // a field letter, and the test expects it to land on smpDlData's power.
    const std::vector<PropertyCase> cases {
        // Delays: shared letters, kind letters, modulation slots.
        { { { "F_B0_k0", 0.25 } }, FX_FIELD (smpDlData.time.value), 0.25, { "smpDlData/k.value" } },
        { { { "F_B0_k1", 3 } }, FX_FIELD (smpDlData.time.modOn), 0, { "smpDlData/k.src1" } },
        { { { "F_B0_k1", 3 }, { "F_B0_k2", 0.5 } }, FX_FIELD (smpDlData.time.modOn), 1, { "smpDlData/k.src1", "smpDlData/k.depth1", "smpDlData/k.modOn" } },
        { { { "F_B0_k1", 3 }, { "F_B0_k2", 0.5 }, { "F_B0_k1", 0 } }, FX_FIELD (smpDlData.time.modOn), 0, { "smpDlData/k.depth1" } },
        { { { "F_B0_h0", 0.5 } }, FX_FIELD (smpDlData.sync), 0, { "smpDlData/h" } },
        { { { "F_B0_h0", 0 }, { "F_B0_h0", 0.51 } }, FX_FIELD (smpDlData.sync), 1, {} },
        { { { "F_B0_h7", 0 } }, FX_FIELD (smpDlData.sync), 0, { "smpDlData/h" } },
        { { { "F_B0_i0", 1.9 } }, FX_FIELD (smpDlData.clockType), 1, { "smpDlData/i" } },
        { { { "F_B0_0", 5 } }, FX_FIELD (smpDlData.ctrlSeqTrack), 5, { "smpDlData/0" } },
        { { { "F_B0_07", 5 } }, FX_FIELD (smpDlData.ctrlSeqTrack), 5, { "smpDlData/0" } },
        { { { "F_B0_A0", 1 } }, FX_FIELD (smpDlData.reverse), 1, { "smpDlData/A" } },
        { { { "F_B0_a0", 0 } }, FX_FIELD (smpDlData.power), 0, { "smpDlData/a" } },
        { { { "F_B0_w0", 0.7 } }, FX_FIELD (smpDlData.duckSens), 0.7, { "smpDlData/w" } },
        { { { "F_B0_b0", 1 }, { "F_B0_z0", 1 }, { "F_B0_p0", 1 }, { "F_B0_B0", 1 } }, {}, 0, {} },
        { { { "F_B1_y0", 1 } }, FX_FIELD (grnDlData.shifterPlacement), 1, { "grnDlData/y" } },
        { { { "F_B1_c0", 0.7 } }, FX_FIELD (grnDlData.lrOffset.value), 0.7, { "grnDlData/c.value" } },
        { { { "F_B1_s0", 0.3 } }, FX_FIELD (grnDlData.pitchRnd.value), 0.3, { "grnDlData/s.value" } },
        { { { "F_B2_p0", 48 } }, FX_FIELD (resoDlData.note.value), 48, { "resoDlData/p.value" } },
        { { { "F_B2_y0", 1 } }, {}, 0, {} },
        { { { "F_B3_r0", 0.9 } }, FX_FIELD (modDlData.stereo.value), 0.9, { "modDlData/r.value" } },
        { { { "F_B3_s0", 1 }, { "F_B3_t0", 0 } }, {}, 0, {} },
        { { { "F_B4_p0", 0.6 } }, FX_FIELD (mTapDlData.timeSpread.value), 0.6, { "mTapDlData/p.value" } },
        { { { "F_B5_r0", 0.4 } }, FX_FIELD (filterDlData.outGain.value), 0.4, { "filterDlData/r.value" } },
        { { { "F_B6_a0", 0 }, { "F_B7_a0", 0 }, { "F_B9_a0", 0 } }, {}, 0, {} },

        // Modulation effects, filters and equalisers.
        { { { "F_C0_c0", 0.8 } }, FX_FIELD (chorusData.rate.value), 0.8, { "chorusData/c.value" } },
        { { { "F_C0_c3", 12 } }, FX_FIELD (chorusData.rate.src2), 12, { "chorusData/c.src2" } },
        { { { "F_C0_i0", 1 } }, {}, 0, {} },
        { { { "F_C1_e0", 0.1 } }, FX_FIELD (triChorusData.depthRight.value), 0.1, { "triChorusData/e.value" } },
        { { { "F_C1_i0", 1 }, { "F_C1_k0", 1 } }, {}, 0, {} },
        { { { "F_C2_k0", 0.4 } }, FX_FIELD (vibratoData.lpFreq), 0.4, { "vibratoData/k" } },
        { { { "F_C2_g0", 1 }, { "F_C2_h0", 1 }, { "F_C2_i0", 1 }, { "F_C2_l0", 1 } }, {}, 0, {} },
        { { { "F_C3_i0", 1.7 } }, FX_FIELD (flangerData.waveIndex), 1, { "flangerData/i" } },
        { { { "F_C4_e0", 0.2 } }, FX_FIELD (bbpFlangerData.feedback.value), 0.2, { "bbpFlangerData/e.value" } },
        { { { "F_C5_j0", 3 } }, FX_FIELD (phaserData.stage), 3, { "phaserData/j" } },
        { { { "F_C6_i0", 1 } }, FX_FIELD (duCombData.delay1Long), 1, { "duCombData/i" } },
        { { { "F_C6_k0", 0.5 } }, FX_FIELD (duCombData.crossFeedback), 0, {} },
        { { { "F_C7_e0", 0.1 } }, FX_FIELD (trePanData.startPhase.value), 0.1, { "trePanData/e.value" } },
        { { { "F_C7_f0", 0.2 } }, FX_FIELD (trePanData.lrOffset.value), 0.2, { "trePanData/f.value" } },
        { { { "F_C7_g0", 0.3 } }, FX_FIELD (trePanData.shape.value), 0.3, { "trePanData/g.value" } },
        { { { "F_C7_g0", 0.3 } }, FX_FIELD (trePanData.waveChanged.load()), 0, { "trePanData/g.value" } },
        { { { "F_D0_f0", 5 } }, FX_FIELD (biquadData.type), 5, { "biquadData/f" } },
        { { { "F_D0_b0", 1 }, { "F_D0_g0", 1 }, { "F_D0_h0", 1 } }, {}, 0, {} },
        { { { "F_D1_g0", 2 } }, FX_FIELD (ladderData.settingG), 2, { "ladderData/g" } },
        { { { "F_D2_c0", 0.1 } }, FX_FIELD (threeBandEqData.lowFreq.value), 0.1, { "threeBandEqData/c.value" } },
        { { { "F_D2_e0", 0.9 } }, FX_FIELD (threeBandEqData.highFreq.value), 0.9, { "threeBandEqData/e.value" } },
        { { { "F_D3_l1", 5 } }, FX_FIELD (formantData.morphPos.src1), 5, { "formantData/l.src1" } },
        { { { "F_D3_k0", 4.6 } }, FX_FIELD (formantData.morphVowel3), 4, { "formantData/k" } },
        { { { "F_D4_d1", 2 }, { "F_D4_d2", -0.25 } }, FX_FIELD (tiltEqData.tilt.modOn), 1, { "tiltEqData/d.src1", "tiltEqData/d.depth1", "tiltEqData/d.modOn" } },

        // Distortion, pitch and dynamics.
        { { { "F_E0_0", 3 } }, FX_FIELD (lofiData.ctrlSeqTrack), 3, { "lofiData/0" } },
        { { { "F_E0_b0", 1 }, { "F_E0_z0", 1 }, { "F_E0_c7", 0.2 } }, {}, 0, {} },
        { { { "F_E0_g3", 0.2 } }, FX_FIELD (lofiData.hpFreq), 0.2, { "lofiData/g" } },
        { { { "F_E1_h0", 2.9 } }, FX_FIELD (clipData.clipMode), 2, { "clipData/h" } },
        { { { "F_E1_h0", 2.9 }, { "F_E1_h0", -0.7 } }, FX_FIELD (clipData.clipMode), 0, {} },
        { { { "F_E2_c0", 0.6 } }, FX_FIELD (odDistData.drive.value), 0.6, { "odDistData/c.value" } },
        { { { "F_E3_g0", 0.5 } }, FX_FIELD (wavefolderData.lpFreq), 0.5, { "wavefolderData/g" } },
        { { { "F_E4_e0", 0.1 } }, FX_FIELD (pulseModData.amp.value), 0.1, { "pulseModData/e.value" } },
        { { { "F_F0_c0", 7 } }, FX_FIELD (pShifterData.tune.value), 7, { "pShifterData/c.value" } },
        { { { "F_F1_g2", 0.4 } }, FX_FIELD (freqShifterData.sideband.depth1), 0.4, { "freqShifterData/g.depth1" } },
        { { { "F_G0_i0", 0.5 } }, FX_FIELD (compData.autoMakeup), 0, {} },
        { { { "F_G0_i0", 0.51 } }, FX_FIELD (compData.autoMakeup), 1, { "compData/i" } },
        { { { "F_G1_e0", 0.2 } }, FX_FIELD (gateData.attack), 0.2, { "gateData/e" } },
        { { { "F_G2_d0", 0.7 } }, FX_FIELD (envShaperData.sustain.value), 0.7, { "envShaperData/d.value" } },
        { { { "F_G3_e0", 0.3 } }, FX_FIELD (limiterData.release.value), 0.3, { "limiterData/e.value" } },

        // Reverbs, utilities and time effects.
        { { { "F_H0_i0", 0.9 } }, FX_FIELD (reverbData.decay.value), 0.9, { "reverbData/i.value" } },
        { { { "F_H0_j0", 1 } }, {}, 0, {} },
        { { { "F_H1_m0", 1 } }, FX_FIELD (modVerbData.modPlacement), 1, { "modVerbData/m" } },
        { { { "F_H2_m0", 1 } }, FX_FIELD (tremVerbData.tremPlacement), 1, { "tremVerbData/m" } },
        { { { "F_H2_q0", 1 } }, FX_FIELD (tremVerbData.sync), 1, { "tremVerbData/q" } },
        { { { "F_H2_r0", 2.9 } }, FX_FIELD (tremVerbData.clockType), 2, { "tremVerbData/r" } },
        { { { "F_H2_p3", 5 } }, FX_FIELD (tremVerbData.syncRate.src2), 5, { "tremVerbData/p.src2" } },
        { { { "F_H3_a0", 0 } }, {}, 0, {} },
        { { { "F_I0_d0", 0.1 } }, FX_FIELD (utilityData.pan.value), 0.1, { "utilityData/d.value" } },
        { { { "F_I1_c0", 0.8 } }, FX_FIELD (haasData.delay.value), 0.8, { "haasData/c.value" } },
        { { { "F_I2_d0", 0.8 } }, FX_FIELD (bassMonoData.bassGain.value), 0.8, { "bassMonoData/d.value" } },
        { { { "F_I3_c0", 1 } }, FX_FIELD (scopeData.source), 1, { "scopeData/c" } },
        { { { "F_I3_0", 5 }, { "F_I3_d0", 1 } }, {}, 0, {} },
        { { { "F_J0_g0", 1.5 } }, FX_FIELD (tapeStopData.clockType), 1, { "tapeStopData/g" } },
        { { { "F_J0_f5", 1 } }, FX_FIELD (tapeStopData.sync), 1, { "tapeStopData/f" } },
        { { { "F_J1_e0", 1 } }, FX_FIELD (reverseData.trigger.value), 1, { "reverseData/e.value" } },
        { { { "F_J2_e1", 4 } }, FX_FIELD (rptData.trigger.src1), 4, { "rptData/e.src1" } },
        { { { "F_J2_l0", 0.3 } }, FX_FIELD (rptData.hpFreq), 0.3, { "rptData/l" } },

        // What a hand-edited state can carry.
        { { { "F_B0_k0", "0.25" } }, FX_FIELD (smpDlData.time.value), 0.25, { "smpDlData/k.value" } },
        { { { "F_B0_d0", true } }, FX_FIELD (smpDlData.pingPong), 1, { "smpDlData/d" } },
        { { { "F_B0_h0", "on" } }, FX_FIELD (smpDlData.sync), 0, { "smpDlData/h" } },
        { { { "F_B0_w0", 0.7 }, { "F_B0_w0", notANumber } }, FX_FIELD (smpDlData.duckSens), 0, {} },
        { { { "F_B0_k0", notANumber } }, FX_FIELD (smpDlData.time.value), 0, { "smpDlData/k.value" } },
        { { { "F_B0_i0", 3.0e9 } }, FX_FIELD (smpDlData.clockType), intMax, { "smpDlData/i" } },
        { { { "F_B0_i0", -3.0e9 } }, FX_FIELD (smpDlData.clockType), intMin, { "smpDlData/i" } },
        { { { "F_B0_0", 5 }, { "F_B0_0", 17 } }, FX_FIELD (smpDlData.ctrlSeqTrack), 0, {} },
        { { { "F_B0_0", -1 } }, FX_FIELD (smpDlData.ctrlSeqTrack), 0, {} },
        { { { "F_B0_k9", 0.1 }, { "F_B0_k5", 0.1 } }, {}, 0, {} },
        { { { "F_B0_ka", 0.1 } }, FX_FIELD (smpDlData.time.value), 0.1, { "smpDlData/k.value" } },
        { { { "F_B0_", 0 }, { "F_B", 0 }, { "F_", 0 }, { "F_Bx_a0", 0 } }, FX_FIELD (smpDlData.power), 0, { "smpDlData/a" } },
    };

    // Each case gets its own undo manager, handler and tree, so every field and flag starts from
    // its default.
    for (const auto& c : cases)
    {
        juce::UndoManager undo;
        FxDataHandler caseData { undo };
        juce::ValueTree caseTree { "fxmain" };
        // Binding happens before the first snapshot, so before holds the state of a handler bound
        // to an empty tree.
        caseData.setValueTreeToCashedVt (caseTree);

        const auto before = takeFxRecordSnapshot (caseData);
        juce::String label;
        for (const auto& [id, value] : c.properties)
        {
            caseTree.setProperty (id, value, nullptr);
            // The label gathers the whole sequence, and SCOPED_TRACE runs after the loop so that a
            // failure prints all of it.
            label << id << "=" << value.toString() << " ";
        }
        SCOPED_TRACE (label.toStdString());

        // With no field the case checks only that nothing moved.
        if (c.field)
            expectFieldValue (c.field (caseData), c.expected);

        // Only lettered fields appear here, so trePanData.waveChanged, which has no letter, is
        // checked through field instead and must stay 0 when g0 changes the shape.
        std::set<std::string> changed;
        for (const auto& entry : changedFxFields (before, takeFxRecordSnapshot (caseData)))
            changed.insert (entry.first);
        // The comparison is exact: an unlisted field that moves fails, and so does a listed one
        // that doesn't. A field set back to its default drops out, as when sync goes to 0 and then
        // 0.51.
        EXPECT_EQ (changed, c.changed);
    }
}

// Builds each record's letter set from a default handler's snapshot, taking the character after
// "/" in each key. An FxParam key such as "k.value" gives 'k', so its six keys add one letter.
TEST (FxRecords, eachRecordAcceptsExactlyItsLetters)
{
    const std::map<std::string, std::string> letters {
        { "smpDlData", "0adenoAhijkclfgmuwx" },
        { "grnDlData", "0adenoAhijkclfgmuwxtypqrs" },
        { "resoDlData", "0adenoAhijkclfgmuwxtpqrs" },
        { "modDlData", "0adenoAhijkclfgmuwxpqr" },
        { "mTapDlData", "0adenoAhijkclfgmuwxp" },
        { "filterDlData", "0adenoAhijkclfgmuwxpqr" },
        { "revDlData", "0adenoAhijkclfgmuwx" },
        { "revGrnDlData", "0adenoAhijkclfgmuwxtypqrs" },
        { "chorusData", "0acdefghjkl" },
        { "triChorusData", "0acdefghjl" },
        { "vibratoData", "0acdefjk" },
        { "flangerData", "0acdefghijk" },
        { "bbpFlangerData", "0acdefghijk" },
        { "phaserData", "0acdefghijk" },
        { "duCombData", "0acdefghijk" },
        { "trePanData", "0acdefghijkl" },
        { "ringModData", "0ae" },
        { "biquadData", "0acdef" },
        { "ladderData", "0acdefgh" },
        { "threeBandEqData", "0acdefghij" },
        { "formantData", "0acdefghijkl" },
        { "tiltEqData", "0acdefg" },
        { "lofiData", "0acdefghi" },
        { "clipData", "0acdefgh" },
        { "odDistData", "0acdefjkl" },
        { "wavefolderData", "0acdefg" },
        { "pulseModData", "0acdefgijk" },
        { "pShifterData", "0acdef" },
        { "freqShifterData", "0acdefg" },
        { "compData", "0acdefghi" },
        { "gateData", "0acdef" },
        { "envShaperData", "0acde" },
        { "limiterData", "0acde" },
        { "reverbData", "0acdefghikl" },
        { "modVerbData", "0acdefghiklmno" },
        { "pitchVerbData", "0acdefghiklmno" },
        { "tremVerbData", "0acdefghiklmnopqr" },
        { "utilityData", "0acde" },
        { "haasData", "0ac" },
        { "bassMonoData", "0acd" },
        { "scopeData", "ac" },
        { "tapeStopData", "0acdefg" },
        { "reverseData", "0acdefghijkl" },
        { "rptData", "0acdefghijkl" },
    };

    juce::UndoManager undo;
    FxDataHandler data { undo };

    std::map<std::string, std::set<char>> found;
    for (const auto& entry : takeFxRecordSnapshot (data))
    {
        const auto slash = entry.first.find ('/');
        found[entry.first.substr (0, slash)].insert (entry.first[slash + 1]);
    }

    // Checking the record count first stops the test on a missing or extra record name. Below,
    // found[record] would insert an empty set for a missing name, and the comparison then fails
    // naming that record.
    ASSERT_EQ (found.size(), letters.size());
    for (const auto& [record, expected] : letters)
        EXPECT_EQ (found[record], std::set<char> (expected.begin(), expected.end())) << record;
}

// The handler is never bound, so these values must come from construction alone, including display
// caches such as filterDlData's coefficients and lofiData's display fields.
TEST (FxRecords, aFreshHandlerHoldsTheDefaults)
{
    const std::vector<std::pair<Field, double>> defaults {
        { FX_FIELD (smpDlData.power), 1 },
        { FX_FIELD (smpDlData.sync), 1 },
        { FX_FIELD (smpDlData.clockType), 2 },
        { FX_FIELD (smpDlData.syncTime.value), 4 },
        { FX_FIELD (smpDlData.mix.value), 0.3 },
        { FX_FIELD (smpDlData.input.value), 0.9 },
        { FX_FIELD (smpDlData.duckRelease), 0.5 },
        { FX_FIELD (grnDlData.shifterOn), 1 },
        { FX_FIELD (resoDlData.note.value), 36 },
        { FX_FIELD (resoDlData.color.value), 0.8 },
        { FX_FIELD (modDlData.rate.value), 0.367313 },
        { FX_FIELD (mTapDlData.timeSpread.value), 0.1 },
        { FX_FIELD (filterDlData.freq.value), 0.5253 },
        { FX_FIELD (filterDlData.displayCoefsValid.load()), 1 },
        { FX_FIELD (filterDlData.displayCoefs[4]), -0.180227831 },
        { FX_FIELD (revDlData.mix.value), 0.3 },
        { FX_FIELD (chorusData.hpFreq), 0.1033 },
        { FX_FIELD (chorusData.lpFreq), 0.96731 },
        { FX_FIELD (triChorusData.hpFreq), 0.234 },
        { FX_FIELD (triChorusData.lpFreq), 0.674 },
        { FX_FIELD (vibratoData.depth.value), 0.35 },
        { FX_FIELD (flangerData.centreDelay.value), 0.25 },
        { FX_FIELD (flangerData.feedback.value), 0.6 },
        { FX_FIELD (bbpFlangerData.feedback.value), 0.7 },
        { FX_FIELD (phaserData.centreFrequency.value), 0.481 },
        { FX_FIELD (phaserData.mix.value), 1 },
        { FX_FIELD (duCombData.delay1.value), 0.3 },
        { FX_FIELD (trePanData.sync), 1 },
        { FX_FIELD (trePanData.syncRate.value), 4 },
        { FX_FIELD (trePanData.depth.value), 1 },
        { FX_FIELD (ringModData.width.value), 0.5 },
        { FX_FIELD (biquadData.cutoff.value), 1 },
        { FX_FIELD (biquadData.displayCoefsValid.load()), 0 },
        { FX_FIELD (biquadData.displayCoefs[0]), 0.401206404 },
        { FX_FIELD (ladderData.smooth), 0.3 },
        { FX_FIELD (formantData.morphVowel2), 1 },
        { FX_FIELD (formantData.morphVowel3), 3 },
        { FX_FIELD (tiltEqData.lpFreq), 1 },
        { FX_FIELD (lofiData.displayChanged.load()), 1 },
        { FX_FIELD (lofiData.displaySampleRate), 44100 },
        { FX_FIELD (lofiData.displayLevels), 65535 },
        { FX_FIELD (pulseModData.amp.value), 0.8 },
        { FX_FIELD (freqShifterData.sideband.value), 1 },
        { FX_FIELD (compData.threshold.value), 0.8728 },
        { FX_FIELD (compData.ratio.value), 0.552 },
        { FX_FIELD (compData.attack), 0.15 },
        { FX_FIELD (compData.release), 0.43 },
        { FX_FIELD (gateData.attack), 0.03 },
        { FX_FIELD (limiterData.threshold.value), 0.96138 },
        { FX_FIELD (reverbData.decay.value), 0.35 },
        { FX_FIELD (modVerbData.rate.value), 0.3 },
        { FX_FIELD (pitchVerbData.depth.value), 0.3 },
        { FX_FIELD (tremVerbData.power), 1 },
        { FX_FIELD (tremVerbData.syncRate.value), 4 },
        { FX_FIELD (tremVerbData.rate.value), 0.5 },
        { FX_FIELD (tremVerbData.mix.value), 0.3 },
        { FX_FIELD (scopeData.power), 1 },
        { FX_FIELD (tapeStopData.syncTime.value), 4 },
        { FX_FIELD (reverseData.duration.value), 0.4 },
        { FX_FIELD (reverseData.syncDuration.value), 2 },
        { FX_FIELD (rptData.syncDuration.value), 2 },
        { FX_FIELD (rptData.mix.value), 1 },
    };

    juce::UndoManager undo;
    FxDataHandler data { undo };

    for (size_t i = 0; i < defaults.size(); ++i)
    {
        // A Field lambda has no printable name, so the index into defaults identifies the failing
        // entry.
        SCOPED_TRACE (i);
        expectFieldValue (defaults[i].first (data), defaults[i].second);
    }
}
