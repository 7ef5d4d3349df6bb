#pragma once

#include <juce_dsp/juce_dsp.h>

#include <emmintrin.h>

/** Linkwitz-Riley crossover (two cascaded Butterworth TPT state-variable sections) for a
    stereo pair in one SIMD register, lane 0 left and lane 1 right (all four lanes run, so
    a second pair on the same cutoff can ride in lanes 2 and 3). Per lane:
    yH = (x - (R2 + g) s1 - s2) h, yB = g yH + s1, s1 = g yH + yB, yL = g yB + s2,
    s2 = g yB + yL, the same again on yL for yL2; low = yL2, high = yL - R2 yB + yH - yL2,
    with g = tan(pi fc / fs), R2 = sqrt 2, h = 1 / (1 + R2 g + g^2). The arithmetic and
    order of juce::dsp::LinkwitzRileyFilter, so results match it bit for bit, inline and
    for both channels at once. */
class QoLinkwitzRiley
{
public:
    void prepare (double newSampleRate) noexcept;
    void reset() noexcept;
    void setCutoffFrequency (float hz) noexcept;
    [[nodiscard]] float getCutoffFrequency() const noexcept { return cutoff; }

    void process (__m128 x, __m128& low, __m128& high) noexcept
    {
        const auto g = _mm_set1_ps (gain);
        const auto r2PlusG = _mm_set1_ps (r2 + gain);
        const auto norm = _mm_set1_ps (h);

        const auto yH = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (x, _mm_mul_ps (r2PlusG, s1)), s2), norm);
        const auto yB = _mm_add_ps (_mm_mul_ps (g, yH), s1);
        s1 = _mm_add_ps (_mm_mul_ps (g, yH), yB);
        const auto yL = _mm_add_ps (_mm_mul_ps (g, yB), s2);
        s2 = _mm_add_ps (_mm_mul_ps (g, yB), yL);

        const auto yH2 = _mm_mul_ps (_mm_sub_ps (_mm_sub_ps (yL, _mm_mul_ps (r2PlusG, s3)), s4), norm);
        const auto yB2 = _mm_add_ps (_mm_mul_ps (g, yH2), s3);
        s3 = _mm_add_ps (_mm_mul_ps (g, yH2), yB2);
        const auto yL2 = _mm_add_ps (_mm_mul_ps (g, yB2), s4);
        s4 = _mm_add_ps (_mm_mul_ps (g, yB2), yL2);

        low = yL2;
        high = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (yL, _mm_mul_ps (_mm_set1_ps (r2), yB)), yH), yL2);
    }

private:
    void update() noexcept;

    __m128 s1 = _mm_setzero_ps(), s2 = _mm_setzero_ps(), s3 = _mm_setzero_ps(), s4 = _mm_setzero_ps();
    double sampleRate = 44100.0;
    float cutoff = 2000.0f;
    float gain = 0.0f, r2 = 0.0f, h = 0.0f;
};
