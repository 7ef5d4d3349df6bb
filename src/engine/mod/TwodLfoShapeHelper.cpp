#include "engine/mod/TwodLfoShapeHelper.h"

#include "dsp/QoFastMath.h"

#include <limits>

namespace
{
constexpr float twoPi = 6.2831855f;

// Hypocycloid: a large circle of radius a with a counter-rotating small one of
// radius b; the factor is deliberately not exactly -2 so the curve keeps its
// slight drift.
constexpr float hypoA = 0.6666669845581055f;
constexpr float hypoB = 0.33333298563957214f;
constexpr float hypoFactor = -2.000003f;

constexpr float epiOuter = 0.8f;
constexpr float epiInner = 0.2f;

constexpr int pathPoints = 101;
constexpr float pathStep = 0.01f;

__m128 splat (float v) noexcept { return _mm_set1_ps (v); }
__m128 cube (__m128 v) noexcept { return _mm_mul_ps (_mm_mul_ps (v, v), v); }
// a * u + b * v
__m128 blend (float a, __m128 u, float b, __m128 v) noexcept
{
    return _mm_add_ps (_mm_mul_ps (splat (a), u), _mm_mul_ps (splat (b), v));
}

using QoFastMath::SinCos;

// sin 2t = 2 sin t cos t, cos 2t = cos^2 t - sin^2 t
SinCos doubled (const SinCos& t) noexcept
{
    const auto sinCosProduct = _mm_mul_ps (t.sin, t.cos);
    return { _mm_add_ps (sinCosProduct, sinCosProduct), _mm_sub_ps (_mm_mul_ps (t.cos, t.cos), _mm_mul_ps (t.sin, t.sin)) };
}

struct Lanes
{
    __m128 x, y;
};

// Four points of a figure at once from the sine and cosine of the angle theta and of the
// control c; the terms in theta + c and theta - c follow from the angle-sum identities,
// the multiples of theta from the double angle, so one or two sinCos serve a figure.
// The figure is valid.
Lanes figureLanes (int figure, __m128 theta, const SinCos& angle, const SinCos& control) noexcept
{
    // sin (theta + c), cos (theta + c) and sin (theta - c)
    const auto sinTimesCos = _mm_mul_ps (angle.sin, control.cos);
    const auto cosTimesSin = _mm_mul_ps (angle.cos, control.sin);
    const auto plusSin = _mm_add_ps (sinTimesCos, cosTimesSin);
    const auto plusCos = _mm_sub_ps (_mm_mul_ps (angle.cos, control.cos), _mm_mul_ps (angle.sin, control.sin));
    const auto minusSin = _mm_sub_ps (sinTimesCos, cosTimesSin);

    switch (figure)
    {
        case TwodLfoShapeHelper::lissajous:
            return { plusSin, doubled (angle).sin };
        case TwodLfoShapeHelper::astroid:
            return { cube (plusCos), cube (minusSin) };
        case TwodLfoShapeHelper::hypocycloid:
        {
            // The inner angle is -2 theta + e theta with e = factor + 2, a few millionths: the
            // double angle turned by e theta, whose cosine is 1 and sine e theta in float.
            const auto twice = doubled (angle);
            const auto drift = _mm_mul_ps (splat (hypoFactor + 2.0f), theta);
            const SinCos inner { _mm_sub_ps (_mm_mul_ps (twice.cos, drift), twice.sin),
                                 _mm_add_ps (twice.cos, _mm_mul_ps (twice.sin, drift)) };
            return { blend (hypoA, plusCos, hypoB, inner.cos), blend (hypoA, minusSin, hypoB, inner.sin) };
        }
        case TwodLfoShapeHelper::limacon:
        {
            // The radius goes negative for half a turn, which draws the inner loop.
            const auto radius = _mm_add_ps (_mm_mul_ps (splat (0.7f), angle.cos), splat (0.3f));
            return { _mm_mul_ps (plusCos, radius), _mm_mul_ps (minusSin, radius) };
        }
        case TwodLfoShapeHelper::circle:
            return { plusCos, minusSin };
        case TwodLfoShapeHelper::epicycloid:
        default:
        {
            const auto inner = doubled (doubled (angle));
            return { blend (epiOuter, plusCos, -epiInner, inner.cos), blend (epiOuter, minusSin, -epiInner, inner.sin) };
        }
    }
}
} // namespace

