#include "dsp/QoSlide.h"

namespace qo::qodsp
{
template <typename T>
void QoSlide<T>::processBlock (juce::dsp::AudioBlock<T>& block, int numSamples) noexcept
{
    const auto numChannels = std::min (block.getNumChannels(), slideState.size());
    const auto n = std::min ((size_t) std::max (numSamples, 0), block.getNumSamples());

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto* samples = block.getChannelPointer (c);
        auto y = slideState[c];

        for (size_t i = 0; i < n; ++i)
        {
            const auto x = samples[i];
            y += (x - y) * (x > y ? upCoef : downCoef);
            samples[i] = y;
        }

        slideState[c] = y;
    }

    // Keeps a decayed state out of denormals; the threshold is the float one in both twins.
    for (auto& s : slideState)
        if (std::abs (s) <= T (1e-8f))
            s = 0;
}

template class QoSlide<float>;
template class QoSlide<double>;
} // namespace qo::qodsp
