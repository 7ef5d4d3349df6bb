/*
 * Smooths one or two channels through two one-pole low-passes in series. prepare stores the rate
 * and its inverse, derives the coefficient and clears both stages. The setters recompute the
 * coefficient. process runs processSample over each channel; its second form works on stage arrays
 * the caller holds.
 */
#include "dsp/QoDynSmoother.h"

namespace qo::qodsp
{
template <typename T>
void QoDynSmoother<T>::prepare (juce::dsp::ProcessSpec spec) noexcept
{
    sampleRate = (T) spec.sampleRate;
    invSampleRate = T (1) / sampleRate;
    calcCoef();
    reset();
}

template <typename T>
void QoDynSmoother<T>::reset() noexcept
{
    stage1 = {};
    stage2 = {};
}

template <typename T>
void QoDynSmoother<T>::setBaseFreqHz (T hz) noexcept
{
    baseFreq = hz;
    calcCoef();
}

template <typename T>
void QoDynSmoother<T>::setSens (T s) noexcept
{
    sensitivity = T (4) * s;
    calcCoef();
}

template <typename T>
void QoDynSmoother<T>::calcCoef() noexcept
{
    // Held between 0 and just below Nyquist so that tan never reaches its pole or turns
    // negative; above fs/4 the stage is a straight pass anyway.
    const auto normalised = juce::jlimit (0.0, 0.49, (double) baseFreq * (double) invSampleRate);
    // At the default 2 Hz and 44.1 kHz, normalised ≈ 4.535e-5, t ≈ 1.425e-4 and k ≈ 2.85e-4. At
    // normalised 0.25, t = 1 and k = 1. The 0.49 limit gives t ≈ 31.8 and k ≈ 1.94, which
    // processSample caps at 1.
    const auto t = std::tan (normalised * juce::MathConstants<double>::pi);
    smoothCoef = (T) (2.0 * t / (t + 1.0));
}

template <typename T>
void QoDynSmoother<T>::setState (T value, int channel) noexcept
{
    // Setting both stages to the same value makes the output start there with no ramp from zero;
    // channel must be 0 or 1.
    stage1[(size_t) channel] = value;
    stage2[(size_t) channel] = value;
}

template <typename T>
void QoDynSmoother<T>::fixHistDif() noexcept
{
    stage1[1] = stage1[0];
    stage2[1] = stage1[0];
}

template <typename T>
void QoDynSmoother<T>::process (juce::dsp::AudioBlock<T>& block) noexcept
{
    const auto numChannels = std::min (block.getNumChannels(), stage1.size());

    for (size_t c = 0; c < numChannels; ++c)
    {
        auto* samples = block.getChannelPointer (c);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            samples[i] = processSample (samples[i], (int) c);
    }
}

template <typename T>
void QoDynSmoother<T>::process (juce::dsp::AudioBlock<T>& block, std::array<T, 2>& state1, std::array<T, 2>& state2) noexcept
{
    stage1 = state1;
    stage2 = state2;
    process (block);
    state1 = stage1;
    state2 = stage2;
}

template class QoDynSmoother<float>;
template class QoDynSmoother<double>;
} // namespace qo::qodsp
