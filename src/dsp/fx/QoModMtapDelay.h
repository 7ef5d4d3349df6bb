#pragma once

#include "dsp/fx/QoNoFbMtapDelay.h"

/** Multi-tap delay whose taps sit at fractional positions position - depth x lfo, read with
    linear interpolation. A tap position of 0 means no tap. The owner keeps depth x lfo
    below every tap's position, so each read lies between 1 and length samples back. */
class QoModMtapDelay : public QoNoFbMtapDelay
{
public:
    void configureModulation (std::array<float, 4> positions, std::array<float, 4> depths) noexcept
    {
        tapPositions = positions;
        tapDepths = depths;
    }

    [[nodiscard]] float readModTap (int index, float lfo) const noexcept { return readModTapAt (index, lfo, writePos); }

    /** readModTap of tap `index` at lfo[j] just before each of n block writes, into out,
        to the bit: four samples per step in vector arithmetic, the reads one by one. */
    void readModTapBlock (int index, const float* lfo, float* out, int n, BlockRead when) const noexcept;

private:
    [[nodiscard]] float readModTapAt (int index, float lfo, int writeIndex) const noexcept
    {
        const auto i = (size_t) index;
        const auto a = juce::jlimit (1.0f, (float) length, tapPositions[i] - tapDepths[i] * lfo);
        const auto k = (int) a;
        const auto newer = QoRingCopy::wrap (writeIndex - k, length);
        const auto v0 = buffer[newer];
        if (k >= length)
            return v0;
        const auto v1 = buffer[newer == 0 ? length - 1 : newer - 1];
        return v0 + (v1 - v0) * (a - (float) k);
    }

    std::array<float, 4> tapPositions { 100.0f, 100.0f, 100.0f, 100.0f };
    std::array<float, 4> tapDepths { 100.0f, 100.0f, 100.0f, 100.0f };
};
