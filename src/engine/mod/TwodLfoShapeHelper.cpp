#include "engine/mod/TwodLfoShapeHelper.h"

#include "dsp/QoFastMath.h"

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

struct Lanes
{
    __m128 x, y;
};

// Four points of a figure at once; the figure is valid.
Lanes figureLanes (int figure, __m128 theta, __m128 c) noexcept
{
    using QoFastMath::sinCos;
    const auto plus = sinCos (_mm_add_ps (theta, c));
    const auto minus = sinCos (_mm_sub_ps (theta, c));

    switch (figure)
    {
        case TwodLfoShapeHelper::lissajous:
            return { plus.sin, sinCos (_mm_add_ps (theta, theta)).sin };
        case TwodLfoShapeHelper::astroid:
            return { cube (plus.cos), cube (minus.sin) };
        case TwodLfoShapeHelper::hypocycloid:
        {
            const auto inner = sinCos (_mm_mul_ps (splat (hypoFactor), theta));
            return { blend (hypoA, plus.cos, hypoB, inner.cos), blend (hypoA, minus.sin, hypoB, inner.sin) };
        }
        case TwodLfoShapeHelper::limacon:
        {
            // The radius goes negative for half a turn, which draws the inner loop.
            const auto radius = _mm_add_ps (_mm_mul_ps (splat (0.7f), sinCos (theta).cos), splat (0.3f));
            return { _mm_mul_ps (plus.cos, radius), _mm_mul_ps (minus.sin, radius) };
        }
        case TwodLfoShapeHelper::circle:
            return { plus.cos, minus.sin };
        case TwodLfoShapeHelper::epicycloid:
        default:
        {
            const auto inner = sinCos (_mm_mul_ps (splat (4.0f), theta));
            return { blend (epiOuter, plus.cos, -epiInner, inner.cos), blend (epiOuter, minus.sin, -epiInner, inner.sin) };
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
    const auto lanes = figureLanes (figure, _mm_set1_ps (theta), _mm_set1_ps (c));
    return { _mm_cvtss_f32 (lanes.x), _mm_cvtss_f32 (lanes.y) };
}

void TwodLfoShapeHelper::processCtrlBlk (juce::dsp::AudioBlock<float>& ctrlBlock,
                                         juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& shape,
                                         int figure) const noexcept
{
    if (! isFigure (figure) || ctrlBlock.getNumChannels() == 0)
        return;

    const auto scale = controlScale (figure);
    const auto numChannels = ctrlBlock.getNumChannels();
    const auto numSamples = ctrlBlock.getNumSamples();

    if (! shape.isSmoothing())
    {
        ctrlBlock.fill (scale * shape.getTargetValue());
        return;
    }

    auto* first = ctrlBlock.getChannelPointer (0);
    for (size_t i = 0; i < numSamples; ++i)
        first[i] = scale * shape.getNextValue();
    for (size_t ch = 1; ch < numChannels; ++ch)
        juce::FloatVectorOperations::copy (ctrlBlock.getChannelPointer (ch), first, static_cast<int> (numSamples));
}

void TwodLfoShapeHelper::processShapeSig (int figure, float* xOut, float* yInOut, const float* phaseIn, int count) const noexcept
{
    if (count < 1 || ! isFigure (figure))
        return;

    const auto toAngle = _mm_set1_ps (twoPi);
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        const auto lanes = figureLanes (figure, _mm_mul_ps (toAngle, _mm_loadu_ps (phaseIn + i)), _mm_loadu_ps (yInOut + i));
        _mm_storeu_ps (xOut + i, lanes.x);
        _mm_storeu_ps (yInOut + i, lanes.y);
    }
    for (; i < count; ++i)
    {
        const auto point = figurePoint (figure, twoPi * phaseIn[i], yInOut[i]);
        xOut[i] = point.x;
        yInOut[i] = point.y;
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
