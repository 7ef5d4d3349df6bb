/*
 * Tests BufferCache, a pool of BufferCacheItem audio buffers flagged inUse while handed out, and
 * ScratchBuffer, whose memory the tests show is reused once a buffer is destroyed. The cache must
 * start with ten prebuilt items and hand each out once. When all are taken it builds a new item of
 * the exact size, and it resizes or reuses free items for other sizes. Scratch buffers must start
 * silent, copy a source faithfully and never share memory between buffers alive at once.
 */
#include "dsp/BufferCache.h"
#include "dsp/ScratchBuffer.h"
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

// Each prebuilt item holds 44100 samples, so a 512-sample request is served without resizing,
// while requestedSamples keeps the size asked for.
TEST (BufferCache, prebuiltItemsServeSmallRequestsAndTheEleventhCreatesAnExactItem)
{
    BufferCache cache;
    EXPECT_EQ (cache.getNumItems(), 10);

    std::set<BufferCacheItem*> held;
    for (int i = 0; i < 10; ++i)
    {
        auto* item = cache.get (2, 512);
        EXPECT_EQ (item->buffer.getNumSamples(), 44100);
        EXPECT_EQ (item->requestedSamples, 512);
        EXPECT_TRUE (item->inUse);
        held.insert (item);
    }
    EXPECT_EQ (held.size(), 10u);

    // With all ten items in use, the eleventh request gets a new item sized exactly 2 x 512, and
    // the count grows to 11.
    auto* eleventh = cache.get (2, 512);
    EXPECT_EQ (held.count (eleventh), 0u);
    EXPECT_EQ (eleventh->buffer.getNumChannels(), 2);
    EXPECT_EQ (eleventh->buffer.getNumSamples(), 512);
    EXPECT_EQ (cache.getNumItems(), 11);
}

TEST (BufferCache, anOversizedRequestReallocatesTheFirstFreeItemAndAReleasedItemIsReused)
{
    BufferCache cache;
    auto* first = cache.get (2, 100);
    // first is still in use, so the 4 x 300 request goes to another free item, which is resized in
    // place while the item count stays 10.
    auto* wide = cache.get (4, 300);
    EXPECT_NE (first, wide);
    EXPECT_EQ (wide->buffer.getNumChannels(), 4);
    EXPECT_EQ (wide->buffer.getNumSamples(), 300);
    EXPECT_EQ (cache.getNumItems(), 10);

    // Remembering the resized memory lets reuse be shown as the same pointer.
    const auto* memory = wide->buffer.getReadPointer (0);
    cache.release (*wide);
    // After release, a 3 x 200 request fits the 4 x 300 item and gets it back with the same
    // memory; only the requested size changes.
    auto* again = cache.get (3, 200);
    EXPECT_EQ (again, wide);
    EXPECT_EQ (again->buffer.getReadPointer (0), memory);
    EXPECT_EQ (again->requestedChannels, 3);
}

TEST (ScratchBuffer, startsSilentWithTheRequestedSizeAndReturnsItsMemoryOnDestruction)
{
    const float* memory = nullptr;
    {
        ScratchBuffer scratch (2, 512);
        EXPECT_EQ (scratch.getNumChannels(), 2);
        EXPECT_EQ (scratch.getNumSamples(), 512);
        EXPECT_TRUE (scratch.hasBeenCleared());
        EXPECT_EQ (scratch.getMagnitude (0, 512), 0.0f);
        scratch.setSample (1, 511, 3.0f);
        memory = scratch.getReadPointer (0);
    }

    // The second 2 x 512 buffer receives the memory the first one returned, and the 3.0 written at
    // channel 1, sample 511 must read 0 again.
    ScratchBuffer again (2, 512);
    EXPECT_EQ (again.getReadPointer (0), memory);
    EXPECT_EQ (again.getSample (1, 511), 0.0f);

    // A zero-channel request gives a buffer with no channels.
    ScratchBuffer none (0, 128);
    EXPECT_EQ (none.getNumChannels(), 0);

    ScratchBuffer wide (4, 64);
    EXPECT_EQ (wide.getNumChannels(), 4);
    EXPECT_EQ (wide.getMagnitude (0, 64), 0.0f);
}

TEST (ScratchBuffer, copiesASourceAndClearsItsClearChannels)
{
    juce::AudioBuffer<float> source (2, 64);
    source.clear();
    for (int i = 0; i < 64; ++i)
        source.setSample (0, i, (float) i);

    ScratchBuffer copy (source);
    EXPECT_EQ (copy.getNumSamples(), 64);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ (copy.getSample (0, i), (float) i);

    juce::AudioBuffer<float> silent (1, 32);
    silent.clear();
    {
        ScratchBuffer dirty (1, 32);
        // Writing through getWritePointer leaves nonzero data in the memory this buffer returns.
        dirty.getWritePointer (0)[5] = 9.0f;
    }
    ScratchBuffer copyOfSilent (silent);   // gets the dirty item back
    // silent was emptied with clear(), yet the copy must still read zero at sample 5, where the
    // reused memory held 9.
    EXPECT_EQ (copyOfSilent.getSample (0, 5), 0.0f);
    EXPECT_EQ (copyOfSilent.getMagnitude (0, 32), 0.0f);
}

// Six threads each run 300 rounds at sizes cycling 256, 320 and 384. Each fills channel 0 with its
// own mark t + 1, yields, then checks the first and last samples. Any other value there means
// another live buffer shares that memory.
TEST (ScratchBuffer, buffersLivingAtTheSameTimeOnManyThreadsNeverShareMemory)
{
    std::atomic<bool> overlap { false };
    std::vector<std::thread> threads;

    for (int t = 0; t < 6; ++t)
        threads.emplace_back ([t, &overlap]
        {
            for (int round = 0; round < 300; ++round)
            {
                ScratchBuffer scratch (2, 256 + 64 * (round % 3));
                const auto mark = (float) (t + 1);
                juce::FloatVectorOperations::fill (scratch.getWritePointer (0), mark, scratch.getNumSamples());
                std::this_thread::yield();
                if (scratch.getReadPointer (0)[0] != mark || scratch.getReadPointer (0)[scratch.getNumSamples() - 1] != mark)
                    overlap = true;
            }
        });

    for (auto& thread : threads)
        thread.join();
    EXPECT_FALSE (overlap);
}
