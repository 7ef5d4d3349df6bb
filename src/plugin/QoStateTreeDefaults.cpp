#include "plugin/QoStateTreeDefaults.h"

#include "data/FilterControls.h"

namespace
{
class TreeWriter
{
public:
    explicit TreeWriter (const juce::String& type) : tree (type) {}

    void set (const juce::String& id, const juce::var& value) { tree.setProperty (id, value, nullptr); }

    juce::ValueTree tree;
};

// The main filter's default tree: which properties it holds, in the order of the saved
// document. The values are the control rows' defaults (FilterControls.h), stored as
// doubles widened from the rows' floats unless a run asks for ints.
class FilterTreeWriter : public TreeWriter
{
public:
    FilterTreeWriter() : TreeWriter ("filtermain") {}

    // The four modulation-slot fields of one control: source 1, depth 1, source 2, depth 2.
    void slotFields (int group, juce::juce_wchar letter)
    {
        const auto stem = head (group) + juce::String::charToString (letter);
        set (stem + "1", 0);
        set (stem + "2", 0.0);
        set (stem + "3", 0);
        set (stem + "4", 0.0);
    }

    void slotFields (int group, const char* letters)
    {
        for (auto* c = letters; *c != 0; ++c)
            slotFields (group, (juce::juce_wchar) *c);
    }

    enum class Type
    {
        real,
        integer
    };

    // Value properties by key, a letter and a digit each: "r0h0" is "A{group}_r0", "A{group}_h0".
    void values (int group, const char* keys, Type type = Type::real)
    {
        for (auto* k = keys; k[0] != 0 && k[1] != 0; k += 2)
            value (group, k[0], k[1] - '0', type);
    }

    void value (int group, char letter, int digit, Type type = Type::real)
    {
        const auto* row = FilterControls::find (group, letter, digit);
        jassert (row != nullptr); // every default property is a control
        if (row == nullptr)
            return;

        const auto v = row->treeDefault.value_or (row->defaultValue);
        set (head (group) + juce::String::charToString ((juce::juce_wchar) letter) + juce::String (digit),
             type == Type::integer ? juce::var ((int) v) : juce::var ((double) v));
    }

private:
    static juce::String head (int group) { return "A" + juce::String (group) + "_"; }
};

void addCommonGroup (FilterTreeWriter& w)
{
    // Slot 1 of all three controls first, then slot 2.
    for (auto slot : { 1, 3 })
        for (auto letter : { "c", "d", "f" })
        {
            w.set (juce::String ("A0_") + letter + juce::String (slot), 0);
            w.set (juce::String ("A0_") + letter + juce::String (slot + 1), 0.0);
        }
}

void addThreeBandGroup (FilterTreeWriter& w)
{
    const auto group = FilterControls::groupOfType (FilterType::threeBand);
    w.slotFields (group, "femgjkpstuvb");
    w.values (group, "r0h0i0", FilterTreeWriter::Type::integer);
    w.values (group, "j0k0p0v0s0t0u0w0x0y0");
}

void addCrossoverGroup (FilterTreeWriter& w)
{
    const auto group = FilterControls::groupOfType (FilterType::crossover);
    w.slotFields (group, "abcdefghijklmno");
    w.values (group, "p0q0r0r1r2s0s1s2t0t1t2");
}

void addFormantGroup (FilterTreeWriter& w)
{
    const auto group = FilterControls::groupOfType (FilterType::formant);
    w.values (group, "k0l0m0n0o0y0");
    w.slotFields (group, "abcdefghijklmnoy");

    // Per vowel record n: its morph switch, its three morph vowels (letters q to t), its voice.
    for (int n = 0; n < 4; ++n)
    {
        const auto vowels = (char) ('q' + n);
        w.value (group, 'p', n);
        for (int e = 0; e < 3; ++e)
            w.value (group, vowels, e);
        w.value (group, 'u', n);
    }
    w.values (group, "v0v1v2w0x0");
}

void addResonatorGroup (FilterTreeWriter& w)
{
    // Five resonators of four letters each (b..u); the first letter carries slot fields only.
    const auto group = FilterControls::groupOfType (FilterType::resonator);
    for (int g = 0; g < 5; ++g)
    {
        const auto first = (char) ('b' + 4 * g);
        for (char k = 1; k < 4; ++k)
            w.value (group, (char) (first + k), 0);
        for (char k = 0; k < 4; ++k)
            w.slotFields (group, (juce::juce_wchar) (first + k));
    }
    w.values (group, "v0v1w0x0y0z0");
    w.slotFields (group, "wxyz");
}
} // namespace

juce::ValueTree QoStateTreeDefaults::makeMainTree()
{
    TreeWriter w ("maintree");
    w.set ("lock", 0.0);
    return w.tree;
}

juce::ValueTree QoStateTreeDefaults::makeFilterMainTree()
{
    FilterTreeWriter w;
    w.set ("presetname", "Preset");
    addCommonGroup (w);
    w.slotFields (FilterControls::groupOfType (FilterType::svf), "abcdefgh");
    addThreeBandGroup (w);
    w.slotFields (FilterControls::groupOfType (FilterType::dual), "defgklmnopr");
    addCrossoverGroup (w);
    addFormantGroup (w);
    addResonatorGroup (w);
    return w.tree;
}

juce::ValueTree QoStateTreeDefaults::makeModMainTree()
{
    TreeWriter w ("modmain");
    w.set ("viewposfactorx", 0.0);
    w.set ("M_Z0_a0", 1.0);
    return w.tree;
}

juce::ValueTree QoStateTreeDefaults::makeFxMainTree()
{
    TreeWriter w ("fxmain");
    w.set ("viewposfactorx", 0.0);
    w.set ("F_Z0_b0", "FX:10");
    w.set ("F_Z0_a0", 1.0);
    return w.tree;
}

juce::ValueTree QoStateTreeDefaults::makeTrigSeqTree()
{
    TreeWriter w ("trigseq");
    w.set ("pattern", 0);
    w.set ("A6_a0", 0);

    // Sixteen lanes: a property ID has one digit, so entries 10..15 continue on the next letter.
    auto laneId = [] (char firstLetter, int lane)
    {
        const auto letter = (juce::juce_wchar) (lane < 10 ? firstLetter : firstLetter + 1);
        return "A6_" + juce::String::charToString (letter) + juce::String (lane % 10);
    };
    for (int lane = 0; lane < 16; ++lane)
        w.set (laneId ('j', lane), "Track" + juce::String (lane + 1));
    for (int lane = 0; lane < 16; ++lane)
        w.set (laneId ('l', lane), 1.0);

    w.tree.appendChild (juce::ValueTree ("probptrn"), nullptr);
    return w.tree;
}
