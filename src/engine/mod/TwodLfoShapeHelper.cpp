#include "engine/mod/TwodLfoShapeHelper.h"

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr double hypoMajor = 0.6666669845581055;
constexpr double hypoMinor = 0.33333298563957214;
constexpr float hypoFactor = -2.000003f;
} // namespace

float TwodLfoShapeHelper::controlScale (int figure) noexcept
{
    constexpr float scales[numFigures] { 3.14f, juce::MathConstants<float>::pi, juce::MathConstants<float>::pi,
                                         juce::MathConstants<float>::twoPi, juce::MathConstants<float>::pi,
                                         juce::MathConstants<float>::halfPi };
    return figure >= 0 && figure < numFigures ? scales[figure] : 0.0f;
}

void TwodLfoShapeHelper::figurePoint (int figure, float theta, float c, float& x, float& y) noexcept
{
    const double ahead = (double) (theta + c);
    const double behind = (double) (theta - c);
    switch (figure)
    {
        case lissajous:
            x = std::sin (theta + c);
            y = std::sin (2.0f * theta);
            break;
        case astroid:
        {
            const double cosine = std::cos (ahead), sine = std::sin (behind);
            x = (float) (cosine * cosine * cosine);
            y = (float) (sine * sine * sine);
            break;
        }
        case hypocycloid:
        {
            const double inner = (double) (hypoFactor * theta);
            x = (float) (hypoMajor * std::cos (ahead) + hypoMinor * std::cos (inner));
            y = (float) (hypoMajor * std::sin (behind) + hypoMinor * std::sin (inner));
            break;
        }
        case limacon:
        {
            const float radius = (float) (0.7 * std::cos ((double) theta) + 0.3);
            x = (float) (std::cos (ahead) * radius);
            y = (float) (std::sin (behind) * radius);
            break;
        }
        case circle:
            x = std::cos (theta + c);
            y = std::sin (theta - c);
            break;
        case epicycloid:
        {
            const double outer = (double) (4.0f * theta);
            x = (float) ((double) 0.8f * std::cos (ahead) - (double) 0.2f * std::cos (outer));
            y = (float) ((double) 0.8f * std::sin (behind) - (double) 0.2f * std::sin (outer));
            break;
        }
        default:
            break;
    }
}

void TwodLfoShapeHelper::processCtrlBlk (juce::dsp::AudioBlock<float>& ctrlBlock, QoLinearRamp& shape, int figure) const noexcept
{
    if (figure < 0 || figure >= numFigures)
        return;

    ctrlBlock.fill (controlScale (figure));
    shape.apply (ctrlBlock, 0, (int) ctrlBlock.getNumSamples());
}

void TwodLfoShapeHelper::processShapeSig (int figure, float* xOut, float* yInOut, const float* phaseIn, int count) const noexcept
{
    if (figure < 0 || figure >= numFigures)
        return;

    for (int i = 0; i < count; ++i)
    {
        const float theta = twoPi * phaseIn[i];
        const float c = yInOut[i];
        figurePoint (figure, theta, c, xOut[i], yInOut[i]);
    }
}

void TwodLfoShapeHelper::createShapePath (juce::Path& path, int figure, juce::Rectangle<float> bounds, float margin,
                                          float shape, float size) const
{
    if (figure < 0 || figure >= numFigures)
        return;

    const float c = shape * controlScale (figure);
    float t = 0.0f;
    for (int j = 0; j <= 100; ++j, t += 0.01f)
    {
        float x = 0.0f, y = 0.0f;
        figurePoint (figure, twoPi * t, c, x, y);
        const juce::Point<float> point { margin + bounds.getWidth() * 0.5f * (1.0f + x * size),
                                         margin + bounds.getHeight() * 0.5f * (1.0f - y * size) };
        if (j == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
}
