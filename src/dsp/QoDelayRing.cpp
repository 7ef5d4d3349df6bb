/*
 * Builds the zeroed, 16-byte-aligned storage and the per-channel pointers that getTapOut reads as
 * a circular line.
 */
#include "dsp/QoDelayRing.h"

void QoDelayRing::createDelayLine (juce::dsp::AudioBlock<float>& block, juce::HeapBlock<char>& storage,
                                   std::array<float*, 2>& starts, std::array<float*, 2>& ends,
                                   std::array<float*, 2>& lasts, int length, int numChannels)
{
    jassert (numChannels >= 1 && numChannels <= 2 && length >= 1);
    // Repeats the assertion's limits so that a release build stays within the two pointer slots
    // and keeps a length of at least 1.
    numChannels = juce::jlimit (1, 2, numChannels);
    length = juce::jmax (1, length);
    const auto samplesPerChannel = (size_t) length + 1;

    storage.free();
    block = juce::dsp::AudioBlock<float> (storage, (size_t) numChannels, samplesPerChannel, 16);
    block.clear();

    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        auto* first = block.getChannelPointer (c);
        starts[c] = first;
        ends[c] = first + length;
        lasts[c] = first + length - 1;
    }
}
