/*
 * Tests the modulation data handler, which turns property writes in a cached value tree into
 * per-kind unit records, a rack order, a polarity table and change flags. Each unit's properties
 * sit in a child named by the first five characters of their ID, and a root property carries the
 * rack order as text. Writes reach the records through the tree at once, and loadStatesFromVt
 * replays a whole tree the same way. The audio thread takes a new rack order through
 * takeChangedRackOrder, which must neither allocate nor see a half-written order while another
 * thread publishes.
 */
#include "unit/support/AllocationCounter.h"
#include "data/ModDataHandler.h"

#include <functional>
#include <thread>
#include <gtest/gtest.h>

namespace
{
struct ModDataFixture : ::testing::Test
{
    juce::UndoManager undo;
    ModDataHandler data { undo };
    juce::ValueTree tree { "modmain" };

    ModDataFixture() { data.setValueTreeToCashedVt (tree); }

    // Writes a property into the unit tree named by the ID's head, as a panel does.
    void set (const juce::String& id, const juce::var& value)
    {
        auto unit = tree.getOrCreateChildWithName (id.substring (0, 5), nullptr);
        unit.setProperty (id, value, nullptr);
    }

    // Copies the order the handler publishes for readers into a vector for comparison.
    std::vector<ModId> rackOrder() const
    {
        const auto order = data.rackOrder.read();
        return { order.begin(), order.end() };
    }
};

// One write and the record field it should change; the field reads as float so that switches,
// integers and levels share one check.
struct RecordCase
{
    const char* id;
    float value;
    std::function<float (ModDataHandler&)> field;
    float expected;
};

float flag (bool b) { return b ? 1.0f : 0.0f; }
} // namespace

