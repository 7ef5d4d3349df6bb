#pragma once

#include "data/QoFieldStore.h"

#include <atomic>
#include <tuple>
#include <vector>

// A point of a shaper curve: x within the cycle (0-1), y level (0-1), and the
// curvature (-1 to 1) of the segment that starts at it.
using ShaperPoint = std::tuple<float, float, float>;
using ShaperPointList = std::vector<ShaperPoint>;

/** The settings of a shaper unit, copyable so that a unit reset can restore them. */
struct ShaperSettings
{
    QoLane ctrlSeqTrack { 0 };
    QoRelaxedAtomic<bool> power { true };
    QoRelaxedAtomic<bool> bipolar { false };
    QoRelaxedAtomic<bool> sync { false };
    QoRelaxedAtomic<int32_t> divType { 0 };
    MyParam<float> syncRate { 7.0f };
    MyParam<float> freeRate { 0.5f };
    MyParam<float> smooth { 0.0f };
    MyParam<float> output { 1.0f };
};

/** A shaper unit's record: its settings and its point list, held twice so that a new
    list can be handed to the engine while it plays the old one. Writers build a list,
    then exchange it into pendingPoints under pointLock; the engine takes it over at the
    start of a block under a try-lock, so it never waits and never allocates. */
struct ShaperData : ShaperSettings
{
    // More points than any editor writes; a hand-edited list is cut here, so an engine
    // that reserves this many can copy any list without allocating.
    static constexpr int maxPoints = 256;

    ShaperData();

    // Sets the stems of the point properties: head + "s_x", "s_y", "s_c".
    void setPrmHead (const juce::String& head);

    // Builds the list from an "editorvt" tree (points 1 to properties / 3; fewer than
    // six properties give the default list) and hands it over.
    void loadPointStatesFromEditorVt (const juce::ValueTree& editorTree);

    // Writer side (message thread, state load): makes the list playable (makeValid),
    // exchanges it into pendingPoints under pointLock and raises pointsPending. A list
    // of fewer than two points is refused and the pending one kept, so the engine never
    // plays an empty curve. The replaced list is freed here, on the writer's thread.
    void handOverPoints (ShaperPointList newPoints);

    // What every writer of a list relies on and hand-edited documents may break: at most
    // maxPoints points, x and y within 0-1, curvature within -1 to 1, the first x 0 and
    // x never decreasing, since the engine searches its segments in x order.
    static void makeValid (ShaperPointList& points);

    // Engine side (audio thread): when a list is pending and no writer holds the lock,
    // exchanges activePoints and pendingPoints and returns true. Allocation free. A new
    // list is rare, so the check is inline and only the exchange is a call.
    bool tryTakePendingPoints() noexcept { return pointsPending.load (std::memory_order_acquire) && takePendingPoints(); }
    // The exchange itself, once a list is pending.
    bool takePendingPoints() noexcept;

    // Restores every setting but the lane and hands over the default list.
    void resetToDefaults();

    static ShaperPointList defaultPoints();

    std::atomic<bool> pointsPending { true };
    ShaperPointList activePoints;  // the engine's list; only the engine touches it
    ShaperPointList pendingPoints;
    juce::String xPrmName, yPrmName, cPrmName;
    QoRelaxedAtomic<float> dispValue { 0.0f };
    // A spin lock: the audio thread only tries it, and its release never enters the
    // kernel to wake a waiting writer.
    juce::SpinLock pointLock;

    JUCE_DECLARE_NON_COPYABLE (ShaperData)
};
