#include "dsp/QoLookupTable.h"

#include <emmintrin.h>

#include <cstring>

#include <type_traits>

namespace qo::qodsp
{
template <typename T>
void QoLookupTable<T>::initialise (int numPoints)
{
    values.resize (getRequiredBufferSize (numPoints));
    indexScale = T (numPoints - 1);
    prepare();
}

template <typename T>
void QoLookupTable<T>::setTableFromArray (const juce::Array<T>& source)
{
    if (&source == &values)
    {
        values.add (values.getFirst());
        return;
    }

    // resize to an unchanged size keeps the storage, so a rebuild need not allocate
    values.resize (source.size() + 1);
    std::copy (source.begin(), source.end(), values.begin());
    values.set (source.size(), source.getFirst());
}

template <typename T>
template <bool clamped>
void QoLookupTable<T>::lookUpInPlace (T* samples, int numSamples) const noexcept
{
    // the same arithmetic as get and getUnchecked, with the members in locals: stores to
    // samples could otherwise alias them and force a reload on every sample
    const auto* data = values.begin();
    const auto scale = indexScale;
    const bool interpolated = interpolate;
    int i = 0;
    if constexpr (std::is_same_v<T, float>)
        if (interpolated)
            i = lookUpGroups<clamped> (samples, numSamples);

    for (; i < numSamples; ++i)
    {
        auto position = samples[i];
        if constexpr (clamped)
            position = position > T (0) ? std::min (position, T (1)) : T (0);
        const auto x = position * scale;
        const auto j = (int) x;
        samples[i] = interpolated ? data[j] + (x - T (j)) * (data[j + 1] - data[j]) : data[j];
    }
}

template <typename T>
template <bool clamped>
int QoLookupTable<T>::lookUpGroups (float* samples, int numSamples) const noexcept
{
    // four positions a step: the index arithmetic in lanes, the table read per lane
    const auto* data = values.begin();
    const auto scale = _mm_set1_ps (indexScale);
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        auto position = _mm_loadu_ps (samples + i);
        if constexpr (clamped)
            position = _mm_min_ps (_mm_max_ps (position, _mm_setzero_ps()), _mm_set1_ps (1.0f)); // a NaN to 0
        const auto x = _mm_mul_ps (position, scale);
        const auto whole = _mm_cvttps_epi32 (x);
        const auto fraction = _mm_sub_ps (x, _mm_cvtepi32_ps (whole));

        alignas (16) int index[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (index), whole);
        // each lane's two neighbouring points in one 64-bit load, then sorted into lanes
        const auto pairOf = [data] (int j)
        {
            double pair;
            std::memcpy (&pair, data + j, sizeof pair);
            return _mm_castpd_ps (_mm_set_sd (pair));
        };
        const auto firstTwo = _mm_unpacklo_ps (pairOf (index[0]), pairOf (index[1]));
        const auto lastTwo = _mm_unpacklo_ps (pairOf (index[2]), pairOf (index[3]));
        const auto below = _mm_movelh_ps (firstTwo, lastTwo);
        const auto above = _mm_movehl_ps (lastTwo, firstTwo);
        _mm_storeu_ps (samples + i, _mm_add_ps (below, _mm_mul_ps (fraction, _mm_sub_ps (above, below))));
    }
    return i;
}

template <typename T>
void QoLookupTable<T>::processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    lookUpInPlace<false> (block.getChannelPointer (0), numSamples);
}

template <typename T>
void QoLookupTable<T>::processBlockClamped (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    lookUpInPlace<true> (block.getChannelPointer (0), numSamples);
}

template class QoLookupTable<float>;
template class QoLookupTable<double>;
} // namespace qo::qodsp
