/*
 * Turns a buffer of phase values, expected from 0 to 1, into modulation waveform values in place,
 * one value per sample. processLfoWaveform picks a generator by waveform number. Each generator
 * hands shapeInPlace a four-lane SSE shape for groups of four and a scalar shape for the last zero
 * to three samples. shapeInPlace then applies the finish in a fixed order: invert as 1 - y,
 * square, then add the offset. The three finish flags become template arguments once per call, so
 * the sample loops carry no branches for them.
 */
#include "engine/mod/ModWaveformGenerator.h"

#include "dsp/QoFastMath.h"

#include <cmath>
#include <type_traits>

namespace
{
// Thresholds must rise, because each one the phase exceeds replaces the level and the last one
// exceeded wins. With the two-step table, p 0.5 passes 0.33333334 but not 0.6666667 and gives 0.5.
// A phase exactly on a threshold stays below it, and a NaN phase fails every comparison and gives
// levels[0].
__m128 stepsOf (__m128 p, const float* thresholds, const float* levels, int numThresholds) noexcept
{
    // level k applies while p lies above threshold k - 1 and at or below threshold k
    __m128 y = _mm_set1_ps (levels[0]);
    for (int k = 0; k < numThresholds; ++k)
    {
        const __m128 above = _mm_cmpgt_ps (p, _mm_set1_ps (thresholds[k]));
        y = QoFastMath::select (above, _mm_set1_ps (levels[k + 1]), y);
    }
    return y;
}

// The scalar twin of stepsOf, using the same comparisons, so tail samples step at the same phases
// as the lanes.
float stepOf (float p, const float* thresholds, const float* levels, int numThresholds) noexcept
{
    float y = levels[0];
    for (int k = 0; k < numThresholds; ++k)
        if (p > thresholds[k])
            y = levels[k + 1];
    return y;
}

// The two-step table splits the cycle into thirds with three levels; the three-step table splits
// it into quarters with four.
constexpr float twoStepThresholds[] { 0.33333334f, 0.6666667f };
constexpr float twoStepLevels[] { 0.0f, 0.5f, 1.0f };
constexpr float threeStepThresholds[] { 0.25f, 0.5f, 0.75f };
constexpr float threeStepLevels[] { 0.0f, 0.33333334f, 0.6666667f, 1.0f };

/** Calls body with std::true_type or std::false_type, so each flag is decided once per block. */
template <typename Body>
void withFlag (bool flag, Body&& body) noexcept
{
    if (flag)
        body (std::true_type {});
    else
        body (std::false_type {});
}

/** Applies a shape and its finish in place: vecShape on groups of four, scalarShape on the rest. */
template <typename VecShape, typename ScalarShape>
void shapeInPlace (float* data, int numSamples, const ModWaveformGenerator::Finish& finish,
                   VecShape vecShape, ScalarShape scalarShape) noexcept
{
    const auto addend = finish.add;
    // There are eight instantiations, one per combination of invert, squared and a nonzero offset,
    // and a disabled step is compiled out.
    const auto run = [=] (auto invert, auto squared, auto adds)
    {
        constexpr bool inverts = decltype (invert)::value, squares = decltype (squared)::value, offsets = decltype (adds)::value;
        const __m128 ones = _mm_set1_ps (1.0f), addends = _mm_set1_ps (addend);
        int i = 0;
        for (; i + 4 <= numSamples; i += 4)
        {
            // As an example of the finish order, a shape value of 0.25 inverts to 0.75, squares to
            // 0.5625, and with an offset of 0.1 ends at 0.6625.
            auto y = vecShape (_mm_loadu_ps (data + i));
            if constexpr (inverts)
                y = _mm_sub_ps (ones, y);
            if constexpr (squares)
                y = _mm_mul_ps (y, y);
            if constexpr (offsets)
                y = _mm_add_ps (y, addends);
            _mm_storeu_ps (data + i, y);
        }
        for (; i < numSamples; ++i)
        {
            // For sine and up curve the scalar shape is computed differently from the vector one,
            // so a block's last samples can differ from lane results in their low bits.
            auto y = scalarShape (data[i]);
            if constexpr (inverts)
                y = 1.0f - y;
            if constexpr (squares)
                y = y * y;
            if constexpr (offsets)
                y = y + addend;
            data[i] = y;
        }
    };
    withFlag (finish.invert, [&] (auto invert) {
        withFlag (finish.squared, [&] (auto squared) {
            // An offset of exactly 0 skips the add.
            withFlag (addend != 0.0f, [&] (auto adds) { run (invert, squared, adds); });
        });
    });
}
} // namespace

