#pragma once

#include <juce_dsp/juce_dsp.h>

/** A whole-sample delay for blocks of up to two channels: y[n] = x[n - d], silent before
    the first input. Each block enters and leaves its ring as at most two memcpy runs per
    channel, so a dry path that only waits for a wet path's latency costs a copy, not a
    per-sample delay line. The ring is sized in prepare for the longest delay and block;
    changing the delay keeps the history, so the output jumps to x[n - d'] at once. */
class QoBlockDelay
{
public:
    static constexpr int maxChannels = 2;

    /** Allocates the ring for delays up to maxDelaySamples and blocks up to maxBlockSize. */
    void prepare (int maxDelaySamples, int maxBlockSize);
    /** Clears the history. */
    void reset() noexcept;
    /** Limited to 0..the prepared maximum. */
    void setDelay (int samples) noexcept;
    [[nodiscard]] int getDelay() const noexcept { return delay; }

    /** Stores the block as the newest input; channels beyond two are left out. */
    void push (const juce::dsp::AudioBlock<const float>& input) noexcept;
    /** Writes the last pushed block's length of output (the input delayed) into output. */
    void readDelayed (juce::dsp::AudioBlock<float>& output) const noexcept;
    /** push then readDelayed in place. */
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

private:
    juce::AudioBuffer<float> ring;
    size_t ringLength = 0;
    size_t writePos = 0; // where the next block starts
    size_t lastLength = 0;
    int maxDelay = 0;
    int delay = 0;
};
