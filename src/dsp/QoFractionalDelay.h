#pragma once

#include <vector>

/** Mono delay line with linear interpolation, run a block at a time:
        y[n] = x[n - d] + f (x[n - d - 1] - x[n - d]),  d = floor (delay), f = delay - d,
    the arithmetic of juce::dsp::DelayLine<float, Linear> pushed and popped once per sample,
    with the ring indices stepped instead of divided on every sample. A delay of 0 passes the
    input through; the ring, sized in prepare for the longest delay and block, keeps its
    history when the delay changes. */
class QoFractionalDelay
{
public:
    /** Allocates the ring for delays up to maxDelaySamples and blocks up to maxBlockSize. */
    void prepare (int maxDelaySamples, int maxBlockSize);
    /** Clears the history. */
    void reset() noexcept;

    /** In samples, limited to 0..the prepared maximum; a NaN counts as 0. */
    void setDelay (float samples) noexcept;
    [[nodiscard]] float getDelay() const noexcept { return delay; }
    [[nodiscard]] int getMaximumDelay() const noexcept { return maxDelay; }

    /** Delays numSamples (at most the prepared block size) in place. */
    void process (float* samples, int numSamples) noexcept;

private:
    std::vector<float> ring;
    int ringLength = 0;
    int writePos = 0; // where the next sample goes
    int maxDelay = 0;
    int maxBlock = 0;
    float delay = 0.0f;
    int whole = 0;
    float fraction = 0.0f;
};
