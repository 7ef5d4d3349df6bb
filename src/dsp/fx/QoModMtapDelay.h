#pragma once

#include "dsp/QoFastMath.h"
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

    [[nodiscard]] float readModTap (int index, float lfo) const noexcept
    {
        const auto i = (size_t) index;
        const auto a = juce::jlimit (1.0f, (float) length, tapPositions[i] - tapDepths[i] * lfo);
        const auto k = (int) a;
        const auto v0 = readTap (k);
        if (k >= length)
            return v0;
        const auto v1 = readTap (k + 1);
        return v0 + (v1 - v0) * (a - (float) k);
    }

    /** readModTap of taps 0..2 on a Run, in lanes 0..2: positions, clamps and
        interpolations as four lanes, the reads one by one. The same arithmetic per tap. */
    [[nodiscard]] static __m128 readModTaps3 (const Run& run, __m128 positions, __m128 depths, float lfo) noexcept
    {
        const auto swept = _mm_sub_ps (positions, _mm_mul_ps (depths, _mm_set1_ps (lfo)));
        const auto a = QoFastMath::clamp (swept, _mm_set1_ps (1.0f), _mm_set1_ps ((float) run.length));
        const auto k = _mm_cvttps_epi32 (a);
        // A tap at the full length reads the oldest sample alone; k + 1 would leave the ring.
        const auto kNext = _mm_add_epi32 (k, _mm_set1_epi32 (1));
        const auto full = _mm_set1_epi32 (run.length);
        const auto atEndMask = _mm_cmpgt_epi32 (kNext, full);
        int p0[4], p1[4];
        run.positionsOf (k, p0);
        run.positionsOf (_mm_or_si128 (_mm_and_si128 (atEndMask, full), _mm_andnot_si128 (atEndMask, kNext)), p1);
        const auto* b = run.buffer;
        const auto v0 = _mm_setr_ps (b[p0[0]], b[p0[1]], b[p0[2]], 0.0f);
        const auto v1 = _mm_setr_ps (b[p1[0]], b[p1[1]], b[p1[2]], 0.0f);
        const auto mixed = _mm_add_ps (v0, _mm_mul_ps (_mm_sub_ps (v1, v0), _mm_sub_ps (a, _mm_cvtepi32_ps (k))));
        return QoFastMath::select (_mm_castsi128_ps (atEndMask), v0, mixed);
    }
    [[nodiscard]] __m128 getTapPositions() const noexcept { return _mm_loadu_ps (tapPositions.data()); }
    [[nodiscard]] __m128 getTapDepths() const noexcept { return _mm_loadu_ps (tapDepths.data()); }

    [[nodiscard]] bool hasTap (int index) const noexcept { return tapPositions[(size_t) index] > 0.0f; }

private:
    std::array<float, 4> tapPositions { 100.0f, 100.0f, 100.0f, 100.0f };
    std::array<float, 4> tapDepths { 100.0f, 100.0f, 100.0f, 100.0f };
};
