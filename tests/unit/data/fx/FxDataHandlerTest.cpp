/*
 * Tests how FxDataHandler follows a juce::ValueTree once setValueTreeToCashedVt binds it: each
 * property set on the bound tree reaches the handler and can update the rack order, the global
 * power, the main filter lane and the stateChanged flag. The fixture builds the handler around an
 * undo manager and a tree named "fxmain", and bindDefaultTree sets three properties before it
 * binds. The tests cover how rack order text is parsed and the take-once change flag the rack
 * chain reads. They also race a writer thread against that reader, count allocations in the
 * chain's calls, and replay a loaded tree through loadStatesFromVt.
 */
#include "FxRecordSnapshot.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <limits>
#include <thread>

namespace
{
// Members initialise in declaration order, so undo exists before data is constructed with it. Each
// test gets a fresh fixture, so handler and tree start unbound.
struct FxHandlerFixture : ::testing::Test
{
    juce::UndoManager undo;
    FxDataHandler data { undo };
    juce::ValueTree tree { "fxmain" };

    // The effect tree as the processor builds it, bound after its defaults exist.
    void bindDefaultTree()
    {
        // The properties are set before binding, so binding has to read them itself. The second
        // test shows the order is empty until setValueTreeToCashedVt runs and is {0} right after
        // it.
        tree.setProperty ("viewposfactorx", 0.0, nullptr);
        tree.setProperty ("F_Z0_b0", "FX:10", nullptr);
        tree.setProperty ("F_Z0_a0", 1.0, nullptr);
        data.setValueTreeToCashedVt (tree);
    }

    // Copies the handler's FxRackOrder into a std::vector so EXPECT_EQ can compare it with a
    // literal list and print both sides on failure.
    std::vector<FxId> rackOrder() const
    {
        const auto order = data.getRackOrder();
        return { order.begin(), order.end() };
    }
};

const auto notANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

// A token's number divided by ten, minus one, gives the unit: 71 gives 6, 131 gives 12 and 419
// gives 40. 12 gives 0 and only repeats the main filter. A repeated unit keeps its first place, so
// "FX:10 71 10" gives {0, 6}. The main filter is put first only when the text lacks it, so "FX:71
// 10" keeps it second.
TEST_F (FxHandlerFixture, rackOrderTextsGiveTheUnitsInOrderEachOnce)
{
    juce::String everyEffect ("FX:");
    std::vector<FxId> mainFilterAndEveryEffect { 0 };
    for (FxId id = 1; id < FxIds::numUnits; ++id)
    {
        // A unit's token is (id + 1) * 10, so id 1 gives 20 and id 12 gives 130. The loop starts
        // at 1 because id 0 is left out of the text, yet the expected list still starts with it.
        everyEffect << " " << (id + 1) * 10;
        mainFilterAndEveryEffect.push_back (id);
    }

    // The main filter is always in the rack: an order that lacks it plays it first.
    const std::vector<std::pair<juce::String, std::vector<FxId>>> cases {
        { "FX:10", { 0 } },
        { "FX:10 71 10", { 0, 6 } },
        { "FX:71 10", { 6, 0 } },
        { "FX:", { 0 } },
        { "", { 0 } },
        { "FX:131", { 0, 12 } },
        { everyEffect, mainFilterAndEveryEffect },
        { "FX:12", { 0 } },      // the last digit is the panel's minimise state
        { "FX:10  71", { 0, 6 } }, // an empty token names no unit
        { "FX:10\t20\r\n30", { 0, 1, 2 } },
        { "FX:5 -10 0 420 419", { 0, 40 } }, // below 10 or beyond FxId 40: no unit
        { "FX:99999999999999999999 10", { 0 } },
        { "FX:10abc x 2", { 0 } },
        { "XY:20 10", { 1, 0 } }, // the prefix is not checked
    };

    // Binding before the loop makes every case arrive as a change on a tree the handler already
    // follows.
    bindDefaultTree();

    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE (text.toStdString());
        // JUCE's setProperty sends no change when the new value equals the old one. Writing the
        // placeholder first makes each case's text a real change, even when it matches the
        // previous case or the bound "FX:10".
        tree.setProperty ("F_Z0_b0", "FX:placeholder", nullptr);
        tree.setProperty ("F_Z0_b0", text, nullptr);
        EXPECT_EQ (rackOrder(), expected);
    }
}

