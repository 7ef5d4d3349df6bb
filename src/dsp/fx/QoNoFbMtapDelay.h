#pragma once

#include <emmintrin.h>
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

    /** The ring as locals for a loop (see APF_For_Reverb::Run); hand it back with finishRun. */
    struct Run
    {
        float* buffer;
        int writePos, length;

        [[nodiscard]] float readTap (int delaySamples) const noexcept
        {
            auto p = writePos - delaySamples;
            if (p < 0)
                p += length;
            return buffer[p];
        }

        /** Ring indices of four delays (1..length) at once, as readTap finds them. */
        void positionsOf (__m128i delays, int (&out)[4]) const noexcept
        {
            const auto p = _mm_sub_epi32 (_mm_set1_epi32 (writePos), delays);
            const auto wrapped = _mm_add_epi32 (p, _mm_and_si128 (_mm_cmplt_epi32 (p, _mm_setzero_si128()), _mm_set1_epi32 (length)));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (out), wrapped);
        }

        void write (float x) noexcept
        {
            buffer[writePos] = x;
            if (++writePos >= length)
                writePos = 0;
        }
    };
    [[nodiscard]] __m128i getTaps() const noexcept { return _mm_loadu_si128 (reinterpret_cast<const __m128i*> (taps.data())); }
    [[nodiscard]] Run beginRun() const noexcept { return { buffer.get(), writePos, length }; }
    void finishRun (const Run& run) noexcept { writePos = run.writePos; }

    [[nodiscard]] int getLength() const noexcept { return length; }
    [[nodiscard]] int getRingSize() const noexcept { return length + 1; }

protected:
    juce::HeapBlock<float> buffer;
    int writePos = 0;
    int length = 1000;
    std::array<int, 4> taps { 100, 100, 100, 100 };
};
