#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Delay line of `length` samples read at up to four whole-sample taps. The owner reads the
    taps for a sample, then writes it; the tap equal to the length is the oldest value. */
class QoNoFbMtapDelay : public juce::dsp::ProcessorBase
{
public:
    void prepare (const juce::dsp::ProcessSpec&) override {}
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override;

    /** Allocates a zeroed ring of length + 1 samples; taps are clamped to 1..length. */
    void configure (int newLength, std::array<int, 4> newTaps);

    [[nodiscard]] float readTap (int delaySamples) const noexcept
    {
        auto p = writePos - delaySamples;
        if (p < 0)
            p += length;
        return buffer[p];
    }
    [[nodiscard]] float tap (int index) const noexcept { return readTap (taps[(size_t) index]); }

    void write (float x) noexcept
    {
        buffer[writePos] = x;
        if (++writePos >= length)
            writePos = 0;
    }

    [[nodiscard]] int getLength() const noexcept { return length; }
    [[nodiscard]] int getRingSize() const noexcept { return length + 1; }

protected:
    juce::HeapBlock<float> buffer;
    int writePos = 0;
    int length = 1000;
    std::array<int, 4> taps { 100, 100, 100, 100 };
};