// Binding takes the tree's order and raises the change flag. takeChangedRackOrder fills its
// argument with the current order and returns true once per raise, then false until something
// raises the flag again.
TEST_F (FxHandlerFixture, bindingTakesTheTreesOrderAndEveryNewOrderAsksForARebuild)
{
    EXPECT_TRUE (rackOrder().empty());
    bindDefaultTree();
    EXPECT_EQ (rackOrder(), std::vector<FxId> { 0 });

    FxRackOrder taken;
    EXPECT_TRUE (data.takeChangedRackOrder (taken));
    EXPECT_EQ (taken.size(), 1);
    EXPECT_FALSE (data.takeChangedRackOrder (taken)) << "one rebuild per change";

    tree.setProperty ("F_Z0_b0", "FX:10 71", nullptr);
    ASSERT_TRUE (data.takeChangedRackOrder (taken));
    EXPECT_EQ (std::vector<FxId> (taken.begin(), taken.end()), (std::vector<FxId> { 0, 6 }));

    // updateRackOrder re-reads the tree's text, so the order taken afterwards is still {0, 6}.
    data.updateRackOrder();
    EXPECT_TRUE (data.takeChangedRackOrder (taken)) << "raised even though the order is unchanged";
    EXPECT_EQ (taken.size(), 2);

    // With the property gone there is no text at all, which parses like the empty string to the
    // main filter alone.
    tree.removeProperty ("F_Z0_b0", nullptr);
    EXPECT_EQ (rackOrder(), std::vector<FxId> { 0 });
}

