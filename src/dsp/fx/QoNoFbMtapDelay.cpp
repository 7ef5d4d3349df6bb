/*
 * Sizes and clears the ring: taps at or below 0 become 0, and longer ones clamp to the length, so
 * 1500 with a length of 1000 gives 1000.
 */
#include "dsp/fx/QoNoFbMtapDelay.h"

void QoNoFbMtapDelay::configure (int newLength, std::array<int, 4> newTaps)
{
    length = juce::jmax (1, newLength);
    for (size_t i = 0; i < 4; ++i)
        taps[i] = newTaps[i] <= 0 ? 0 : juce::jlimit (1, length, newTaps[i]);
    buffer.allocate ((size_t) length + 1, true);
    writePos = 0;
}

void QoNoFbMtapDelay::reset()
{
    if (buffer != nullptr)
        juce::FloatVectorOperations::clear (buffer.get(), length + 1);
}