float TwodLfoShapeHelper::controlScale (int figure) noexcept
{
    switch (figure)
    {
        case lissajous:   return 3.14f;
        case astroid:     return juce::MathConstants<float>::pi;
        case hypocycloid: return juce::MathConstants<float>::pi;
        case limacon:     return juce::MathConstants<float>::twoPi;
        case circle:      return juce::MathConstants<float>::pi;
        case epicycloid:  return juce::MathConstants<float>::halfPi;
        default:          return 0.0f;
    }
}

juce::Point<float> TwodLfoShapeHelper::figurePoint (int figure, float theta, float c) noexcept
{
    if (! isFigure (figure))
        return {};
    // the same lane arithmetic as the signal, so the drawing traces it exactly
    const auto angle = _mm_set1_ps (theta);
    const auto lanes = figureLanes (figure, angle, QoFastMath::sinCos (angle), QoFastMath::sinCos (_mm_set1_ps (c)));
    return { _mm_cvtss_f32 (lanes.x), _mm_cvtss_f32 (lanes.y) };
}

void TwodLfoShapeHelper::processCtrlBlk (juce::dsp::AudioBlock<float>& ctrlBlock, LinearGlide& shape, int figure) const noexcept
{
    if (! isFigure (figure) || ctrlBlock.getNumChannels() == 0)
        return;

    const auto scale = controlScale (figure);
    const auto numChannels = ctrlBlock.getNumChannels();
    const auto numSamples = ctrlBlock.getNumSamples();

    if (! shape.isGliding())
    {
        ctrlBlock.fill (scale * shape.getTarget());
        return;
    }

    auto* first = ctrlBlock.getChannelPointer (0);
    shape.write (first, static_cast<int> (numSamples), scale);
    for (size_t ch = 1; ch < numChannels; ++ch)
        juce::FloatVectorOperations::copy (ctrlBlock.getChannelPointer (ch), first, static_cast<int> (numSamples));
}

void TwodLfoShapeHelper::processShapeSig (int figure, float* xOut, float* yInOut, const float* phaseIn, int count,
                                          float gain) const noexcept
{
    if (count < 1 || ! isFigure (figure))
        return;

    const auto toAngle = _mm_set1_ps (twoPi);
    const auto gains = _mm_set1_ps (gain);
    // the control holds still outside its glides: its sine and cosine carry over
    auto lastControl = _mm_set1_ps (std::numeric_limits<float>::quiet_NaN());
    SinCos control {};
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const auto c = _mm_loadu_ps (yInOut + i);
        if (_mm_movemask_ps (_mm_cmpeq_ps (c, lastControl)) != 0xf)
        {
            control = QoFastMath::sinCos (c);
            lastControl = c;
        }
        const auto theta = _mm_mul_ps (toAngle, _mm_loadu_ps (phaseIn + i));
        const auto lanes = figureLanes (figure, theta, QoFastMath::sinCos (theta), control);
        _mm_storeu_ps (xOut + i, _mm_mul_ps (lanes.x, gains));
        _mm_storeu_ps (yInOut + i, _mm_mul_ps (lanes.y, gains));
    }
    for (; i < count; ++i)
    {
        const auto point = figurePoint (figure, twoPi * phaseIn[i], yInOut[i]);
        xOut[i] = point.x * gain;
        yInOut[i] = point.y * gain;
    }
}

void TwodLfoShapeHelper::createShapePath (juce::Path& path, int figure, juce::Rectangle<float> bounds,
                                          float margin, float shape, float size) const
{
    if (! isFigure (figure))
        return;

    const auto halfWidth = bounds.getWidth() * 0.5f;
    const auto halfHeight = bounds.getHeight() * 0.5f;
    const auto control = shape * controlScale (figure);

    auto t = 0.0f;
    for (int j = 0; j < pathPoints; ++j)
    {
        const auto point = figurePoint (figure, twoPi * t, control);
        const juce::Point<float> screen { margin + halfWidth * (1.0f + point.x * size),
                                          margin + halfHeight * (1.0f - point.y * size) };
        if (j == 0)
            path.startNewSubPath (screen);
        else
            path.lineTo (screen);
        t += pathStep;
    }
}
