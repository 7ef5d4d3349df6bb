#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One pooled buffer of the BufferCache; its channel count and length are its capacity. */
struct BufferCacheItem
{
    juce::AudioBuffer<float> buffer;
    bool inUse = false;
    int requestedChannels = 0;
    int requestedSamples = 0;
};
