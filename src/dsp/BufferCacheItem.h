#pragma once

#include <JuceHeader.h>

/** One pooled buffer of the BufferCache; its channel count and length are its capacity. */
struct BufferCacheItem
{
    juce::AudioBuffer<float> buffer;
    bool inUse = false;
    int requestedChannels = 0;
    int requestedSamples = 0;
};
