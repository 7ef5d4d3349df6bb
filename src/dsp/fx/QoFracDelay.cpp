/*
 * Sizes and clears the ring read by QoFracDelay's inline push and pop.
 */
#include "dsp/fx/QoFracDelay.h"

void QoFracDelay::prepare (int numChannels, int maximumDelaySamples)
{
    jassert (numChannels >= 1 && numChannels <= (int) writeIndex.size());
    maximumDelay = (float) juce::jmax (0, maximumDelaySamples);
    // Two spare slots cover the older tap at the maximum delay; 13230 becomes 16384, mask 16383.
    const auto size = juce::nextPowerOfTwo (juce::jmax (4, maximumDelaySamples + 2));
    mask = size - 1;
    ring.setSize (juce::jlimit (1, (int) writeIndex.size(), numChannels), size);
    reset();
}

void QoFracDelay::reset() noexcept
{
    ring.clear();
    writeIndex.fill (0);
}