void ModWaveformGenerator::processLfoWaveform (juce::dsp::AudioBlock<float>& block, int waveform, bool invert) const noexcept
{
    // Only channel 0 is shaped, and the finish carries the invert flag alone.
    if (block.getNumChannels() > 0)
        processLfoWaveform (block.getChannelPointer (0), (int) block.getNumSamples(), waveform, { invert, false, 0.0f });
}

void ModWaveformGenerator::processLfoWaveform (float* data, int numSamples, int waveform, const Finish& finish) const noexcept
{
    switch (waveform)
    {
        case sine:      generateSin (data, numSamples, finish); break;
        case triangle:  generateTri (data, numSamples, finish); break;
        case upCurve:   generateUpCurve (data, numSamples, finish); break;
        case upDown:    generateUpDown (data, numSamples, finish); break;
        case rectangle: generateRect (data, numSamples, finish); break;
        case twoStep:   generate2step (data, numSamples, finish); break;
        case threeStep: generate3step (data, numSamples, finish); break;
        case ramp:      generateUp (data, numSamples, finish); break;
        // Unknown waveform numbers play the ramp, dropping invert but keeping square and offset.
        default:        generateUp (data, numSamples, { false, finish.squared, finish.add }); break;
    }
}

void ModWaveformGenerator::generateSin (float* data, int numSamples, const Finish& finish) noexcept
{
    // (sin (2 pi (p + 0.75)) + 1) / 2 is cos^2 (pi (p - 0.5)): for p in [0, 1] the cosine's
    // argument stays within +-pi/2, where its Taylor series to w^12 is within 1e-8, so
    // no range reduction is needed; with float rounding the shape is within 3e-7
    constexpr float twoPi = 6.2831855f;
    constexpr float pi = 3.1415927f;
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p)
        {
            // w runs from -pi/2 at p 0, giving 0, through 0 at p 0.5, giving 1, to pi/2 at p 1.
            const __m128 w = _mm_mul_ps (_mm_sub_ps (p, _mm_set1_ps (0.5f)), _mm_set1_ps (pi));
            const __m128 z = _mm_mul_ps (w, w);
            // The cosine series in Horner form, highest term first. Squaring the cosine at the end
            // gives the 0..1 shape.
            __m128 c = _mm_set1_ps (2.0876757e-9f); // 1 / 12!
            c = _mm_add_ps (_mm_mul_ps (c, z), _mm_set1_ps (-2.7557319e-7f));
            c = _mm_add_ps (_mm_mul_ps (c, z), _mm_set1_ps (2.4801587e-5f));
            c = _mm_add_ps (_mm_mul_ps (c, z), _mm_set1_ps (-1.3888889e-3f));
            c = _mm_add_ps (_mm_mul_ps (c, z), _mm_set1_ps (4.1666668e-2f));
            c = _mm_add_ps (_mm_mul_ps (c, z), _mm_set1_ps (-0.5f));
            c = _mm_add_ps (_mm_mul_ps (c, z), _mm_set1_ps (1.0f));
            return _mm_mul_ps (c, c);
        },
        [] (float p) { return (sinf (twoPi * (p + 0.75f)) + 1.0f) * 0.5f; });
}

