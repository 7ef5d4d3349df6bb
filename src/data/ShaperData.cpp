/*
 * Keeps a shaper unit's curve as two lists so the audio thread can switch curves without waiting
 * or allocating. A writer validates a new list and swaps it into the pending slot under a spin
 * lock, and the engine swaps the pending list into the active one under a try-lock. Point lists
 * are read from indexed properties whose names setPrmHead builds, so a different head must be set
 * before loading.
 */
#include "data/ShaperData.h"

namespace
{
ShaperPoint clampedPoint (float x, float y, float curve) noexcept
{
    using QoPropertyValue::finite;
    return { juce::jlimit (0.0f, 1.0f, finite (x)),
             juce::jlimit (0.0f, 1.0f, finite (y)),
             juce::jlimit (-1.0f, 1.0f, finite (curve)) };
}
} // namespace

ShaperData::ShaperData()
    : pendingPoints (defaultPoints())
{
    setPrmHead ("M_F0_");
}

ShaperPointList ShaperData::defaultPoints()
{
    return { { 0.0f, 0.0f, 0.0f }, { 0.5f, 1.0f, 0.0f } };
}

void ShaperData::setPrmHead (const juce::String& head)
{
    xPrmName = head + "s_x";
    yPrmName = head + "s_y";
    cPrmName = head + "s_c";
}

void ShaperData::loadPointStatesFromEditorVt (const juce::ValueTree& editorTree)
{
    constexpr int minPropertiesForList = 6;
    const int numProperties = editorTree.getNumProperties();
    // Fewer than six properties cannot hold two full x, y and curve triples.
    if (numProperties < minPropertiesForList)
    {
        handOverPoints (defaultPoints());
        return;
    }

    // Ten properties give three points, and there are never more than maxPoints.
    const int count = juce::jmin (numProperties / 3, maxPoints);
    ShaperPointList points;
    points.reserve (static_cast<size_t> (count));

    const auto readPoint = [&editorTree] (const juce::String& stem, int index, float fallback)
    {
        const juce::Identifier property (stem + juce::String (index));
        return editorTree.hasProperty (property) ? QoPropertyValue::read (editorTree, property) : fallback;
    };

    for (int i = 1; i <= count; ++i)
    {
        const bool first = i == 1;
        points.emplace_back (readPoint (xPrmName, i, first ? 0.0f : 0.5f),
                             readPoint (yPrmName, i, first ? 0.0f : 1.0f),
                             readPoint (cPrmName, i, 0.0f));
    }

    handOverPoints (std::move (points));
}

void ShaperData::makeValid (ShaperPointList& points)
{
    if (points.size() > static_cast<size_t> (maxPoints))
        points.resize (static_cast<size_t> (maxPoints));

    float previousX = 0.0f;
    for (auto& [x, y, curve] : points)
    {
        std::tie (x, y, curve) = clampedPoint (x, y, curve);
        // Clamps each point, then raises its x to the previous one, so x values 0.4 then 0.2
        // become 0.4, 0.4.
        x = juce::jmax (x, previousX);
        previousX = x;
    }
    if (! points.empty())
        std::get<0> (points.front()) = 0.0f;
}

void ShaperData::handOverPoints (ShaperPointList newPoints)
{
    if (newPoints.size() < 2)
        return;

    makeValid (newPoints);
    {
        const juce::SpinLock::ScopedLockType lock (pointLock);
        // The pending slot's previous list is swapped out and freed on this thread; after a take,
        // that list is the engine's old active one, so the audio thread never frees a list.
        std::swap (newPoints, pendingPoints);
        pointsPending.store (true, std::memory_order_release);
    }
    // newPoints now holds the replaced list and is freed here, outside the lock.
}

bool ShaperData::takePendingPoints() noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (pointLock);
    if (! lock.isLocked())
        return false;

    std::swap (activePoints, pendingPoints);
    pointsPending.store (false, std::memory_order_relaxed);
    return true;
}

void ShaperData::resetToDefaults()
{
    const auto lane = ctrlSeqTrack.load();
    // Assigns through the base so that only the settings reset; the saved lane is put back, since
    // the default would clear it.
    static_cast<ShaperSettings&> (*this) = ShaperSettings {};
    ctrlSeqTrack = lane;
    handOverPoints (defaultPoints());
}
