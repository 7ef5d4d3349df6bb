/*
 * Checks the default state trees from QoStateTreeDefaults: each tree's type, its exact property
 * names in order, its children, and both the text and the var type of chosen defaults. The three
 * small trees are checked as one table of cases. The filter tree is checked by its total count, by
 * the position of two runs of names, by how many names share each head, and by names that must be
 * absent. The sequencer tree is checked by the positions of its lane names and its one empty
 * child.
 */
#include "plugin/QoStateTreeDefaults.h"
#include <gtest/gtest.h>

namespace
{
// Names come out in the tree's own property order, so comparing against a list also checks the
// order in which the defaults were set.
juce::StringArray propertyNames (const juce::ValueTree& tree)
{
    juce::StringArray names;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        names.add (tree.getPropertyName (i).toString());
    return names;
}

// Property values keep their type: the saved document writes ints and doubles differently.
void expectProperty (const juce::ValueTree& tree, const char* id, const juce::var& expected)
{
    // An ASSERT here returns only from this helper, so the calling test goes on with its other
    // cases, each failure tagged with the ID.
    ASSERT_TRUE (tree.hasProperty (id)) << id;
    const auto& actual = tree[id];
    // Each kind flag is compared on its own, so an int stored where a double is expected fails
    // even when the texts happen to read alike.
    EXPECT_EQ (actual.isInt(), expected.isInt()) << id;
    EXPECT_EQ (actual.isDouble(), expected.isDouble()) << id;
    EXPECT_EQ (actual.isString(), expected.isString()) << id;
    EXPECT_EQ (actual.toString(), expected.toString()) << id;
}
} // namespace

TEST (StateTreeDefaults, smallTreesHoldExactlyTheirProperties)
{
    struct Case
    {
        juce::ValueTree tree;
        const char* type;
        juce::StringArray names;
    };
    // StringArray equality is positional, so each list must be in the order the tree holds its
    // properties.
    const Case cases[] = {
        { QoStateTreeDefaults::makeMainTree(), "maintree", { "lock" } },
        { QoStateTreeDefaults::makeModMainTree(), "modmain", { "viewposfactorx", "M_Z0_a0" } },
        { QoStateTreeDefaults::makeFxMainTree(), "fxmain", { "viewposfactorx", "F_Z0_b0", "F_Z0_a0" } },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (c.tree.getType().toString(), c.type);
        EXPECT_EQ (propertyNames (c.tree), c.names) << c.type;
        EXPECT_EQ (c.tree.getNumChildren(), 0) << c.type;
    }
    // 0.0 is a double literal, so lock must be stored as a double, not as the int 0.
    expectProperty (QoStateTreeDefaults::makeMainTree(), "lock", 0.0);
    expectProperty (QoStateTreeDefaults::makeModMainTree(), "M_Z0_a0", 1.0);
    expectProperty (QoStateTreeDefaults::makeFxMainTree(), "F_Z0_b0", "FX:10");
}

