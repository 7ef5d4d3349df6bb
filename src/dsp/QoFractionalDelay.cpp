#include "dsp/QoFractionalDelay.h"

#include <algorithm>
#include <cmath>

void QoFractionalDelay::prepare (int maxDelaySamples, int maxBlockSize)
{
    maxDelay = std::max (0, maxDelaySamples);
    maxBlock = std::max (1, maxBlockSize);
    // a block is written before it is read: the ring holds it beside the oldest sample read
    ringLength = maxDelay + maxBlock + 2;
    ring.assign ((size_t) ringLength, 0.0f);
    setDelay (delay);
    reset();
}

void QoFractionalDelay::reset() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    writePos = 0;
}

void QoFractionalDelay::setDelay (float samples) noexcept
{
    delay = samples > 0.0f ? std::min (samples, (float) maxDelay) : 0.0f; // a NaN as 0
    whole = (int) std::floor (delay);
    fraction = delay - (float) whole;
}

void QoFractionalDelay::process (float* samples, int numSamples) noexcept
{
    const int length = std::min (numSamples, maxBlock);
    if (length <= 0 || ringLength == 0)
        return;

    const int start = writePos;
    const int firstRun = std::min (length, ringLength - start);
    std::copy (samples, samples + firstRun, ring.begin() + start);
    std::copy (samples + firstRun, samples + length, ring.begin());
    writePos = (start + length) % ringLength;

    // x[n - d] and the sample before it, for the block's first n
    int newer = start - whole;
    if (newer < 0)
        newer += ringLength;
    int older = newer == 0 ? ringLength - 1 : newer - 1;
    const float* data = ring.data();
    for (int i = 0; i < length; ++i)
    {
        const float v1 = data[newer], v2 = data[older];
        samples[i] = v1 + fraction * (v2 - v1);
        older = newer;
        newer = newer + 1 == ringLength ? 0 : newer + 1;
    }
}
