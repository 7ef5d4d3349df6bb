#pragma once

#include "dsp/fx/QoRingCopy.h"
#include <juce_dsp/juce_dsp.h>

#include <array>

/** Delay line of `length` samples read at up to four whole-sample taps. The owner reads the
    taps for a sample, then writes it; the tap equal to the length is the oldest value.
    A block of n samples is written at once with writeBlock; its taps are read before that
    (taps of at least n samples, which the block cannot reach) or after it (taps up to
    length - n samples, which the block does not overwrite). */
class QoNoFbMtapDelay : public juce::dsp::ProcessorBase
{
public:
    enum class BlockRead { beforeWriting, afterWriting };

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

    /** What tap `index` gives just before each of n block writes, into out. */
    void readTapBlock (int index, float* out, int n, BlockRead when) const noexcept
    {
        QoRingCopy::read (buffer.get(), length, QoRingCopy::wrap (firstWriteOf (n, when) - taps[(size_t) index], length), out, n);
    }
    /** n writes at once; n up to the length. */
    void writeBlock (const float* in, int n) noexcept
    {
        QoRingCopy::write (buffer.get(), length, writePos, in, n);
        writePos = QoRingCopy::wrap (writePos + n, length);
    }

    [[nodiscard]] int getLength() const noexcept { return length; }
    [[nodiscard]] int getRingSize() const noexcept { return length + 1; }

protected:
    /** Where the first of n block writes goes (or went). */
    [[nodiscard]] int firstWriteOf (int n, BlockRead when) const noexcept
    {
        return when == BlockRead::beforeWriting ? writePos : QoRingCopy::wrap (writePos - n, length);
    }

    juce::HeapBlock<float> buffer;
    int writePos = 0;
    int length = 1000;
    std::array<int, 4> taps { 100, 100, 100, 100 };
};
