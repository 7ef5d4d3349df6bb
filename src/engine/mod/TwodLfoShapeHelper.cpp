#include "engine/mod/TwodLfoShapeHelper.h"

#include <cmath>

namespace
{
constexpr float twoPi = 6.2831855f;

// Hypocycloid: a large circle of radius a with a counter-rotating small one of
// radius b; the factor is deliberately not exactly -2 so the curve keeps its
// slight drift.
constexpr double hypoA = 0.6666669845581055;
constexpr double hypoB = 0.33333298563957214;
constexpr float hypoFactor = -2.000003f;

constexpr double epiOuter = static_cast<double> (0.8f);
constexpr double epiInner = static_cast<double> (0.2f);

constexpr int pathPoints = 101;
constexpr float pathStep = 0.01f;

double cube (double v) noexcept { return v * v * v; }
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
    const auto plus = static_cast<double> (theta + c);
    const auto minus = static_cast<double> (theta - c);

    switch (figure)
    {
        case lissajous:
            return { std::sin (theta + c), std::sin (2.0f * theta) };
        case astroid:
            return { static_cast<float> (cube (std::cos (plus))), static_cast<float> (cube (std::sin (minus))) };
        case hypocycloid:
        {
            const auto inner = static_cast<double> (hypoFactor * theta);
            return { static_cast<float> (hypoA * std::cos (plus) + hypoB * std::cos (inner)),
                     static_cast<float> (hypoA * std::sin (minus) + hypoB * std::sin (inner)) };
        }
        case limacon:
        {
            // The radius goes negative for half a turn, which draws the inner loop.
            const auto radius = static_cast<double> (static_cast<float> (0.7 * std::cos (static_cast<double> (theta)) + 0.3));
            return { static_cast<float> (std::cos (plus) * radius), static_cast<float> (std::sin (minus) * radius) };
        }
        case circle:
            return { std::cos (theta + c), std::sin (theta - c) };
        case epicycloid:
        {
            const auto inner = static_cast<double> (4.0f * theta);
            return { static_cast<float> (epiOuter * std::cos (plus) - epiInner * std::cos (inner)),
                     static_cast<float> (epiOuter * std::sin (minus) - epiInner * std::sin (inner)) };
        }
        default:
            return {};
    }
}

void TwodLfoShapeHelper::processCtrlBlk (juce::dsp::AudioBlock<float>& ctrlBlock,
                                         juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& shape,
                                         int figure) const noexcept
{
    if (! isFigure (figure))
        return;

    const auto scale = controlScale (figure);
    const auto numChannels = ctrlBlock.getNumChannels();
    const auto numSamples = ctrlBlock.getNumSamples();

    if (! shape.isSmoothing())
    {
        ctrlBlock.fill (scale * shape.getTargetValue());
        return;
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto value = scale * shape.getNextValue();
        for (size_t ch = 0; ch < numChannels; ++ch)
            ctrlBlock.setSample (static_cast<int> (ch), static_cast<int> (i), value);
    }
}

void TwodLfoShapeHelper::processShapeSig (int figure, float* xOut, float* yInOut, const float* phaseIn, int count) const noexcept
{
    if (count < 1 || ! isFigure (figure))
        return;

    for (int i = 0; i < count; ++i)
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
