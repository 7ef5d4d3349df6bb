/*
 * Tests how shaper point lists pass from the message thread to the audio engine. Loaded editor
 * trees and handed-over lists are checked, clamped and cut to maxPoints, then stored as the
 * pending list with pointsPending raised. The engine later moves a pending list into activePoints
 * with tryTakePendingPoints. pointLock guards the pending list, and the take must not allocate,
 * must give up while a writer holds the lock, and must never see a half-written list.
 */
#include "unit/support/AllocationCounter.h"
#include "data/ModDataHandler.h"

#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Builds the editor child with properties named head plus suffix, as the handler reads them for
// one shaper unit.
juce::ValueTree editorTree (const juce::String& head, const std::vector<std::pair<juce::String, double>>& properties)
{
    juce::ValueTree editor ("editorvt");
    for (const auto& [suffix, value] : properties)
        editor.setProperty (head + suffix, value, nullptr);
    return editor;
}

// Wraps an optional editor tree in a unit child named by head, inside a modmain root; an invalid
// editor gives a unit with no editor tree.
juce::ValueTree stateWithShaper (const juce::String& head, const juce::ValueTree& editor)
{
    juce::ValueTree state ("modmain");
    juce::ValueTree unit (head);
    if (editor.isValid())
        unit.appendChild (editor, nullptr);
    state.appendChild (unit, nullptr);
    return state;
}

// The two-point default list that the checks compare against.
const ShaperPointList defaultList { { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } };
} // namespace

