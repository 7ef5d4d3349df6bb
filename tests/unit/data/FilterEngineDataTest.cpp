/*
 * Tests FilterEngineData through its two ways in: setParamVal with an ID and a float, and property
 * changes on a ValueTree bound with setValueTreeToCashedVt. The cases show how each ID picks one
 * field, and how values are rounded, clamped or ignored on the way in. They also show that every
 * write raises stateChanged, that mute and solo stay exclusive in both the members and the tree,
 * and that host automation allocates nothing. The fixture's tree is bound only by the tests that
 * need tree changes forwarded, so the others exercise setParamVal alone.
 */
#include "unit/support/AllocationCounter.h"
#include "data/FilterEngineData.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Each test gets its own undo manager, data and unbound tree, so no state leaks between tests.
struct FilterDataFixture : ::testing::Test
{
    juce::UndoManager undo;
    FilterEngineData data { undo };
    juce::ValueTree tree { "filtermain" };

    void bindTree() { data.setValueTreeToCashedVt (tree); }
};

// One write and its check: the ID and value passed to setParamVal, a reader that pulls the field
// out as a float, and the float that field must then hold.
struct StoreCase
{
    const char* id;
    float value;
    std::function<float (const FilterEngineData&)> field;
    float expected;
};

// Turns a flag into 1 or 0 so flags can be compared with EXPECT_FLOAT_EQ like the numeric fields.
float flag (bool b) { return b ? 1.0f : 0.0f; }
} // namespace

