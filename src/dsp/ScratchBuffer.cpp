/*
 * Lays the buffer over the channel pointers of an item taken from BufferCache; every public
 * constructor ends in the private one, and the destructor hands the item back to the cache.
 */
#include "dsp/ScratchBuffer.h"
#include "dsp/BufferCache.h"

ScratchBuffer::ScratchBuffer (BufferCacheItem& borrowed, int channelCount, int sampleCount)
    : juce::AudioBuffer<float> (borrowed.buffer.getArrayOfWritePointers(), channelCount, sampleCount),
      item (&borrowed)
{
}

ScratchBuffer::ScratchBuffer (int channelCount, int sampleCount)
    : ScratchBuffer (*BufferCache::getInstance()->get (channelCount, sampleCount), std::max (channelCount, 0), std::max (sampleCount, 0))
{
    // The pooled item may still hold an earlier user's samples.
    clear();
}

ScratchBuffer::ScratchBuffer (const juce::AudioBuffer<float>& source)
    : ScratchBuffer (*BufferCache::getInstance()->get (source.getNumChannels(), source.getNumSamples()),
                     source.getNumChannels(), source.getNumSamples())
{
    // copyFrom clears a channel instead when the source is flagged clear.
    for (int c = 0; c < getNumChannels(); ++c)
        copyFrom (c, 0, source, c, 0, getNumSamples());
}

ScratchBuffer::ScratchBuffer (BufferCacheItem& whole)
    : ScratchBuffer (whole, whole.buffer.getNumChannels(), whole.buffer.getNumSamples())
{
}

ScratchBuffer::~ScratchBuffer()
{
    BufferCache::getInstance()->release (*item);
}
