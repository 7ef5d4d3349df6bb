/*
 * Keeps the pool's items behind one lock. get scans for a free item and flags it in use under the
 * lock; when it must resize or create an item, it allocates outside the lock. release clears the
 * flag again. Each returned item records the size that was asked for, which may be smaller than
 * its buffer.
 */
#include "dsp/BufferCache.h"

JUCE_IMPLEMENT_SINGLETON (BufferCache)

namespace
{
constexpr int numPrebuiltItems = 10;
constexpr int prebuiltChannels = 2;
constexpr int prebuiltSamples = 44100;

void recordRequest (BufferCacheItem& item, int numChannels, int numSamples)
{
    item.requestedChannels = numChannels;
    item.requestedSamples = numSamples;
}
} // namespace

BufferCache::BufferCache()
{
    for (int i = 0; i < numPrebuiltItems; ++i)
    {
        auto* item = items.add (new BufferCacheItem());
        item->buffer.setSize (prebuiltChannels, prebuiltSamples);
        recordRequest (*item, prebuiltChannels, prebuiltSamples);
    }
}

BufferCache::~BufferCache()
{
    clearSingletonInstance();
    items.clear();
}

BufferCacheItem* BufferCache::get (int numChannels, int numSamples)
{
    // Negative sizes count as zero, so any free item fits them.
    numChannels = std::max (numChannels, 0);
    numSamples = std::max (numSamples, 0);
    BufferCacheItem* resizable = nullptr;

    {
        const juce::ScopedLock scope (lock);

        for (auto* item : items)
        {
            if (! item->inUse && item->buffer.getNumChannels() >= numChannels && item->buffer.getNumSamples() >= numSamples)
            {
                item->inUse = true;
                recordRequest (*item, numChannels, numSamples);
                return item;
            }
        }

        // No free item is big enough, so this claims the first free one under the lock, and no
        // other thread can take it while it is resized below. With ten free 2 x 44100 items, a 2 x
        // 88200 request takes the first one.
        for (auto* item : items)
        {
            if (! item->inUse)
            {
                item->inUse = true;
                resizable = item;
                break;
            }
        }
    }

    if (resizable != nullptr)
    {
        recordRequest (*resizable, numChannels, numSamples);
        resizable->buffer.setSize (numChannels, numSamples, false, false, false);
        return resizable;
    }

    auto fresh = std::make_unique<BufferCacheItem>();
    fresh->buffer.setSize (numChannels, numSamples);
    fresh->inUse = true;
    recordRequest (*fresh, numChannels, numSamples);

    // Only adding to the array needs the lock.
    const juce::ScopedLock scope (lock);
    return items.add (fresh.release());
}

void BufferCache::release (BufferCacheItem& item)
{
    const juce::ScopedLock scope (lock);
    item.inUse = false;
}

int BufferCache::getNumItems() const
{
    const juce::ScopedLock scope (lock);
    return items.size();
}
