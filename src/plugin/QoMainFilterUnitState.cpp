#include "plugin/QoMainFilterUnitState.h"

#include "data/FilterEngineData.h"

namespace
{
// Sets typed properties in writing order; floats are stored as doubles.
class TypedWriter
{
public:
    TypedWriter (juce::ValueTree& treeToFill, const char* headText) : tree (treeToFill), head (headText) {}

    TypedWriter& real (const char* key, float value) { return set (key, (double) value); }
    TypedWriter& integer (const char* key, int value) { return set (key, value); }
    TypedWriter& boolean (const char* key, bool value) { return set (key, value); }

    TypedWriter& set (const juce::String& key, const juce::var& value)
    {
        tree.setProperty (head + key, value, nullptr);
        return *this;
    }

private:
    juce::ValueTree& tree;
    const juce::String head;
};

juce::String letterKey (char letter, int digit)
{
    return juce::String::charToString ((juce::juce_wchar) letter) + juce::String (digit);
}

void writeSvf (const FilterEngineData& d, juce::ValueTree& t)
{
    TypedWriter w (t, "A1_");
    w.real ("a0", d.svfCutoff.value).real ("b0", d.svfReso.value).real ("c0", d.svfMorph.value)
        .real ("d0", d.svfDrive.value).real ("e0", d.svfOffset.value).real ("f0", d.svfSmooth.value)
        .integer ("g0", d.svfDrivePos).integer ("h0", d.svfOffsetRange);
}

void writeBp3 (const FilterEngineData& d, juce::ValueTree& t)
{
    TypedWriter w (t, "A2_");
    w.integer ("a0", d.bp3Mode).real ("b0", d.bp3Freq1.value).real ("c0", d.bp3Freq2).real ("d0", d.bp3Freq3)
        .real ("e0", d.bp3Reso.value).real ("f0", d.bp3Drive.value).real ("g0", d.bp3Spread.value)
        .real ("m0", d.bp3Smooth.value).integer ("n0", d.bp3DrivePos).integer ("r0", d.bp3LfoShape)
        .boolean ("h0", d.bp3LfoSync).integer ("i0", d.bp3LfoClockType).real ("j0", d.bp3LfoSyncRate.value)
        .real ("k0", d.bp3LfoFreeRate.value).real ("p0", d.bp3LfoAmount.value).boolean ("y0", d.bp3LfoBipolar)
        .real ("v0", d.bp3EnvAmount.value).real ("s0", d.bp3EnvAttack.value).real ("t0", d.bp3EnvRelease.value)
        .real ("u0", d.bp3EnvInGain.value).real ("w0", d.bp3RangeLow).real ("x0", d.bp3RangeHigh);
}

void writeDual (const FilterEngineData& d, juce::ValueTree& t)
{
    TypedWriter w (t, "A3_");
    for (int f = 0; f < 2; ++f)
    {
        const auto& filter = d.dualFilter[(size_t) f];
        const auto first = (char) ('a' + 7 * f);
        w.set (letterKey (first, 0), (bool) filter.on)
            .set (letterKey (first + 1, 0), (int) filter.kind)
            .set (letterKey (first + 2, 0), (int) filter.mode)
            .set (letterKey (first + 3, 0), (double) filter.param1.value)
            .set (letterKey (first + 4, 0), (double) filter.param2.value)
            .set (letterKey (first + 5, 0), (double) filter.param3.value)
            .set (letterKey (first + 6, 0), (double) filter.param4.value);
    }
    w.real ("o0", d.dualShared1.value).real ("p0", d.dualShared2.value).integer ("q0", d.dualRouting)
        .real ("r0", d.dualShared3.value);
}

void writeXover (const FilterEngineData& d, juce::ValueTree& t)
{
    TypedWriter w (t, "A4_");
    for (int b = 0; b < 3; ++b)
    {
        const auto& band = d.xoverBand[(size_t) b];
        const auto first = (char) ('a' + 5 * b);
        const float values[] = { band.drive.value, band.pan.value, band.level.value, band.haas.value, band.mix.value };
        for (int k = 0; k < 5; ++k)
            w.set (letterKey ((char) (first + k), 0), (double) values[k]);
    }
    w.real ("p0", d.xoverSplit1).real ("q0", d.xoverSplit2);
    for (int b = 0; b < 3; ++b)
    {
        const auto& band = d.xoverBand[(size_t) b];
        const auto letter = (char) ('r' + b);
        w.set (letterKey (letter, 0), (bool) band.mute).set (letterKey (letter, 1), (bool) band.solo)
            .set (letterKey (letter, 2), (bool) band.thirdFlag);
    }
}

void writeFormant (const FilterEngineData& d, juce::ValueTree& t)
{
    TypedWriter w (t, "A5_");
    for (int v = 0; v < 4; ++v)
        w.set (letterKey ((char) ('a' + v), 0), (double) d.formantVowel[(size_t) v].vowel.value);
    for (int v = 0; v < 4; ++v)
        w.set (letterKey ((char) ('e' + v), 0), (double) d.formantVowel[(size_t) v].morphPos.value);
    w.real ("i0", d.formantX.value).real ("j0", d.formantY.value);
    for (int v = 0; v < 4; ++v)
    {
        const auto& vowel = d.formantVowel[(size_t) v];
        const auto letter = (char) ('q' + v);
        w.set ("p" + juce::String (v), (bool) vowel.morphOn);
        for (int k = 0; k < 3; ++k)
            w.set (letterKey (letter, k), (int) vowel.morphVowels[(size_t) k]);
        w.set ("u" + juce::String (v), (int) vowel.voice);
    }
    w.real ("k0", d.formantRotFreeRate.value).real ("l0", d.formantRotSyncRate.value).real ("m0", d.formantRotWidth.value)
        .real ("n0", d.formantReso.value).real ("o0", d.formantSmooth.value).real ("y0", d.formantGain.value)
        .boolean ("v0", d.formantRotOn).integer ("v1", d.formantRotDir).real ("v2", d.formantRotAux)
        .boolean ("w0", d.formantRotSync).integer ("x0", d.formantRotClockType);
}

void writeResonators (const FilterEngineData& d, juce::ValueTree& t)
{
    TypedWriter w (t, "A6_");
    for (int u = 0; u < 5; ++u)
        w.set ("a" + juce::String (u), (bool) d.resonatorUnit[(size_t) u].on);
    for (int u = 0; u < 5; ++u)
    {
        const auto& unit = d.resonatorUnit[(size_t) u];
        const auto first = (char) ('b' + 4 * u);
        const float values[] = { unit.note.value, unit.fine.value, unit.pan.value, unit.gain.value };
        for (int k = 0; k < 4; ++k)
            w.set (letterKey ((char) (first + k), 0), (double) values[k]);
    }
    w.boolean ("v0", d.resonatorFilterOn).integer ("v1", d.resonatorFilterType).real ("w0", d.resonatorFilterFreq.value)
        .real ("x0", d.resonatorDecay.value).real ("y0", d.resonatorDamp.value).real ("z0", d.resonatorGain.value);
}
} // namespace

void QoMainFilterUnitState::write (const FilterEngineData& data, juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    TypedWriter (tree, "A0_").integer ("e0", data.filterType).real ("c0", data.filterPan.value)
        .real ("d0", data.filterLevel.value).real ("f0", data.filterMix.value);

    using Writer = void (*) (const FilterEngineData&, juce::ValueTree&);
    const std::pair<const char*, Writer> engines[] = { { "svf", writeSvf }, { "bp3", writeBp3 }, { "dual", writeDual },
                                                       { "xover", writeXover }, { "formant", writeFormant },
                                                       { "reso", writeResonators } };
    for (const auto& [type, writeEngine] : engines)
    {
        juce::ValueTree child (type);
        writeEngine (data, child);
        tree.appendChild (child, nullptr);
    }
}
