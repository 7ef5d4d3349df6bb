#include "dsp/QoLinearDelay.h"

void QoLinearDelay::prepare (int numChannels, int maxDelaySamples)
{
    maxDelay = juce::jmax (3, maxDelaySamples);
    // One slot beyond the longest delay for the older of the two samples read.
    ringLength = maxDelay + 2;
    for (size_t ch = 0; ch < rings.size(); ++ch)
        rings[ch].assign (ch < (size_t) juce::jmax (1, numChannels) ? (size_t) ringLength : 0, 0.0f);
    setDelay (delay);
    reset();
}

void QoLinearDelay::reset() noexcept
{
    for (auto& ring : rings)
        std::fill (ring.begin(), ring.end(), 0.0f);
    positions.fill (0);
}
