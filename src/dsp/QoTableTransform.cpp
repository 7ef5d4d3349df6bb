/*
 * Fills the table from a function and reads it four samples per SSE step. Each read clamps the
 * input, computes index = scaler * x + offset, and interpolates between neighbouring points. The
 * last zero to three samples go through processSample.
 */
#include "dsp/QoTableTransform.h"

#include <emmintrin.h>

void QoTableTransform::initialise (const std::function<float (float)>& function, float minimum, float maximum, size_t numPoints)
{
    jassert (maximum > minimum && numPoints >= 2);
    minimumInput = minimum;
    maximumInput = maximum;
    // Over [0, 1] with 128 points, scaler is 127 and offset is 0. So x = 1 gives index 127 with
    // fraction 0.
    scaler = (float) (numPoints - 1) / (maximum - minimum);
    offset = -minimum * scaler;
    points.resize (numPoints + 1);
    for (size_t i = 0; i < numPoints; ++i)
        points[i] = function (juce::jlimit (minimum, maximum, juce::jmap ((float) i, 0.0f, (float) (numPoints - 1), minimum, maximum)));
    // The guard point lets an index at the maximum read its i + 1 neighbour inside the vector.
    points[numPoints] = points[numPoints - 1];
}

void QoTableTransform::processBlock (float* samples, int n) const noexcept
{
    // max (lo, min (x, hi)) is jlimit's order, signed zeros included; the index is below
    // 2^31 and not negative, so the signed truncation gives the unsigned one's value.
    const auto lo = _mm_set1_ps (minimumInput), hi = _mm_set1_ps (maximumInput);
    const auto scale = _mm_set1_ps (scaler), shift = _mm_set1_ps (offset);
    const auto* table = points.data();
    int i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const auto x = _mm_max_ps (lo, _mm_min_ps (_mm_loadu_ps (samples + i), hi));
        const auto index = _mm_add_ps (_mm_mul_ps (scale, x), shift);
        const auto whole = _mm_cvttps_epi32 (index);
        const auto fraction = _mm_sub_ps (index, _mm_cvtepi32_ps (whole));
        alignas (16) int at[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (at), whole);
        // SSE2 has no gather, so the eight points are fetched one by one through the stored
        // indices.
        const auto x0 = _mm_setr_ps (table[at[0]], table[at[1]], table[at[2]], table[at[3]]);
        const auto x1 = _mm_setr_ps (table[at[0] + 1], table[at[1] + 1], table[at[2] + 1], table[at[3] + 1]);
        _mm_storeu_ps (samples + i, _mm_add_ps (x0, _mm_mul_ps (fraction, _mm_sub_ps (x1, x0))));
    }
    for (; i < n; ++i)
        samples[i] = processSample (samples[i]);
}
