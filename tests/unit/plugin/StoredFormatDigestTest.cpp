/*
 * Guards the stored format with 64-bit hashes of text descriptions. The first hash covers the
 * default trees together with the var types of the filter tree's properties. The second covers
 * where each main-filter ID lands in the unit state. The third covers which modulation record
 * bytes and change flags each modulation ID touches. The routing tests each sweep a grid of IDs,
 * apply each ID alone to fresh state, write down only the IDs that changed something, and compare
 * the hash with a fixed hex string.
 */
#include "data/FilterEngineData.h"
#include "data/ModDataHandler.h"
#include "plugin/QoMainFilterUnitState.h"
#include "plugin/QoStateTreeDefaults.h"

#include <gtest/gtest.h>

#include <cstring>

// Digests of what stored documents and property IDs depend on: the default trees, where
// every main-filter and modulation property ID lands, and the main filter's unit state.
// A digest changes with any reordered property, retyped default or re-routed ID. To see
// what changed, run with QO_DIGEST_DUMP_DIR set: the texts are written there, so that a
// run of the previous build gives the other side of a diff.
namespace
{
juce::String digestOf (const juce::String& name, const juce::String& text)
{
    // The text is written before it is hashed, so the dump exists even when the digest comparison
    // then fails.
    const auto dumpDir = juce::SystemStats::getEnvironmentVariable ("QO_DIGEST_DUMP_DIR", {});
    if (dumpDir.isNotEmpty())
        juce::File (dumpDir).getChildFile (name + ".txt").replaceWithText (text);
    return juce::String::toHexString (text.hashCode64());
}

juce::String treeText (const juce::ValueTree& tree)
{
    // Single-line XML puts each tree on one line of the dump, so a diff lines up tree by tree.
    return tree.toXmlString (juce::XmlElement::TextFormat().singleLine());
}

juce::ValueTree unitStateTree (const FilterEngineData& data)
{
    juce::ValueTree tree ("mainfilter");
    QoMainFilterUnitState::write (data, tree);
    // Values the unit state leaves out.
    tree.setProperty ("on", (bool) data.filterOn, nullptr);
    tree.setProperty ("in", (double) data.masterIn, nullptr);
    tree.setProperty ("out", (double) data.masterOut, nullptr);
    return tree;
}

// The properties of b that differ from a, as "name=value".
juce::String differences (const juce::ValueTree& a, const juce::ValueTree& b)
{
    juce::String text;
    // Only b's properties are walked, so a property that a has and b lacks goes unreported.
    for (int i = 0; i < b.getNumProperties(); ++i)
    {
        const auto name = b.getPropertyName (i);
        if (! a.hasProperty (name) || a[name].toString() != b[name].toString())
            text << " " << b.getType().toString() << "." << name.toString() << "=" << b[name].toString();
    }
    // Children are paired by index. Where a lacks that child, getChild gives an invalid tree that
    // has no properties, so every property of b's child is reported.
    for (int c = 0; c < b.getNumChildren(); ++c)
        text << differences (a.getChild (c), b.getChild (c));
    return text;
}

// The bytes of a record array, for a before/after comparison on one object.
struct RecordBytes
{
    const char* name;
    const void* data;
    // The size of one record. count records lie back to back from data.
    size_t recordSize;
    size_t count;
};

std::vector<RecordBytes> recordsOf (const ModDataHandler& h)
{
    std::vector<RecordBytes> records {
        { "lfo", h.lfoData.data(), sizeof (LfoData), h.lfoData.size() },
        { "twod", h.twodLfoData.data(), sizeof (TwodLfoData), h.twodLfoData.size() },
        { "rnd", h.rndData.data(), sizeof (RndData), h.rndData.size() },
        { "envf", h.envfData.data(), sizeof (EnvfData), h.envfData.size() },
        { "xy", h.xyData.data(), sizeof (XyData), h.xyData.size() },
        { "step", h.stepSeqData.data(), sizeof (StepSeqData), h.stepSeqData.size() },
        { "macro", h.macroData.data(), sizeof (MacroData), h.macroData.size() },
        { "gate", h.gateSeqData.data(), sizeof (GateSeqData), h.gateSeqData.size() },
        { "math", h.mathData.data(), sizeof (MathData), h.mathData.size() },
        { "bi", h.unitBiStates.data(), sizeof (h.unitBiStates[0]), h.unitBiStates.size() },
    };
    // Each shaper setting becomes its own one-record entry, taken by its address.
    for (size_t k = 0; k < h.shaperData.size(); ++k)
        records.push_back ({ "shaper", static_cast<const ShaperSettings*> (&h.shaperData[k]), sizeof (ShaperSettings), 1 });
    return records;
}

// Records are joined in list order. changedBytes walks the same order, so offsets in before and
// after line up.
void snapshot (const std::vector<RecordBytes>& records, std::vector<char>& bytes)
{
    bytes.clear();
    for (const auto& r : records)
    {
        const auto* p = static_cast<const char*> (r.data);
        bytes.insert (bytes.end(), p, p + r.recordSize * r.count);
    }
}

juce::String changedBytes (const std::vector<RecordBytes>& records, const std::vector<char>& before, const std::vector<char>& after)
{
    juce::String text;
    size_t base = 0;
    for (const auto& r : records)
    {
        // i / recordSize is the record index and i % recordSize is the byte within it. For
        // example, with 16-byte records, i = 37 is record 2, byte 5.
        for (size_t i = 0; i < r.recordSize * r.count; ++i)
            if (before[base + i] != after[base + i])
                text << " " << r.name << "[" << (int) (i / r.recordSize) << "]@" << (int) (i % r.recordSize) << "="
                     << juce::String::toHexString ((int) (unsigned char) after[base + i]);
        base += r.recordSize * r.count;
    }
    return text;
}
} // namespace

