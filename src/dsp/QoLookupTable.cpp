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
void QoLookupTable<T>::processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    auto* samples = block.getChannelPointer (0);
    for (int i = 0; i < numSamples; ++i)
        samples[i] = getUnchecked (samples[i]);
}

template class QoLookupTable<float>;
template class QoLookupTable<double>;
} // namespace qo::qodsp
