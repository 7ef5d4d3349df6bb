#pragma once

#include <juce_dsp/juce_dsp.h>

/** Small pieces the effect units share: wave tables, smoother ramps, the depth scaling of
    an LFO block and the LFO-to-delay mapping of the chorus family. */
namespace qofx
{
using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
using WaveTable = juce::dsp::LookupTableTransform<float>;

/** A 128-point table of f over [0, 1]; lookups clamp and interpolate linearly. */
template <typename Fn>
void buildWave (WaveTable& table, Fn&& f, size_t points = 128)
{
    table.initialise ([f] (float x) { return (float) f (x); }, 0.0f, 1.0f, points);
}

/** Ramp length in steps, snapped to the target. */
inline void setSteps (Smoother& s, double seconds, double sampleRate) noexcept
{
    s.reset ((int) std::floor (seconds * sampleRate));
}

/** The number of channels a unit may touch: the block's, at most what it was prepared for
    and at most two. */
inline size_t usableChannels (const juce::dsp::AudioBlock<float>& block, size_t prepared) noexcept
{
    return juce::jmin (block.getNumChannels(), prepared, (size_t) 2);
}

/** Maps the first `channels` rows of an LFO block through a table. */
inline void mapThrough (const WaveTable& table, juce::dsp::AudioBlock<float>& lfo, size_t channels, int n) noexcept
{
    for (size_t c = 0; c < channels; ++c)
    {
        auto* m = lfo.getChannelPointer (c);
        for (int i = 0; i < n; ++i)
            m[i] = table.processSample (m[i]);
    }
}

/** Multiplies the first `channels` rows by the depth: one step per sample while it ramps. */
inline void applyDepth (Smoother& depth, juce::dsp::AudioBlock<float>& lfo, size_t channels, int n) noexcept
{
    if (depth.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
        {
            const auto d = depth.getNextValue();
            for (size_t c = 0; c < channels; ++c)
                lfo.getChannelPointer (c)[i] *= d;
        }
        return;
    }
    for (size_t c = 0; c < channels; ++c)
        juce::FloatVectorOperations::multiply (lfo.getChannelPointer (c), depth.getTargetValue(), n);
}

/** delay = max(centre + swing * m, 1) ms in samples, written in place of m. */
inline void toDelaySamples (float* m, Smoother& centreMs, float swingMs, float samplesPerMs, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        m[i] = juce::jmax (centreMs.getNextValue() + swingMs * m[i], 1.0f) * samplesPerMs;
}

/** Line capacity for a longest delay in ms at a rate, with a guard sample for interpolation. */
inline int capacityFor (double longestMs, double sampleRate) noexcept
{
    return (int) std::ceil (longestMs * 0.001 * sampleRate) + 2;
}

/** 20 * 50^x Hz (20 Hz .. 1 kHz). */
inline float highPassHz (float x) noexcept
{
    return (float) std::exp (3.912023005428146 * (double) x + 2.995732273553991);
}

/** 800 * 25^x Hz (800 Hz .. 20 kHz). */
inline float lowPassHz (float x) noexcept
{
    return (float) std::exp (3.2188758248682 * (double) x + 6.684611727667927);
}

/** A first-order cutoff kept below Nyquist at any rate. */
inline float belowNyquist (float hz, double sampleRate) noexcept
{
    return juce::jlimit (1.0f, (float) (0.45 * sampleRate), hz);
}

/** tanh by its rational approximation, exact to 1e-5 within +-5 where the input is held. */
inline float saturate (float x) noexcept
{
    return juce::dsp::FastMathApproximations::tanh (juce::jlimit (-5.0f, 5.0f, x));
}

/** A wet proportion the mixers accept. */
inline float proportion (float x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, x);
}
} // namespace qofx