TEST_F (FilterDataFixture, storesEachValueIntoTheFieldItsIdNames)
{
    // The pairs trace the conversions. A0_a0 at 0.5 stays off but at 0.51 turns on, so a flag
    // needs more than 0.5. A0_e0 at 2.9 gives filterType 2, so whole-number fields truncate. A1_a2
    // sets svfCutoff.depth1 to 0.25 while svfCutoff.value keeps its default 1. NaN becomes 0, and
    // 1e12 saturates at the int32 maximum.
    const std::vector<StoreCase> cases {
        { "A0_a0", 0.5f, [] (auto& d) { return flag (d.filterOn); }, 0 },
        { "A0_a0", 0.51f, [] (auto& d) { return flag (d.filterOn); }, 1 },
        { "A0_a3", 0.0f, [] (auto& d) { return flag (d.filterOn); }, 0 },
        { "A0_e0", 2.9f, [] (auto& d) { return float (d.filterType); }, 2 },
        { "A0_e3", 4.0f, [] (auto& d) { return float (d.filterType); }, 4 },
        { "A0_f0", 1.0f, [] (auto& d) { return float (d.filterMix.value); }, 1 },
        { "A0_h0", 0.7f, [] (auto& d) { return float (d.masterIn); }, 0.7f },
        { "A1_a2", 0.25f, [] (auto& d) { return float (d.svfCutoff.depth1); }, 0.25f },
        { "A1_a2", 0.25f, [] (auto& d) { return float (d.svfCutoff.value); }, 1 },
        { "A1_h0", 2.0f, [] (auto& d) { return float (d.svfOffsetRange); }, 2 },
        { "A2_b0", 0.1f, [] (auto& d) { return float (d.bp3Freq1.value); }, 0.1f },
        { "A2_c0", 0.2f, [] (auto& d) { return float (d.bp3Freq2); }, 0.2f },
        { "A2_y0", 1.0f, [] (auto& d) { return flag (d.bp3LfoBipolar); }, 1 },
        { "A3_h0", 0.0f, [] (auto& d) { return flag (d.dualFilter[1].on); }, 0 },
        { "A3_n3", 9.0f, [] (auto& d) { return float (d.dualFilter[1].param4.src2); }, 9 },
        { "A3_r0", 0.9f, [] (auto& d) { return float (d.dualShared3.value); }, 0.9f },
        { "A3_q0", 1.0f, [] (auto& d) { return float (d.dualRouting); }, 1 },
        { "A4_n0", 0.4f, [] (auto& d) { return float (d.xoverBand[2].haas.value); }, 0.4f },
        { "A4_q0", 0.8f, [] (auto& d) { return float (d.xoverSplit2); }, 0.8f },
        { "A5_d0", 4.0f, [] (auto& d) { return float (d.formantVowel[3].vowel.value); }, 4 },
        { "A5_p2", 1.0f, [] (auto& d) { return flag (d.formantVowel[2].morphOn); }, 1 },
        { "A5_u3", 2.0f, [] (auto& d) { return float (d.formantVowel[3].voice); }, 2 },
        { "A5_t2", 4.0f, [] (auto& d) { return float (d.formantVowel[3].morphVowels[2]); }, 4 },
        { "A5_v1", 1.0f, [] (auto& d) { return float (d.formantRotDir); }, 1 },
        { "A5_v2", 0.3f, [] (auto& d) { return float (d.formantRotAux); }, 0.3f },
        { "A6_a4", 0.0f, [] (auto& d) { return flag (d.resonatorUnit[4].on); }, 0 },
        { "A6_r0", 12.0f, [] (auto& d) { return float (d.resonatorUnit[4].note.value); }, 12 },
        { "A6_u0", 0.1f, [] (auto& d) { return float (d.resonatorUnit[4].gain.value); }, 0.1f },
        { "A6_v1", 2.0f, [] (auto& d) { return float (d.resonatorFilterType); }, 2 },
        { "A6_z0", 0.2f, [] (auto& d) { return float (d.resonatorGain.value); }, 0.2f },
        // selectors past their arrays change nothing
        { "A4_r3", 1.0f, [] (auto& d) { return flag (d.xoverBand[0].mute) + flag (d.xoverBand[0].solo); }, 0 },
        { "A5_p4", 1.0f, [] (auto& d) { return flag (d.formantVowel[3].morphOn); }, 0 },
        { "A5_q3", 7.0f, [] (auto& d) { return float (d.formantVowel[0].morphVowels[2]); }, 3 },
        { "A5_v3", 1.0f, [] (auto& d) { return flag (d.formantRotOn); }, 0 },
        { "A6_a5", 0.0f, [] (auto& d) { return flag (d.resonatorUnit[4].on); }, 1 },
        { "A6_v2", 1.0f, [] (auto& d) { return flag (d.resonatorFilterOn); }, 0 },
        // bad numbers
        { "A0_h0", std::numeric_limits<float>::quiet_NaN(), [] (auto& d) { return float (d.masterIn); }, 0 },
        { "A0_e0", 1e12f, [] (auto& d) { return float (d.filterType); }, float (std::numeric_limits<int32_t>::max()) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // A fresh object per case keeps an earlier case's write from satisfying a later
        // expectation; only the undo manager is shared.
        FilterEngineData fresh { undo };
        fresh.setParamVal (c.id, c.value);
        EXPECT_FLOAT_EQ (c.field (fresh), c.expected);
        EXPECT_TRUE (fresh.stateChanged);
    }
}

// The list covers an unknown group, unknown letters in known groups, the empty string and a
// malformed ID.
TEST_F (FilterDataFixture, unknownIdsOnlyRaiseStateChanged)
{
    bindTree();
    for (const char* id : { "A7_a0", "A0_b0", "A1_i0", "A2_l0", "A5_z0", "", "X" })
    {
        SCOPED_TRACE (id);
        data.stateChanged = false;
        data.setParamVal (id, 0.0f);
        EXPECT_TRUE (data.stateChanged);
    }
    // These are the constructor defaults, so the unknown IDs wrote into no field.
    EXPECT_TRUE (data.filterOn);
    EXPECT_FLOAT_EQ (data.svfCutoff.value, 1.0f);

    data.stateChanged = false;
    // With the tree bound, even a property no field listens to marks the state changed.
    tree.setProperty ("presetname", "Bass", nullptr);
    EXPECT_TRUE (data.stateChanged);
}

TEST_F (FilterDataFixture, constructorDefaultsHoldUntilAPropertyChanges)
{
    EXPECT_FLOAT_EQ (data.bp3LfoSyncRate.value, 10.0f);
    EXPECT_FLOAT_EQ (data.bp3RangeLow, 0.116784f);
    EXPECT_FLOAT_EQ (data.bp3RangeHigh, 0.8824f);
    EXPECT_FLOAT_EQ (data.formantReso.value, 0.7f);
    EXPECT_FLOAT_EQ (data.resonatorUnit[0].note.value, 36.0f);
    EXPECT_FLOAT_EQ (data.resonatorUnit[3].pan.value, 0.0f);
    EXPECT_FLOAT_EQ (data.formantVowel[2].vowel.value, 2.0f);
    EXPECT_EQ (data.formantVowel[1].morphVowels[2], 3);
    EXPECT_TRUE (data.svfDispChanged && data.bp3RangeChanged && data.bp3DispChanged && data.bp3TableChanged);

    // Setting a property and then binding leaves the field at 10, so only changes made after
    // binding arrive.
    tree.setProperty ("A2_j0", 11.0, nullptr);
    bindTree(); // binding does not replay existing properties
    EXPECT_FLOAT_EQ (data.bp3LfoSyncRate.value, 10.0f);
}

TEST_F (FilterDataFixture, treeChangesArriveThroughTheirText)
{
    bindTree();
    // Properties set on a child tree reach the fields too, so the binding follows the subtree and
    // not just the root.
    juce::ValueTree child ("svf");
    tree.appendChild (child, nullptr);

    child.setProperty ("A1_c0", 0.6, nullptr);
    EXPECT_FLOAT_EQ (data.svfMorph.value, 0.6f);

    // A bool and a numeric string arrive as their numbers, 1 and 0.45.
    tree.setProperty ("A2_y0", true, nullptr);
    EXPECT_TRUE (data.bp3LfoBipolar);

    tree.setProperty ("A1_d0", "0.45", nullptr);
    EXPECT_FLOAT_EQ (data.svfDrive.value, 0.45f);
}

TEST_F (FilterDataFixture, bandPassRangeNeverInverts)
{
    // The flag is cleared first so the test sees this write raise it.
    data.bp3RangeChanged = false;
    // Raising the low edge to 0.95, above the default high of 0.8824, pulls high up with it.
    data.setParamVal ("A2_w0", 0.95f);
    EXPECT_FLOAT_EQ (data.bp3RangeLow, 0.95f);
    EXPECT_FLOAT_EQ (data.bp3RangeHigh, 0.95f);
    // exchange clears the flag, so the next check sees it raised again by the second write.
    EXPECT_TRUE (data.bp3RangeChanged.exchange (false));

    // Lowering high below low pulls low down, so low never exceeds high.
    data.setParamVal ("A2_x0", 0.05f);
    EXPECT_FLOAT_EQ (data.bp3RangeLow, 0.05f);
    EXPECT_FLOAT_EQ (data.bp3RangeHigh, 0.05f);
    EXPECT_TRUE (data.bp3RangeChanged);

    data.setParamVal ("A2_x0", 0.5f);
    EXPECT_FLOAT_EQ (data.bp3RangeLow, 0.05f);
    EXPECT_FLOAT_EQ (data.bp3RangeHigh, 0.5f);
}

TEST_F (FilterDataFixture, muteAndSoloExcludeEachOtherInMembersAndTree)
{
    bindTree();

    tree.setProperty ("A4_r1", 1, nullptr);
    tree.setProperty ("A4_r0", 0.3, nullptr); // threshold 0 stores, but only above 0.5 excludes
    EXPECT_TRUE (data.xoverBand[0].mute);
    EXPECT_TRUE (data.xoverBand[0].solo);

    // Muting band 0 above 0.5 clears its solo in the member and writes 0 back to the tree's A4_r1.
    tree.setProperty ("A4_r0", 1, nullptr);
    EXPECT_TRUE (data.xoverBand[0].mute);
    EXPECT_FALSE (data.xoverBand[0].solo);
    EXPECT_FLOAT_EQ (float (tree["A4_r1"]), 0.0f);

    // Soloing band 1 clears every other solo and band 1's own mute, and each cleared property is
    // written back as 0.
    tree.setProperty ("A4_t1", 1, nullptr);
    tree.setProperty ("A4_s0", 1, nullptr);
    tree.setProperty ("A4_s1", 1, nullptr);
    EXPECT_TRUE (data.xoverBand[1].solo);
    EXPECT_FALSE (data.xoverBand[1].mute);
    EXPECT_FALSE (data.xoverBand[0].solo);
    EXPECT_FALSE (data.xoverBand[2].solo);
    EXPECT_TRUE (data.xoverBand[0].mute); // other bands keep their mutes
    for (const char* cleared : { "A4_s0", "A4_r1", "A4_t1" })
        EXPECT_FLOAT_EQ (float (tree[cleared]), 0.0f) << cleared;
    EXPECT_FLOAT_EQ (float (tree["A4_s1"]), 1.0f);
}

TEST_F (FilterDataFixture, hostAutomationAllocatesNothing)
{
    bindTree();
    // The IDs include unknown ones, A7_a0 and A3_d4, and are built before the counter starts, so
    // creating the strings is not counted.
    const juce::String ids[] { "A0_a0", "A1_a0", "A2_w0", "A4_r2", "A5_v0", "A6_a3", "A7_a0", "A3_d4" };

    // The counter counts allocations on this thread only, from here to the end of its scope.
    ScopedAllocationCounter allocations;
    for (const auto& id : ids)
        data.setParamVal (id, 0.3f);
    EXPECT_EQ (allocations.count(), 0u);
}
