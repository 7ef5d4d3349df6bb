/*
 * Block form of readModTap: for each group of four samples it computes the fractional tap
 * distances with SSE and interpolates between the newer and older neighbour. It takes two
 * contiguous loads when all four lanes share one whole-sample distance and gathers indices lane by
 * lane otherwise. Up to three trailing samples use the scalar reader with their own write index.
 */
#include "dsp/fx/QoModMtapDelay.h"
#include "dsp/QoFastMath.h"

void QoModMtapDelay::readModTapBlock (int index, const float* lfo, float* out, int n, BlockRead when) const noexcept
{
    const auto i = (size_t) index;
    const auto firstWrite = firstWriteOf (n, when);
    const auto position = _mm_set1_ps (tapPositions[i]), depth = _mm_set1_ps (tapDepths[i]);
    const auto one = _mm_set1_ps (1.0f), top = _mm_set1_ps ((float) length);
    const auto ringLength = _mm_set1_epi32 (length), zero = _mm_setzero_si128();
    auto wrapBelowZero = [&] (__m128i p) { return _mm_add_epi32 (p, _mm_and_si128 (_mm_cmplt_epi32 (p, zero), ringLength)); };
    const auto* b = buffer.get();

    int j = 0;
    for (; j + 4 <= n; j += 4)
    {
        // Same clamp to 1..length as readModTapAt, so truncation yields the same whole part as the
        // scalar cast.
        const auto a = QoFastMath::clamp (_mm_sub_ps (position, _mm_mul_ps (depth, _mm_loadu_ps (lfo + j))), one, top);
        const auto k = _mm_cvttps_epi32 (a);
        const auto fraction = _mm_sub_ps (a, _mm_cvtepi32_ps (k));
        // A slow sweep mostly holds the whole delay over four samples: then they read two
        // runs of the ring, unless a run would cross its wrap or the tap sits at the end.
        const auto k0 = _mm_cvtsi128_si32 (k);
        // For example, a first write at 10 with k0 of 4 reads slots 6..9 as newer and 5..8 as
        // older.
        const auto first = QoRingCopy::wrap (firstWrite + j - k0, length);
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (k, _mm_set1_epi32 (k0))) == 0xffff && k0 < length && first >= 1 && first + 3 < length)
        {
            const auto v0 = _mm_loadu_ps (b + first), v1 = _mm_loadu_ps (b + first - 1);
            _mm_storeu_ps (out + j, _mm_add_ps (v0, _mm_mul_ps (_mm_sub_ps (v1, v0), fraction)));
            continue;
        }
        auto writes = _mm_add_epi32 (_mm_set1_epi32 (firstWrite + j), _mm_setr_epi32 (0, 1, 2, 3));
        // This gives each lane's write index, with lanes at or past the length brought back down
        // by one length.
        writes = _mm_sub_epi32 (writes, _mm_andnot_si128 (_mm_cmplt_epi32 (writes, ringLength), ringLength));
        const auto newer = wrapBelowZero (_mm_sub_epi32 (writes, k));
        // An older index below zero wraps to length - 1, as in the scalar reader.
        const auto older = wrapBelowZero (_mm_sub_epi32 (newer, _mm_set1_epi32 (1)));
        alignas (16) int p0[4], p1[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (p0), newer);
        _mm_store_si128 (reinterpret_cast<__m128i*> (p1), older);
        const auto v0 = _mm_setr_ps (b[p0[0]], b[p0[1]], b[p0[2]], b[p0[3]]);
        const auto v1 = _mm_setr_ps (b[p1[0]], b[p1[1]], b[p1[2]], b[p1[3]]);
        const auto mixed = _mm_add_ps (v0, _mm_mul_ps (_mm_sub_ps (v1, v0), fraction));
        // A tap at the full length reads the oldest sample alone.
        const auto atEnd = _mm_castsi128_ps (_mm_cmpgt_epi32 (_mm_add_epi32 (k, _mm_set1_epi32 (1)), ringLength));
        _mm_storeu_ps (out + j, QoFastMath::select (atEnd, v0, mixed));
    }
    for (; j < n; ++j)
        out[j] = readModTapAt (index, lfo[j], QoRingCopy::wrap (firstWrite + j, length));
}
