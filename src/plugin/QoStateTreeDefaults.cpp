#include "plugin/QoStateTreeDefaults.h"

namespace
{
// Some defaults are single-precision constants widened to double.
constexpr double widened (float f) { return (double) f; }

class TreeWriter
{
public:
    explicit TreeWriter (const juce::String& type) : tree (type) {}

    void set (const juce::String& id, const juce::var& value) { tree.setProperty (id, value, nullptr); }

    // The four modulation-slot fields of one control: source 1, depth 1, source 2, depth 2.
    void slotFields (const juce::String& head, juce::juce_wchar letter)
    {
        const auto stem = head + juce::String::charToString (letter);
        set (stem + "1", 0);
        set (stem + "2", 0.0);
        set (stem + "3", 0);
        set (stem + "4", 0.0);
    }

    void slotFields (const juce::String& head, const char* letters)
    {
        for (auto* c = letters; *c != 0; ++c)
            slotFields (head, (juce::juce_wchar) *c);
    }

    void values (const juce::String& head, std::initializer_list<std::pair<const char*, juce::var>> entries)
    {
        for (const auto& [suffix, value] : entries)
            set (head + suffix, value);
    }

    juce::ValueTree tree;
};

void addCommonGroup (TreeWriter& w)
{
    // Slot 1 of all three controls first, then slot 2.
    for (auto slot : { 1, 3 })
        for (auto letter : { "c", "d", "f" })
        {
            w.set (juce::String ("A0_") + letter + juce::String (slot), 0);
            w.set (juce::String ("A0_") + letter + juce::String (slot + 1), 0.0);
        }
}

void addResoGroup (TreeWriter& w)
{
    w.slotFields ("A2_", "femgjkpstuvb");
    w.values ("A2_", { { "r0", 0 }, { "h0", 0 }, { "i0", 0 }, { "j0", 11.0 }, { "k0", widened (0.3f) },
                       { "p0", 0.5 }, { "v0", 0.5 }, { "s0", 0.0 }, { "t0", widened (0.3f) }, { "u0", 0.5 },
                       { "w0", widened (0.1158f) }, { "x0", widened (0.8843f) }, { "y0", 0.0 } });
}

void addXoverGroup (TreeWriter& w)
{
    w.slotFields ("A4_", "abcdefghijklmno");
    w.values ("A4_", { { "p0", widened (0.333333f) }, { "q0", widened (0.666666f) },
                       { "r0", 0.0 }, { "r1", 0.0 }, { "r2", 0.0 }, { "s0", 0.0 }, { "s1", 0.0 },
                       { "s2", 0.0 }, { "t0", 0.0 }, { "t1", 0.0 }, { "t2", 0.0 } });
}

void addFormantGroup (TreeWriter& w)
{
    w.values ("A5_", { { "k0", widened (0.3f) }, { "l0", 8.0 }, { "m0", 0.5 }, { "n0", widened (0.8f) },
                       { "o0", widened (0.3f) }, { "y0", 0.5 } });
    w.slotFields ("A5_", "abcdefghijklmnoy");

    const char bandLetters[] = { 'q', 'r', 's', 't' };
    for (int n = 0; n < 4; ++n)
    {
        const auto band = juce::String ("A5_") + juce::String::charToString ((juce::juce_wchar) bandLetters[n]);
        w.set ("A5_p" + juce::String (n), 0.0);
        w.set (band + "0", 0.0);
        w.set (band + "1", 1.0);
        w.set (band + "2", 3.0);
        w.set ("A5_u" + juce::String (n), 0.0);
    }
    w.values ("A5_", { { "v0", 0.0 }, { "v1", 0.0 }, { "v2", 0.0 }, { "w0", 0.0 }, { "x0", 0.0 } });
}

void addResonatorGroup (TreeWriter& w)
{
    // Five resonators of four letters each (b..u); the first letter carries slot fields only.
    const double thirdValues[] = { 0.5, 0.25, 0.75, 0.0, 1.0 };
    for (int g = 0; g < 5; ++g)
    {
        const auto first = (juce::juce_wchar) ('b' + 4 * g);
        auto id = [] (juce::juce_wchar letter) { return "A6_" + juce::String::charToString (letter) + "0"; };
        w.set (id (first + 1), 0.5);
        w.set (id (first + 2), thirdValues[g]);
        w.set (id (first + 3), 0.5);
        for (juce::juce_wchar k = 0; k < 4; ++k)
            w.slotFields ("A6_", first + k);
    }
    w.values ("A6_", { { "v0", 0.0 }, { "v1", 0.0 }, { "w0", 1.0 }, { "x0", 0.5 }, { "y0", widened (0.8f) },
                       { "z0", 0.5 } });
    w.slotFields ("A6_", "wxyz");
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
    TreeWriter w ("filtermain");
    w.set ("presetname", "Preset");
    addCommonGroup (w);
    w.slotFields ("A1_", "abcdefgh");
    addResoGroup (w);
    w.slotFields ("A3_", "defgklmnopr");
    addXoverGroup (w);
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