TEST (ShaperData, loadedStateReplacesPendingLists)
{
    juce::UndoManager undo;
    ModDataHandler data { undo };
    const ShaperPointList kept { { 0.0f, 0.3f, 0.0f }, { 0.6f, 0.7f, 0.0f } };
    // Shaper 1 starts with a list of its own, which the fourth case expects to survive.
    data.shaperData[1].handOverPoints (kept);

    // As these cases show, a point takes three properties, so seven properties give two points,
    // and five give one, which is refused in favour of the default. A missing property takes a
    // default (the absent s_x2 reads 0.5), the first x is forced to 0, y clamps to 0 to 1, and c
    // clamps to -1 to 1.
    const struct
    {
        const char* name;
        juce::ValueTree state;
        int shaper;
        ShaperPointList expected;
    } cases[] {
        { "seven properties give two points, missing ones their defaults, the first x 0",
          stateWithShaper ("M_F2_", editorTree ("M_F2_", { { "s_x1", 0.1 }, { "s_y1", 0.2 }, { "s_c1", 0.3 }, { "s_y2", 0.4 }, { "s_c2", -0.5 }, { "s_x3", 0.9 }, { "s_y3", 0.9 } })),
          2, { { 0.0f, 0.2f, 0.3f }, { 0.5f, 0.4f, -0.5f } } },
        { "five properties give the default list",
          stateWithShaper ("M_F0_", editorTree ("M_F0_", { { "s_x1", 0.1 }, { "s_y1", 0.2 }, { "s_c1", 0.3 }, { "s_x2", 0.4 }, { "s_y2", 0.4 } })),
          0, defaultList },
        { "a unit without editor tree gets the default list",
          stateWithShaper ("M_F3_", {}), 3, defaultList },
        { "a state without the unit leaves its list",
          stateWithShaper ("M_F0_", {}), 1, kept },
        { "points are clamped into range",
          stateWithShaper ("M_F1_", editorTree ("M_F1_", { { "s_x1", -2.0 }, { "s_y1", 7.0 }, { "s_c1", 3.0 }, { "s_x2", 0.25 }, { "s_y2", -1.0 }, { "s_c2", -9.0 } })),
          1, { { 0.0f, 1.0f, 1.0f }, { 0.25f, 0.0f, -1.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Cases run in order on the one handler, and each load must leave a pending list with
        // pointsPending raised.
        data.loadShapePointStatesFromVt (c.state);
        EXPECT_EQ (data.shaperData[static_cast<size_t> (c.shaper)].pendingPoints, c.expected);
        EXPECT_TRUE (data.shaperData[static_cast<size_t> (c.shaper)].pointsPending);
    }
}

TEST (ShaperData, handOverMakesListsPlayableAndRefusesShortOnes)
{
    // A handed-over list is made playable: an x below the one before it is raised to match it, the
    // first x becomes 0, and NaN or infinity reads 0. A list with fewer than two points is
    // replaced by the default points.
    const struct
    {
        const char* name;
        ShaperPointList given, expected;
    } cases[] {
        { "x never decreases", { { 0.0f, 0.1f, 0.0f }, { 0.6f, 0.2f, 0.0f }, { 0.3f, 0.3f, 0.0f }, { 0.8f, 0.4f, 0.0f } },
          { { 0.0f, 0.1f, 0.0f }, { 0.6f, 0.2f, 0.0f }, { 0.6f, 0.3f, 0.0f }, { 0.8f, 0.4f, 0.0f } } },
        { "the first x is 0", { { 0.4f, 0.5f, 0.2f }, { 0.9f, 1.0f, 0.0f } }, { { 0.0f, 0.5f, 0.2f }, { 0.9f, 1.0f, 0.0f } } },
        { "non-finite values read 0", { { 0.0f, NAN, INFINITY }, { NAN, 0.5f, 0.0f } }, { { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.5f, 0.0f } } },
        { "an empty list is refused", {}, ShaperData::defaultPoints() },
        { "a one-point list is refused", { { 0.0f, 0.9f, 0.0f } }, ShaperData::defaultPoints() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ShaperData shaper;
        shaper.handOverPoints (c.given);
        EXPECT_EQ (shaper.pendingPoints, c.expected);
    }
}

TEST (ShaperData, handOverCutsHandEditedListsToTheCap)
{
    ShaperData shaper;
    // A list 50 points over the cap is cut to maxPoints; the editor-tree path below, ten points
    // over, is cut the same way.
    shaper.handOverPoints (ShaperPointList (ShaperData::maxPoints + 50, { 0.5f, 0.5f, 0.0f }));
    EXPECT_EQ (shaper.pendingPoints.size(), static_cast<size_t> (ShaperData::maxPoints));

    juce::ValueTree editor ("editorvt");
    for (int i = 1; i <= ShaperData::maxPoints + 10; ++i)
        for (const char* stem : { "s_x", "s_y", "s_c" })
            editor.setProperty ("M_F0_" + juce::String (stem) + juce::String (i), 0.5, nullptr);
    shaper.loadPointStatesFromEditorVt (editor);
    EXPECT_EQ (shaper.pendingPoints.size(), static_cast<size_t> (ShaperData::maxPoints));
}

TEST (ShaperData, engineTakesAPendingListWithoutAllocating)
{
    ShaperData shaper;
    shaper.handOverPoints ({ { 0.0f, 0.2f, 0.0f }, { 0.7f, 0.8f, 0.1f } });

    {
        // The take runs in the audio engine, so it must not allocate; a second take with nothing
        // new returns false.
        ScopedAllocationCounter allocations;
        EXPECT_TRUE (shaper.tryTakePendingPoints());
        EXPECT_FALSE (shaper.tryTakePendingPoints()); // nothing new pending
        EXPECT_EQ (allocations.count(), 0u);
    }
    EXPECT_EQ (shaper.activePoints.size(), 2u);
    EXPECT_FLOAT_EQ (std::get<1> (shaper.activePoints[1]), 0.8f);
    EXPECT_FALSE (shaper.pointsPending);
}

TEST (ShaperData, engineSkipsTheTakeoverWhileAWriterHoldsTheLock)
{
    ShaperData shaper;
    std::promise<void> locked, release;
    std::thread writer ([&] {
        // This thread holds pointLock until it is released, so the take below meets a held lock.
        const juce::SpinLock::ScopedLockType lock (shaper.pointLock);
        locked.set_value();
        release.get_future().wait();
    });
    locked.get_future().wait();

    // The take gives up at once instead of waiting, and the list stays pending for a later try.
    EXPECT_FALSE (shaper.tryTakePendingPoints());
    EXPECT_TRUE (shaper.pointsPending);

    release.set_value();
    writer.join();
    EXPECT_TRUE (shaper.tryTakePendingPoints());
    // The pending list was the one made at construction.
    EXPECT_EQ (shaper.activePoints, defaultList);
}

TEST (ShaperData, engineNeverTakesAHalfHandedOverList)
{
    ShaperData shaper;
    // Takes the construction default first: its y values 0 and 1 differ, so the check below would
    // count it as torn.
    shaper.tryTakePendingPoints(); // the construction default
    std::atomic<bool> done { false };
    std::thread writer ([&] {
        for (int i = 0; i < 2000; ++i)
        {
            // Each list has n points whose y is n/64, so a reader can check every point against
            // the list's size. n is at most 41, so y stays below 1 and is never clamped. y is
            // checked rather than x because the first x is set to 0.
            const auto n = static_cast<size_t> (2 + i % 40);
            const float level = static_cast<float> (n) / 64.0f;
            shaper.handOverPoints (ShaperPointList (n, { level, level, 0.0f }));
        }
        done = true;
    });

    int tornLists = 0;
    // Runs on after the writer finishes while a list is pending, so the last list is taken.
    while (! done || shaper.pointsPending)
    {
        if (! shaper.tryTakePendingPoints())
            continue;
        const float expected = static_cast<float> (shaper.activePoints.size()) / 64.0f;
        for (const auto& point : shaper.activePoints)
            if (std::get<1> (point) != expected)
                ++tornLists;
    }
    writer.join();
    EXPECT_EQ (tornLists, 0);
    // The last round, i = 1999, hands over 2 + 1999 % 40 = 41 points.
    EXPECT_EQ (shaper.activePoints.size(), 2u + 1999u % 40u);
}