// While the state thread alternates two complete orders 2000 times, this thread takes orders the
// way the rack chain would. A torn order is any taken list that is neither of the two.
TEST_F (FxHandlerFixture, theRackChainNeverSeesAHalfWrittenOrderNorMissesTheLast)
{
    bindDefaultTree();
    const std::vector<FxId> ascending { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    // Comes from "FX:410 400 ... 350 10": 410 / 10 - 1 = 40 down to 350 giving 34, then 10 giving
    // the main filter 0.
    const std::vector<FxId> descending { 40, 39, 38, 37, 36, 35, 34, 0 };
    FxRackOrder order;
    // Takes the flag raised by binding, so every later take comes from the state thread's writes.
    data.takeChangedRackOrder (order); // the bound tree's order

    std::atomic<bool> done { false };
    std::thread stateThread ([&] {
        for (int i = 0; i < 2000; ++i)
            tree.setProperty ("F_Z0_b0", i % 2 == 0 ? "FX:10 20 30 40 50 60 70 80 90 100" : "FX:410 400 390 380 370 360 350 10", nullptr);
        done = true;
    });

    int taken = 0, tornOrders = 0;
    // Looping on after done while chainChanged is still set makes sure the change raised by the
    // final write is taken rather than left pending.
    while (! done || data.chainChanged)
    {
        if (! data.takeChangedRackOrder (order))
            continue;
        ++taken;
        const std::vector<FxId> seen (order.begin(), order.end());
        if (seen != ascending && seen != descending)
            ++tornOrders;
    }
    stateThread.join();

    EXPECT_GT (taken, 0);
    EXPECT_EQ (tornOrders, 0);
    EXPECT_EQ (std::vector<FxId> (order.begin(), order.end()), descending);
}

// Binding and the FxRackOrder are created before the counter starts, so only the three chain calls
// are counted, and each of them must allocate nothing.
TEST_F (FxHandlerFixture, callsFromTheRackChainAllocateNothing)
{
    bindDefaultTree();
    FxRackOrder taken;

    const ScopedAllocationCounter allocations;
    data.updateRackOrder();
    data.takeChangedRackOrder (taken);
    data.recallFxUnitData (0);
    EXPECT_EQ (allocations.count(), 0u);
}

// Each case binds a fresh handler and tree, so no earlier property carries over. mainFilterTrack
// starts at 9, so a key that leaves the lane alone still shows 9.
TEST_F (FxHandlerFixture, globalAndMainFilterPropertiesSetPowerAndLane)
{
    struct Case
    {
        const char* id;
        juce::var value;
        bool rackOn;
        int mainFilterTrack;
    };

    // F_Z0_a turns rackOn on only above 0.5 (0.5 off, 0.51 on, NaN off), whatever its trailing
    // digit. F_Z0_c0 leaves the default on. A0_0 takes 5, truncates 3.7 to 3 and parses the text
    // "16". It sets 0 rather than keeping 9 for 17, -1, 1e12 and "abc".
    const std::vector<Case> cases {
        { "F_Z0_a0", 0.5, false, 0 },
        { "F_Z0_a0", 0.51, true, 0 },
        { "F_Z0_a0", notANumber, false, 0 },
        { "F_Z0_a7", 0.0, false, 0 },
        { "F_Z0_c0", 0.0, true, 0 },
        { "A0_0", 5, true, 5 },
        { "A0_0", 3.7, true, 3 },
        { "A0_0", "16", true, 16 },
        { "A0_0", 17, true, 0 }, // no such lane
        { "A0_0", -1, true, 0 },
        { "A0_0", 1.0e12, true, 0 },
        { "A0_0", "abc", true, 0 },
        // The main-filter slot's other keys leave the lane alone.
        { "A0_z0", 1, true, 0 },
        { "A0_a0", 3, true, 0 },
        { "A0_1", 2, true, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + "=" + c.value.toString());
        FxDataHandler caseData { undo };
        juce::ValueTree caseTree { "fxmain" };
        caseData.setValueTreeToCashedVt (caseTree);
        caseData.mainFilterTrack = 9;

        caseTree.setProperty (c.id, c.value, nullptr);
        EXPECT_EQ (caseData.rackOn.load(), c.rackOn);
        // Only the A0_0 cases compare against the table's lane column. For every other id the 9
        // set before must survive, so their lane column is not read.
        EXPECT_EQ (caseData.mainFilterTrack.load(), juce::String (c.id) == "A0_0" ? c.mainFilterTrack : 9);
    }
}

// None of these ids reaches a record field or the lane, as the final checks show, yet each one
// still raises stateChanged.
TEST_F (FxHandlerFixture, everyPropertyRaisesStateChangedEvenWhenIgnored)
{
    bindDefaultTree();
    const auto recordsBefore = takeFxRecordSnapshot (data);

    for (const auto* id : { "viewposfactorx", "F_B7_a0", "F_K0_a0", "X", "F_Z0_c0", "F_I3_0" })
    {
        SCOPED_TRACE (id);
        // Clearing the flag before each set ties the flag seen to that one property.
        data.stateChanged = false;
        tree.setProperty (id, 0.25, nullptr);
        EXPECT_TRUE (data.stateChanged.load());
    }

    EXPECT_TRUE (changedFxFields (recordsBefore, takeFxRecordSnapshot (data)).empty());
    EXPECT_EQ (data.mainFilterTrack.load(), 0);
}

TEST_F (FxHandlerFixture, loadingReplaysEveryPropertyOfTheTreeAndItsChildren)
{
    // The live tree already holds the loaded values, so copying it notifies nothing;
    // only the replay brings the records and the order in line.
    juce::ValueTree loaded { "fxmain" };
    loaded.setProperty ("F_Z0_b0", "FX:10 81", nullptr);
    loaded.setProperty ("F_Z0_a0", 0.0, nullptr);
    loaded.setProperty ("A0_0", 4, nullptr);
    // The chorus rate sits on a child tree and is stored as text, so its check shows that the
    // replay walks children and converts "0.8" to a number.
    juce::ValueTree unit { "unit" };
    unit.setProperty ("F_C0_c0", "0.8", nullptr);
    loaded.appendChild (unit, nullptr);

    tree.copyPropertiesAndChildrenFrom (loaded, nullptr);
    data.setValueTreeToCashedVt (tree);
    // Setting rackOn true first means only the replay of F_Z0_a0 = 0.0 can turn it off.
    data.rackOn = true;

    data.loadStatesFromVt (loaded);

    EXPECT_FALSE (data.rackOn.load());
    EXPECT_EQ (data.mainFilterTrack.load(), 4);
    EXPECT_FLOAT_EQ (data.chorusData.rate.value.load(), 0.8f);
    // "FX:10 81" gives 81 / 10 - 1 = 7 after the main filter, so {0, 7}.
    EXPECT_EQ (rackOrder(), (std::vector<FxId> { 0, 7 }));
    EXPECT_TRUE (data.stateChanged.load());
}
