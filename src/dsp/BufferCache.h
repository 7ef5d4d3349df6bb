#pragma once

#include "dsp/BufferCacheItem.h"
#include <juce_events/juce_events.h>

/** Process-wide pool of audio buffers that scratch buffers borrow, so that short-lived
    working buffers allocate nothing once a buffer of fitting size is in the pool. Starts with
    ten 2 x 44100 buffers; grows on demand and never shrinks. Safe to use from any thread:
    the pool lock guards the scan and the in-use flags, and an item marked in use is resized
    outside the lock. */
class BufferCache : public juce::DeletedAtShutdown
{
public:
    BufferCache();
    ~BufferCache() override;

    /** Marks and returns the first free item of at least the requested size; failing that,
        the first free item reallocated to exactly that size; failing that, a new item.
        Never null. */
    BufferCacheItem* get (int numChannels, int numSamples);
    /** Makes the item available to the next request. */
    void release (BufferCacheItem& item);

    [[nodiscard]] int getNumItems() const;

    JUCE_DECLARE_SINGLETON (BufferCache, false)

private:
    juce::CriticalSection lock;
    juce::OwnedArray<BufferCacheItem> items;

    JUCE_DECLARE_NON_COPYABLE (BufferCache)
};
