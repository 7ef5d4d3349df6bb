#include "dsp/QoLookupTable.h"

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
    for (int i = 0; i < numSamples; ++i)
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