void ModWaveformGenerator::generateTri (float* data, int numSamples, const Finish& finish) noexcept
{
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p)
        {
            // Rises from 0 to 1 over the first half and falls back to 0: p 0.25 and p 0.75 both
            // give 0.5. p 0.5 takes the rising branch, and both branches give 1 there.
            const __m128 rising = _mm_mul_ps (p, _mm_set1_ps (2.0f));
            const __m128 falling = _mm_sub_ps (_mm_set1_ps (2.0f), rising);
            const __m128 firstHalf = _mm_cmple_ps (p, _mm_set1_ps (0.5f));
            return QoFastMath::select (firstHalf, rising, falling);
        },
        [] (float p) { return p <= 0.5f ? 2.0f * p : 2.0f - 2.0f * p; });
}

void ModWaveformGenerator::generateUp (float* data, int numSamples, const Finish& finish) noexcept
{
    // With no finish the data already holds the ramp and is left untouched.
    if (! finish.invert && ! finish.squared && finish.add == 0.0f)
        return; // the ramp is the phase itself
    shapeInPlace (data, numSamples, finish, [] (__m128 p) { return p; }, [] (float p) { return p; });
}

void ModWaveformGenerator::generateUpCurve (float* data, int numSamples, const Finish& finish) noexcept
{
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p)
        {
            // Computes p / (p + e^(4.3 - 10 p)). p 0 gives 0 and p 0.43 gives 0.43 / 1.43, about
            // 0.30. p 1 gives about 0.997, so the curve never quite reaches 1. The scalar path
            // works in double.
            const __m128 e = QoFastMath::exp (_mm_sub_ps (_mm_set1_ps (4.3f), _mm_mul_ps (p, _mm_set1_ps (10.0f))));
            return _mm_mul_ps (p, QoFastMath::reciprocal (_mm_add_ps (p, e)));
        },
        [] (float p)
        {
            const double x = p;
            return static_cast<float> (x / (x + std::exp (4.3 - 10.0 * x)));
        });
}

void ModWaveformGenerator::generateUpDown (float* data, int numSamples, const Finish& finish) noexcept
{
    // The shape rises to 0.65 at p 0.35, falls as 1 - p to 0.35 at p 0.65, then rises again to 1
    // at p 1. The pieces meet at both joins, so there are no jumps.
    constexpr float slope = 1.85714f;
    constexpr float lateOffset = 0.85714f;
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p)
        {
            const __m128 rise = _mm_mul_ps (p, _mm_set1_ps (slope));
            const __m128 fall = _mm_sub_ps (_mm_set1_ps (1.0f), p);
            const __m128 lateRise = _mm_sub_ps (rise, _mm_set1_ps (lateOffset));
            const __m128 early = _mm_cmplt_ps (p, _mm_set1_ps (0.35f));
            const __m128 late = _mm_cmpge_ps (p, _mm_set1_ps (0.65f));
            // late is applied last and wins, so p exactly 0.65 takes the late rise, as the scalar
            // p < 0.65 test also does.
            return QoFastMath::select (late, lateRise, QoFastMath::select (early, rise, fall));
        },
        [] (float p)
        {
            if (p < 0.35f) return slope * p;
            if (p < 0.65f) return 1.0f - p;
            return slope * p - lateOffset;
        });
}

void ModWaveformGenerator::generateRect (float* data, int numSamples, const Finish& finish) noexcept
{
    // The mask keeps the bits of 1.0 where p is at least 0.5 and gives 0 everywhere else, NaN
    // included.
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p) { return _mm_and_ps (_mm_cmpge_ps (p, _mm_set1_ps (0.5f)), _mm_set1_ps (1.0f)); },
        [] (float p) { return p >= 0.5f ? 1.0f : 0.0f; });
}

void ModWaveformGenerator::generate2step (float* data, int numSamples, const Finish& finish) noexcept
{
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p) { return stepsOf (p, twoStepThresholds, twoStepLevels, 2); },
        [] (float p) { return stepOf (p, twoStepThresholds, twoStepLevels, 2); });
}

void ModWaveformGenerator::generate3step (float* data, int numSamples, const Finish& finish) noexcept
{
    shapeInPlace (data, numSamples, finish,
        [] (__m128 p) { return stepsOf (p, threeStepThresholds, threeStepLevels, 3); },
        [] (float p) { return stepOf (p, threeStepThresholds, threeStepLevels, 3); });
}