TEST (StoredFormatDigest, defaultTreesAreUnchanged)
{
    juce::String text;
    for (const auto& tree : { QoStateTreeDefaults::makeMainTree(), QoStateTreeDefaults::makeFilterMainTree(),
                              QoStateTreeDefaults::makeModMainTree(), QoStateTreeDefaults::makeFxMainTree(),
                              QoStateTreeDefaults::makeTrigSeqTree() })
        text << treeText (tree) << "\n";

    // Types matter as well as texts: the document writes ints and doubles differently.
    const auto filterTree = QoStateTreeDefaults::makeFilterMainTree();
    // One letter per property, in property order: i, d, s, or ? for any other kind.
    for (int i = 0; i < filterTree.getNumProperties(); ++i)
    {
        const auto& v = filterTree[filterTree.getPropertyName (i)];
        text << (v.isInt() ? "i" : v.isDouble() ? "d" : v.isString() ? "s" : "?");
    }

    EXPECT_EQ (digestOf ("default-trees", text), "8bd14b4098602e6c");
}

TEST (StoredFormatDigest, mainFilterIdsLandWhereTheyDid)
{
    juce::UndoManager undo;
    // Each ID is set on a new FilterEngineData, so one ID's changes never show up under another.
    const FilterEngineData fresh (undo);
    const auto freshState = unitStateTree (fresh);

    juce::String text = treeText (freshState) + "\n";
    // 8 groups, 26 letters and 10 digits make 2080 IDs. Each is tried with two values, for 4160
    // settings in all.
    for (int group = 0; group <= 7; ++group)
        for (char letter = 'a'; letter <= 'z'; ++letter)
            for (int digit = 0; digit <= 9; ++digit)
                for (float value : { 0.625f, 3.0f })
                {
                    const auto id = "A" + juce::String (group) + "_" + juce::String::charToString (letter) + juce::String (digit);
                    FilterEngineData data (undo);
                    data.setParamVal (id, value);
                    const auto changes = differences (freshState, unitStateTree (data));
                    // IDs that change nothing are left out of the text.
                    if (changes.isNotEmpty())
                        text << id << "=" << value << ":" << changes << "\n";
                }

    EXPECT_EQ (digestOf ("filter-routing", text), "19438015f118f9ca");
}

TEST (StoredFormatDigest, modulationIdsLandWhereTheyDid)
{
    juce::UndoManager undo;
    ModDataHandler handler (undo);
    const auto records = recordsOf (handler);

    // Every record array is set back to its value-initialised state, and each ModId from
    // firstShaper up to, but not including, firstTwodLfo goes through resetModData. The three
    // change flags are then cleared, so each ID is judged alone.
    const auto resetRecords = [&handler]
    {
        handler.lfoData = {};
        handler.twodLfoData = {};
        handler.rndData = {};
        handler.envfData = {};
        handler.xyData = {};
        handler.stepSeqData = {};
        handler.macroData = {};
        handler.gateSeqData = {};
        handler.mathData = {};
        for (ModId m = ModIds::firstShaper; m < ModIds::firstTwodLfo; ++m)
            handler.resetModData (m);
        handler.polarityChanged = false;
        handler.biStatesChanged = false;
        handler.unitListChanged = false;
    };

    juce::String text;
    std::vector<char> before, after;
    resetRecords();
    snapshot (records, before);

    const juce::String letters = "0abcdefghijklmnopqrstuvwxyz";
    // 10 kinds, 10 units, 27 letters counting '0', and 10 digits make 27000 IDs.
    for (char kind = 'A'; kind <= 'J'; ++kind)
        for (int unit = 0; unit <= 9; ++unit)
            for (int l = 0; l < letters.length(); ++l)
                for (int digit = 0; digit <= 9; ++digit)
                {
                    // In range, past every range, and negative, taken in turn.
                    const float values[] = { 3.0f, 40.0f, -2.5f };
                    // The pick cycles with (unit + l + digit) mod 3. For example, unit 1, l 2 and
                    // digit 0 give 3 mod 3 = 0, so the value is 3.0.
                    const auto value = values[(unit + l + digit) % 3];
                    const auto id = "M_" + juce::String::charToString (kind) + juce::String (unit) + "_"
                                    + juce::String::charToString (letters[l]) + juce::String (digit);
                    const juce::Identifier property (id);
                    juce::ValueTree tree ("unit");
                    tree.setProperty (property, value, nullptr);

                    // The handler's listener callback is called directly with a one-property tree,
                    // rather than through an attached state.
                    handler.valueTreePropertyChanged (tree, property);
                    snapshot (records, after);
                    const bool flagged = handler.polarityChanged || handler.biStatesChanged || handler.unitListChanged;
                    if (after == before && ! flagged)
                        continue;

                    text << id << "=" << value << ":" << changedBytes (records, before, after)
                         << (handler.polarityChanged ? " polarity" : "") << (handler.biStatesChanged ? " bistates" : "")
                         << (handler.unitListChanged ? " unitlist" : "") << "\n";

                    // Back to the construction values for the next ID.
                    resetRecords();
                    // Resetting and re-snapshotting happen only after a change, since an unchanged
                    // pass leaves before still valid.
                    snapshot (records, before);
                }

    EXPECT_EQ (digestOf ("modulation-routing", text), "6573a0dfc66bf641");
}
