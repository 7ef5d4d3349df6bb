#pragma once

#include "dsp/QoTableTransform.h"
#include <juce_dsp/juce_dsp.h>

#include <emmintrin.h>

/** Small pieces the effect units share: wave tables, smoother ramps, the depth scaling of
    an LFO block and the LFO-to-delay mapping of the chorus family. */
namespace qofx
{
using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
using WaveTable = QoTableTransform;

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

/** The part of a context's block that a unit works on: its usable channels, and its length. */
struct UnitBlock
{
    juce::dsp::AudioBlock<float> wet;
    size_t channels;
    int n;
};

inline UnitBlock unitBlock (const juce::dsp::ProcessContextReplacing<float>& context, size_t prepared) noexcept
{
    auto block = context.getOutputBlock();
    const auto channels = usableChannels (block, prepared);
    return { block.getSubsetChannelBlock (0, channels), channels, (int) block.getNumSamples() };
}

/** Maps one LFO row of phases through a table. */
inline void mapRow (const WaveTable& table, float* m, int n) noexcept
{
    table.processBlock (m, n);
}

/** Maps the first `channels` rows of an LFO block through a table. */
inline void mapThrough (const WaveTable& table, juce::dsp::AudioBlock<float>& lfo, size_t channels, int n) noexcept
{
    for (size_t c = 0; c < channels; ++c)
        mapRow (table, lfo.getChannelPointer (c), n);
}

/** Multiplies one row by its own depth: one step per sample while it ramps. */
inline void scaleRow (Smoother& depth, float* m, int n) noexcept
{
    if (depth.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
            m[i] *= depth.getNextValue();
        return;
    }
    juce::FloatVectorOperations::multiply (m, depth.getTargetValue(), n);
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

/** delay = max(centre + offset + swing * m, 1) ms in samples, written in place of m. */
inline void toDelaySamples (float* m, Smoother& centreMs, float swingMs, float samplesPerMs, int n, float offsetMs = 0.0f) noexcept
{
    if (! centreMs.isSmoothing())
    {
        const auto centre = centreMs.getTargetValue() + offsetMs;
        // max (1, v) gives 1 exactly where jmax (v, 1) does, NaN included; the compiler
        // keeps the scalar form's branch, so the four-lane form is spelt out.
        const auto centres = _mm_set1_ps (centre), swings = _mm_set1_ps (swingMs), scale = _mm_set1_ps (samplesPerMs);
        int i = 0;
        for (; i + 4 <= n; i += 4)
        {
            const auto v = _mm_add_ps (centres, _mm_mul_ps (swings, _mm_loadu_ps (m + i)));
            _mm_storeu_ps (m + i, _mm_mul_ps (_mm_max_ps (_mm_set1_ps (1.0f), v), scale));
        }
        for (; i < n; ++i)
            m[i] = juce::jmax (centre + swingMs * m[i], 1.0f) * samplesPerMs;
        return;
    }
    for (int i = 0; i < n; ++i)
        m[i] = juce::jmax (centreMs.getNextValue() + offsetMs + swingMs * m[i], 1.0f) * samplesPerMs;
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

/** saturate in every lane, with the same arithmetic (a NaN lane gives tanh(5)'s value). */
inline __m128 saturate (__m128 x) noexcept
{
    const auto v = _mm_max_ps (_mm_min_ps (x, _mm_set1_ps (5.0f)), _mm_set1_ps (-5.0f));
    const auto v2 = _mm_mul_ps (v, v);
    const auto term = [v2] (float c, __m128 rest) { return _mm_add_ps (_mm_set1_ps (c), _mm_mul_ps (v2, rest)); };
    const auto numerator = _mm_mul_ps (v, term (135135.0f, term (17325.0f, _mm_add_ps (_mm_set1_ps (378.0f), v2))));
    const auto denominator = term (135135.0f, term (62370.0f, _mm_add_ps (_mm_set1_ps (3150.0f), _mm_mul_ps (_mm_set1_ps (28.0f), v2))));
    return _mm_div_ps (numerator, denominator);
}

/** The time of n samples as n (1 / rate) in single precision; a line built from it gets
    int(time rate) samples, one fewer than n at some rates (929 gives 928 at 44.1 kHz). */
inline float secondsFor (int samples, float sampleRate) noexcept
{
    return (float) samples * (1.0f / sampleRate);
}

/** A feedback state kept after a block: 0 below 1e-8, so a dying tail does not sit at
    denormal levels in a host that leaves them on. */
inline float flushed (float state) noexcept
{
    return std::abs (state) <= 1.0e-8f ? 0.0f : state;
}

/** A wet proportion the mixers accept. */
inline float proportion (float x) noexcept
{
    return juce::jlimit (0.0f, 1.0f, x);
}
} // namespace qofx