TEST (StateTreeDefaults, filterTreeHasItsPropertiesInCreationOrder)
{
    const auto tree = QoStateTreeDefaults::makeFilterMainTree();
    const auto names = propertyNames (tree);
    // This is an ASSERT so that the index reads below never run on a shorter array.
    ASSERT_EQ (names.size(), 433);
    EXPECT_EQ (tree.getNumChildren(), 0);
    EXPECT_EQ (names[0], "presetname");
    EXPECT_EQ (names[names.size() - 1], "A6_z4");

    // The common group writes slot 1 of all three controls first, then slot 2.
    EXPECT_EQ (juce::StringArray (names.begin() + 1, 6), juce::StringArray ({ "A0_c1", "A0_c2", "A0_d1", "A0_d2", "A0_f1", "A0_f2" }));
    // The formant band block interleaves p, band letter and u per band.
    const auto band = names.indexOf ("A5_p0");
    EXPECT_EQ (juce::StringArray (names.begin() + band, 6), juce::StringArray ({ "A5_p0", "A5_q0", "A5_q1", "A5_q2", "A5_u0", "A5_p1" }));

    // The heads add up to 12+32+61+44+71+95+117 = 432, which with presetname gives the 433 above,
    // so every other name falls under one of these heads.
    const std::pair<const char*, int> headCounts[] = { { "A0_", 12 }, { "A1_", 32 }, { "A2_", 61 }, { "A3_", 44 },
                                                       { "A4_", 71 }, { "A5_", 95 }, { "A6_", 117 } };
    for (const auto& [head, count] : headCounts)
    {
        int found = 0;
        for (const auto& name : names)
            found += name.startsWith (head) ? 1 : 0;
        EXPECT_EQ (found, count) << head;
    }

    // None of the 44 A3_ names ends in 0, so that group has no slot-0 entries.
    for (const auto& name : names)
        EXPECT_FALSE (name.startsWith ("A3_") && name.endsWith ("0")) << name;
    for (auto absent : { "A1_a0", "A6_b0", "A6_f0", "A6_r0" })
        EXPECT_FALSE (tree.hasProperty (absent)) << absent;

    struct Case
    {
        const char* id;
        juce::var value;
    };
    // Writing (double) 0.3f keeps the float's rounding, so the stored default must be a float
    // widened to double, not the decimal 0.3. A bare int literal such as 0 requires an int
    // property.
    const Case cases[] = {
        { "presetname", "Preset" }, { "A0_c1", 0 }, { "A0_c2", 0.0 }, { "A2_j0", 11.0 }, { "A2_r0", 0 },
        { "A2_k0", (double) 0.3f }, { "A2_w0", (double) 0.1158f }, { "A2_x0", (double) 0.8843f },
        { "A4_p0", (double) 0.333333f }, { "A4_q0", (double) 0.666666f }, { "A5_l0", 8.0 }, { "A5_r2", 3.0 },
        { "A5_t1", 1.0 }, { "A5_n0", (double) 0.8f }, { "A6_h0", 0.25 }, { "A6_l0", 0.75 }, { "A6_t0", 1.0 },
        { "A6_w0", 1.0 }, { "A6_y0", (double) 0.8f }, { "A6_z4", 0.0 },
    };
    for (const auto& c : cases)
        expectProperty (tree, c.id, c.value);
}

TEST (StateTreeDefaults, sequencerTreeHasSixteenLanesOverTwoLetters)
{
    const auto tree = QoStateTreeDefaults::makeTrigSeqTree();
    EXPECT_EQ (tree.getType().toString(), "trigseq");
    // 34 = pattern and A6_a0, then 16 lane labels from j0 to k5 (names 2 to 17), then 16 more from
    // l0 to m5 (names 18 to 33).
    EXPECT_EQ (tree.getNumProperties(), 34);
    ASSERT_EQ (tree.getNumChildren(), 1);
    EXPECT_EQ (tree.getChild (0).getType().toString(), "probptrn");
    EXPECT_EQ (tree.getChild (0).getNumProperties(), 0);

    const auto names = propertyNames (tree);
    EXPECT_EQ (names[0], "pattern");
    EXPECT_EQ (names[1], "A6_a0");
    EXPECT_EQ (names[2], "A6_j0");
    EXPECT_EQ (names[17], "A6_k5");
    EXPECT_EQ (names[18], "A6_l0");
    EXPECT_EQ (names[33], "A6_m5");

    // Lane 10 is j9 and lane 11 continues at k0, so the label numbers run on across the change of
    // letter.
    const std::pair<const char*, juce::var> cases[] = { { "pattern", 0 }, { "A6_a0", 0 }, { "A6_j0", "Track1" },
                                                        { "A6_j9", "Track10" }, { "A6_k0", "Track11" }, { "A6_k5", "Track16" },
                                                        { "A6_l0", 1.0 }, { "A6_m5", 1.0 } };
    for (const auto& [id, value] : cases)
        expectProperty (tree, id, value);
}
