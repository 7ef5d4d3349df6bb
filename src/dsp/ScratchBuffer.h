#pragma once

#include "dsp/BufferCacheItem.h"
#include <juce_audio_basics/juce_audio_basics.h>

/** A temporary audio buffer whose samples live in an item borrowed from the process-wide
    BufferCache for as long as it exists; it owns only its channel-pointer list. */
class ScratchBuffer : public juce::AudioBuffer<float>
{
public:
    /** Silent, and flagged clear. */
    ScratchBuffer (int channelCount, int sampleCount);
    /** A copy of the source's channels and length. */
    explicit ScratchBuffer (const juce::AudioBuffer<float>& source);
    /** Over the whole of the item's buffer, as it is; the item's in-use flag is left alone. */
    explicit ScratchBuffer (BufferCacheItem& item);
    /** Returns the item to the pool. Not virtual: destroy it as a ScratchBuffer. */
    ~ScratchBuffer();

private:
    ScratchBuffer (BufferCacheItem& borrowed, int channelCount, int sampleCount);

    BufferCacheItem* item;

    JUCE_DECLARE_NON_COPYABLE (ScratchBuffer)
};