TEST_F (ModDataFixture, eachKindStoresIntoItsRecord)
{
    // The letter after M_ picks the unit kind, the digit after it picks the unit, and the letter
    // and digit after the second underscore pick the control. A power switch turns on only above
    // 0.5, and integers truncate and then clamp: step shape 9.7 gives 6, macro count 7 gives 3,
    // and gate step count 0 gives 1. A letter m, r or t adds ten to the digit, so m5 is index 15.
    // An ID without a control letter, such as M_A2_0, sets the sequencer lane, and lane 17 or
    // source 57 reads 0.
    const std::vector<RecordCase> cases {
        { "M_A0_a0", 0.5f, [] (auto& d) { return flag (d.lfoData[0].power); }, 0 },
        { "M_A0_a0", 0.51f, [] (auto& d) { return flag (d.lfoData[0].power); }, 1 },
        { "M_A7_g0", 5.9f, [] (auto& d) { return float (d.lfoData[7].waveform); }, 5 },
        { "M_A8_o2", 0.5f, [] (auto& d) { return float (d.lfoData[8].level.depth1); }, 0.5f },
        { "M_A2_0", 3.0f, [] (auto& d) { return float (d.lfoData[2].ctrlSeqTrack); }, 3 },
        { "M_A2_0", 17.0f, [] (auto& d) { return float (d.lfoData[2].ctrlSeqTrack); }, 0 },
        { "M_B1_d0", 1.0f, [] (auto& d) { return flag (d.rndData[1].linear); }, 1 },
        { "M_B3_m0", 0.2f, [] (auto& d) { return float (d.rndData[3].output.value); }, 0.2f },
        { "M_C2_c0", 1.0f, [] (auto& d) { return flag (d.envfData[2].sidechain); }, 1 },
        { "M_C0_g1", 60.0f, [] (auto& d) { return float (d.envfData[0].delay.src1); }, 0 },
        { "M_D1_d0", 0.9f, [] (auto& d) { return float (d.xyData[1].y.value); }, 0.9f },
        { "M_E0_m5", 0.25f, [] (auto& d) { return float (d.stepSeqData[0].stepValues[15]); }, 0.25f },
        { "M_E0_r4", 1.0f, [] (auto& d) { return flag (d.stepSeqData[0].stepConnect[14]); }, 1 },
        { "M_E0_s3", 9.7f, [] (auto& d) { return float (d.stepSeqData[0].stepShapes[3]); }, 6 },
        { "M_E0_s3", -2.0f, [] (auto& d) { return float (d.stepSeqData[0].stepShapes[3]); }, 0 },
        { "M_E0_t5", 4.0f, [] (auto& d) { return float (d.stepSeqData[0].stepShapes[15]); }, 4 },
        { "M_E1_p0", 0.3f, [] (auto& d) { return float (d.stepSeqData[1].smooth.value); }, 0.3f },
        { "M_F3_g0", 0.4f, [] (auto& d) { return float (d.shaperData[3].output.value); }, 0.4f },
        { "M_F0_s_x1", 0.4f, [] (auto& d) { return float (d.shaperData[0].pendingPoints.size()); }, 2 },
        { "M_G1_s0", 4.0f, [] (auto& d) { return float (d.twodLfoData[1].figure); }, 4 },
        { "M_G1_m0", 0.5f, [] (auto& d) { return float (d.twodLfoData[1].size.value); }, 0.5f },
        { "M_H4_y0", 2.0f, [] (auto& d) { return float (d.macroData[4].macroCount); }, 2 },
        { "M_H4_y0", 7.0f, [] (auto& d) { return float (d.macroData[4].macroCount); }, 3 },
        { "M_H4_y0", -1.0f, [] (auto& d) { return float (d.macroData[4].macroCount); }, 0 },
        { "M_H6_e0", 0.8f, [] (auto& d) { return float (d.macroData[6].knobValue.value); }, 0.8f },
        { "M_I2_c0", 8.6f, [] (auto& d) { return float (d.gateSeqData[2].stepCount); }, 8 },
        { "M_I2_c0", 0.0f, [] (auto& d) { return float (d.gateSeqData[2].stepCount); }, 1 },
        { "M_I2_m5", 0.7f, [] (auto& d) { return float (d.gateSeqData[2].cellLevels[15]); }, 0.7f },
        { "M_I0_e0", 1.0f, [] (auto& d) { return flag (d.gateSeqData[0].reverse); }, 1 },
        { "M_J0_c0", 3.9f, [] (auto& d) { return float (d.mathData[0].source1); }, 3 },
        { "M_J0_e0", 57.0f, [] (auto& d) { return float (d.mathData[0].source3); }, 0 },
        { "M_J1_i0", 0.35f, [] (auto& d) { return float (d.mathData[1].srcLevel1); }, 0.35f },
        { "M_J1_h0", 0.6f, [] (auto& d) { return float (d.mathData[1].smooth.value); }, 0.6f },
        // past the arrays and lists: ignored
        { "M_B5_a0", 0.0f, [] (auto& d) { return flag (d.rndData[4].power); }, 1 },
        { "M_E0_m6", 0.5f, [] (auto& d) { return float (d.stepSeqData[0].stepValues[15]); }, 0 },
        { "M_E0_r5", 1.0f, [] (auto& d) { return flag (d.stepSeqData[0].stepConnect[14]); }, 0 },
        { "M_I0_m9", 0.5f, [] (auto& d) { return float (d.gateSeqData[0].cellLevels[15]); }, 0 },
        // controls no handler reads
        { "M_A0_z0", 1.0f, [] (auto& d) { return flag (d.lfoData[0].power); }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Each case gets its own handler and tree, so no write carries over into the next case.
        ModDataHandler fresh { undo };
        juce::ValueTree freshTree ("modmain");
        fresh.setValueTreeToCashedVt (freshTree);
        freshTree.getOrCreateChildWithName (juce::String (c.id).substring (0, 5), nullptr).setProperty (c.id, c.value, nullptr);
        EXPECT_FLOAT_EQ (c.field (fresh), c.expected);
        // Every write raises stateChanged, including those past an array and those no handler
        // reads.
        EXPECT_TRUE (fresh.stateChanged);
    }
}

TEST_F (ModDataFixture, polarityAndUnitListFlagsRiseOnEveryWrite)
{
    // Both flags are cleared first so each check proves the write raised them; exchange(false)
    // reads and clears in one step, ready for the next write.
    data.polarityChanged = false;
    data.biStatesChanged = false;
    set ("M_A0_c0", 1);
    EXPECT_TRUE (data.lfoData[0].bipolar);
    EXPECT_TRUE (data.polarityChanged.exchange (false));
    EXPECT_TRUE (data.biStatesChanged.exchange (false));

    // Replaying the tree writes the same bipolar value again.
    data.loadStatesFromVt (tree); // same value again still raises both
    EXPECT_TRUE (data.polarityChanged.exchange (false));
    EXPECT_TRUE (data.biStatesChanged.exchange (false));

    // This macro control raises only biStatesChanged.
    set ("M_H0_h0", 1);
    EXPECT_FALSE (data.polarityChanged);
    EXPECT_TRUE (data.biStatesChanged.exchange (false));

    // A macro count write raises unitListChanged.
    set ("M_H4_y0", 1);
    EXPECT_TRUE (data.unitListChanged);
}

TEST_F (ModDataFixture, stepRangeNeverInverts)
{
    // Control e sets the range end and d sets the start. A start of 12 above the end of 10 pulls
    // the end up to 12, and an end of 3 below the start of 12 pulls the start down to 3.
    set ("M_E0_e0", 10);
    set ("M_E0_d0", 12);
    EXPECT_EQ (data.stepSeqData[0].rangeStart, 12);
    EXPECT_EQ (data.stepSeqData[0].rangeEnd, 12);
    set ("M_E0_e0", 3);
    EXPECT_EQ (data.stepSeqData[0].rangeStart, 3);
    EXPECT_EQ (data.stepSeqData[0].rangeEnd, 3);
    set ("M_E0_e0", 16); // not a step: ignored
    EXPECT_EQ (data.stepSeqData[0].rangeEnd, 3);
}

TEST_F (ModDataFixture, rackOrderTextParsesIntoUnitIds)
{
    // The first four characters are skipped whatever they are, and tokens split on any whitespace.
    // Each number divided by ten, less one, names a unit: 250 gives 24 and 421 gives 41. Units
    // outside 0 to 55 are left out (570, 5, -20 and the oversized number), and so is an 11 after
    // 10, which names unit 0 again.
    const struct { const char* text; std::vector<ModId> expected; } cases[] {
        { "MOD:11 90 250", { 0, 8, 24 } },
        { "MOD:10 11", { 0 } },
        { "MOD:", {} },
        { "", {} },
        { "ABCD20", { 1 } },
        { "MOD:10  20", { 0, 1 } },         // the empty token names no unit
        { "MOD:10\t20\n421\r570 5 -20", { 0, 1, 41 } },
        { "MOD:560 999999999999999999999", { 55 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // Cleared per case so each check proves that this case's replay raised the flags.
        data.chainChanged = false;
        data.unitListChanged = false;
        tree.setProperty ("M_Z0_b0", c.text, nullptr);
        data.loadStatesFromVt (tree); // raises the flags even when the text did not change
        EXPECT_EQ (rackOrder(), c.expected);
        EXPECT_TRUE (data.chainChanged);
        EXPECT_TRUE (data.unitListChanged);
    }
}

TEST_F (ModDataFixture, audioThreadTakesAChangedRackOrderWithoutAllocating)
{
    // The root write publishes the order at once, so the first take below finds it.
    tree.setProperty ("M_Z0_b0", "MOD:11 90", nullptr);
    ModRackOrder order;

    {
        // Counts heap allocations in this scope; the take must fill the caller's order without
        // allocating.
        ScopedAllocationCounter allocations;
        EXPECT_TRUE (data.takeChangedRackOrder (order));
        EXPECT_FALSE (data.takeChangedRackOrder (order)); // flag taken
        EXPECT_EQ (allocations.count(), 0u);
    }
    EXPECT_EQ (std::vector<ModId> (order.begin(), order.end()), (std::vector<ModId> { 0, 8 }));
}

TEST_F (ModDataFixture, audioThreadNeverSeesAHalfWrittenRackOrder)
{
    // The two orders the writer alternates, as unit IDs: the first text gives 0 to 9 and the
    // second gives 55 down to 49. Anything else the reader sees is a mix of the two.
    const std::vector<ModId> ascending { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    const std::vector<ModId> descending { 55, 54, 53, 52, 51, 50, 49 };

    std::atomic<bool> done { false };
    std::thread writer ([&] {
        // The 2000 rounds end on i = 1999, an odd round, so the last order published is the
        // descending one.
        for (int i = 0; i < 2000; ++i)
        {
            data.rackString = i % 2 == 0 ? "MOD:10 20 30 40 50 60 70 80 90 100" : "MOD:560 550 540 530 520 510 500";
            data.updateRackOrder();
        }
        done = true;
    });

    ModRackOrder order;
    int taken = 0, tornOrders = 0;
    // The loop runs on after the writer finishes while a change is still flagged, so the final
    // order is taken.
    while (! done || data.chainChanged)
    {
        if (! data.takeChangedRackOrder (order))
            continue;
        ++taken;
        const std::vector<ModId> seen (order.begin(), order.end());
        if (seen != ascending && seen != descending)
            ++tornOrders;
    }
    writer.join();
    EXPECT_GT (taken, 0);
    EXPECT_EQ (tornOrders, 0);
    EXPECT_EQ (std::vector<ModId> (order.begin(), order.end()), descending); // the last write is never lost
}

TEST_F (ModDataFixture, hostParameterRouteToMacrosAllocatesNothing)
{
    // The IDs cover several macro controls, and none of them may allocate on the host-parameter
    // route. Only the last one is checked below; its final digit 2 selects depth1.
    const juce::String ids[] { "M_H0_e0", "M_H1_d0", "M_H4_y0", "M_H9_e0", "M_H0_e2" };
    ScopedAllocationCounter allocations;
    for (const auto& id : ids)
        data.handleMacroParams (id, 0.75f);
    EXPECT_EQ (allocations.count(), 0u);
    EXPECT_FLOAT_EQ (data.macroData[0].knobValue.depth1, 0.75f);
}

TEST_F (ModDataFixture, rackPowerAndGlobalIds)
{
    // 0.5 leaves the rack off; only a value above it, written here on the root, turns it on.
    set ("M_Z0_a0", 0.5);
    EXPECT_FALSE (data.modRackPower);
    tree.setProperty ("M_Z0_a0", 0.51, nullptr);
    EXPECT_TRUE (data.modRackPower);

    data.stateChanged = false;
    // An ID outside the unit scheme, such as this view position, still marks the state changed.
    tree.setProperty ("viewposfactorx", 0.3, nullptr);
    EXPECT_TRUE (data.stateChanged);
}

TEST_F (ModDataFixture, everyUnitsPowerSwitchFollowsItsOwnButton)
{
    // The engines read a unit's power through powerSwitchOf: switching the first unit of a
    // kind off shows there, and in no other unit. Macros switch each macro on its own.
    for (size_t k = 0; k < modUnitKinds.size(); ++k)
    {
        // For each kind, unit 0's power control is set to 0 through its unit child. Unit 1 must
        // stay on, which shows the returned pointer is that unit's own flag.
        const auto kind = (ModKind) k;
        const auto head = juce::String ("M_") + modUnitKinds[k].letter;
        if (kind == ModKind::macro)
        {
            // Macros have no single unit power switch, so powerSwitchOf returns null for them.
            EXPECT_EQ (data.powerSwitchOf (kind, 0), nullptr);
            continue;
        }
        set (head + "0_a0", 0);
        EXPECT_FALSE (*data.powerSwitchOf (kind, 0)) << head;
        EXPECT_TRUE (*data.powerSwitchOf (kind, 1)) << head;
        set (head + "0_a0", 1);
        EXPECT_TRUE (*data.powerSwitchOf (kind, 0)) << head;
    }
}

TEST_F (ModDataFixture, replayBringsEveryLoadedPropertyIntoTheRecords)
{
    juce::ValueTree loaded ("modmain");
    juce::ValueTree lfo ("M_A1_");
    lfo.setProperty ("M_A1_m0", 0.9, nullptr);
    juce::ValueTree macro ("M_H4_");
    macro.setProperty ("M_H4_d0", 1, nullptr);
    loaded.appendChild (lfo, nullptr);
    loaded.appendChild (macro, nullptr);
    loaded.setProperty ("M_Z0_b0", "MOD:20 410", nullptr);

    // The tree is filled first; then the replay reads every unit child and the root rack text into
    // the records, and "MOD:20 410" gives units 1 and 40.
    tree.copyPropertiesAndChildrenFrom (loaded, nullptr);
    data.loadStatesFromVt (loaded);

    EXPECT_FLOAT_EQ (data.lfoData[1].offset.value, 0.9f);
    EXPECT_TRUE (data.macroData[4].bipolar);
    EXPECT_EQ (rackOrder(), (std::vector<ModId> { 1, 40 }));
}

TEST_F (ModDataFixture, polarityTableFollowsSwitchesOnlyWhereUnitsHaveThem)
{
    // At construction the table marks units 16, 39 and 55 bipolar and units 12, 48 and 0 unipolar.
    EXPECT_TRUE (data.unitBiStates[16] && data.unitBiStates[39] && data.unitBiStates[55]);
    EXPECT_FALSE (data.unitBiStates[12] || data.unitBiStates[48] || data.unitBiStates[0]);

    // These are polarity switches on LFO 3 and macro 7, IDs 3 and 47 in the table, and on envelope
    // follower 0, ID 12.
    set ("M_A3_c0", 1);
    set ("M_H7_d0", 1);
    set ("M_C0_c0", 1); // envelope followers stay unipolar
    // This call rebuilds the table, and only units that have a polarity switch follow it.
    data.refreshUnitBiStates();
    EXPECT_TRUE (data.unitBiStates[3]);
    EXPECT_TRUE (data.unitBiStates[47]);
    EXPECT_FALSE (data.unitBiStates[12]);
}

TEST_F (ModDataFixture, resetRestoresConstructionValues)
{
    set ("M_A2_g0", 4);
    set ("M_A2_0", 5);
    set ("M_F1_c0", 1);
    set ("M_F1_0", 2);
    // Resets go by unit ID; -1 and 56 lie outside the 0 to 55 IDs that the rack orders use.
    data.resetModData (2);
    data.resetModData (29);
    data.resetModData (-1);
    data.resetModData (56);

    EXPECT_EQ (data.lfoData[2].waveform, 0);
    EXPECT_EQ (data.lfoData[2].ctrlSeqTrack, 0);
    EXPECT_FALSE (data.shaperData[1].bipolar);
    EXPECT_EQ (data.shaperData[1].ctrlSeqTrack, 2);
    EXPECT_EQ (data.shaperData[1].xPrmName, "M_F1_s_x");
}
