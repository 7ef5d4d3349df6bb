#include "engine/mod/TwodLfoShapeHelper.h"

#include "dsp/QoSimdPhasor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace
{
using Figure = TwodLfoShapeHelper::Figure;
constexpr float pi = juce::MathConstants<float>::pi;

juce::Point<float> signalAt (int figure, float phase, float shape)
{
    TwodLfoShapeHelper helper;
    float x = phase;
    float y = shape * TwodLfoShapeHelper::controlScale (figure);
    helper.processShapeSig (figure, &x, &y, &x, 1);
    return { x, y };
}
} // namespace

TEST (TwodLfoShapeHelper, figuresPassThroughTheirKnownPoints)
{
    struct Case
    {
        int figure;
        float phase, shape;
        float x, y;
    };
    const Case cases[] = {
        { Figure::circle, 0.0f, 0.0f, 1.0f, 0.0f },       // unit circle from (1, 0)
        { Figure::circle, 0.25f, 0.0f, 0.0f, 1.0f },      // ... running counter-clockwise
        { Figure::circle, 0.0f, 1.0f, -1.0f, 0.0f },      // shape 1 turns it over: (-cos, -sin)
        { Figure::circle, 0.25f, 1.0f, 0.0f, -1.0f },
        { Figure::lissajous, 0.25f, 0.0f, 1.0f, 0.0f },   // figure eight sin t, sin 2t
        { Figure::lissajous, 0.125f, 0.0f, std::sin (pi / 4), 1.0f },
        { Figure::lissajous, 0.125f, 0.7f, std::sin (pi / 4 + 0.7f * 3.14f), 1.0f }, // shape shifts X only
        { Figure::astroid, 0.0f, 0.0f, 1.0f, 0.0f },      // cusps on the axes
        { Figure::astroid, 0.25f, 0.0f, 0.0f, 1.0f },
        { Figure::astroid, 0.5f, 0.0f, -1.0f, 0.0f },
        { Figure::limacon, 0.0f, 0.25f, std::cos (0.5f * pi), -std::sin (0.5f * pi) }, // r = 1: (cos c, -sin c)
        { Figure::limacon, 0.5f, 0.0f, 0.4f, 0.0f },      // inner loop: r = -0.4 at theta = pi
        { Figure::epicycloid, 0.0f, 0.0f, 0.6f, 0.0f },   // a cusp
        { Figure::hypocycloid, 0.0f, 0.0f, 1.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("figure ") + juce::String (c.figure) + " phase " + juce::String (c.phase) + " shape " + juce::String (c.shape));
        const auto p = signalAt (c.figure, c.phase, c.shape);
        EXPECT_NEAR (p.x, c.x, 1.0e-4f);
        EXPECT_NEAR (p.y, c.y, 1.0e-4f);
    }
}

TEST (TwodLfoShapeHelper, lissajousYIgnoresTheShapeControl)
{
    for (float shape : { 0.0f, 0.3f, 1.0f })
    {
        const auto p = signalAt (Figure::lissajous, 0.1f, shape);
        EXPECT_NEAR (p.y, std::sin (2.0f * 2.0f * pi * 0.1f), 1.0e-5f);
    }
}

TEST (TwodLfoShapeHelper, everyFigureStaysInsideTheUnitSquare)
{
    TwodLfoShapeHelper helper;
    constexpr int n = 1000;
    for (int figure = 0; figure < Figure::numFigures; ++figure)
        for (float shape : { 0.0f, 0.37f, 0.5f, 1.0f })
        {
            std::vector<float> x (n), y (n, shape * TwodLfoShapeHelper::controlScale (figure));
            for (int i = 0; i < n; ++i)
                x[(size_t) i] = (float) i / n;
            helper.processShapeSig (figure, x.data(), y.data(), x.data(), n);
            for (int i = 0; i < n; ++i)
            {
                ASSERT_TRUE (std::isfinite (x[(size_t) i]) && std::isfinite (y[(size_t) i]));
                ASSERT_LE (std::abs (x[(size_t) i]), 1.0001f) << "figure " << figure;
                ASSERT_LE (std::abs (y[(size_t) i]), 1.0001f) << "figure " << figure;
            }
        }
}

TEST (TwodLfoShapeHelper, unknownFigureLeavesSignalsAndPathUntouched)
{
    TwodLfoShapeHelper helper;
    for (int figure : { -1, 6, 100 })
    {
        std::array<float, 4> x { 0.1f, 0.2f, 0.3f, 0.4f }, y { 5.0f, 6.0f, 7.0f, 8.0f };
        const auto x0 = x, y0 = y;
        helper.processShapeSig (figure, x.data(), y.data(), x.data(), 4);
        EXPECT_EQ (x, x0);
        EXPECT_EQ (y, y0);

        juce::HeapBlock<float> storage (8, true);
        float* channels[] = { storage.get(), storage.get() + 4 };
        juce::dsp::AudioBlock<float> ctrl (channels, 2, 4);
        ctrl.fill (3.0f);
        LinearGlide shape;
        shape.setCurrentAndTarget (0.5f);
        helper.processCtrlBlk (ctrl, shape, figure);
        EXPECT_EQ (ctrl.getSample (1, 3), 3.0f);

        juce::Path path;
        helper.createShapePath (path, figure, { 0, 0, 100, 50 }, 5, 0, 1);
        EXPECT_TRUE (path.isEmpty());
    }
}

TEST (TwodLfoShapeHelper, controlBlockCarriesScaledShapeAndItsGlide)
{
    TwodLfoShapeHelper helper;
    juce::HeapBlock<float> storage (16, true);
    float* channels[] = { storage.get(), storage.get() + 8 };
    juce::dsp::AudioBlock<float> ctrl (channels, 2, 8);

    LinearGlide shape;
    shape.setCurrentAndTarget (0.5f);
    helper.processCtrlBlk (ctrl, shape, Figure::limacon);
    EXPECT_FLOAT_EQ (ctrl.getSample (0, 0), 0.5f * 2.0f * pi);
    EXPECT_FLOAT_EQ (ctrl.getSample (1, 7), 0.5f * 2.0f * pi);

    // A glide advances one step per sample index, shared by both channels.
    shape.reset (8);
    shape.setCurrentAndTarget (0.0f);
    shape.setTarget (1.0f);
    helper.processCtrlBlk (ctrl, shape, Figure::circle);
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ (ctrl.getSample (0, i), pi * (float) (i + 1) / 8.0f);
        EXPECT_FLOAT_EQ (ctrl.getSample (1, i), ctrl.getSample (0, i));
    }
}

TEST (TwodLfoShapeHelper, pathStartsAtTheFigureOriginAndTracesTheSignal)
{
    TwodLfoShapeHelper helper;
    juce::Path path;
    helper.createShapePath (path, Figure::circle, { 40, 40, 100, 50 }, 5, 0, 1);

    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        points.emplace_back (it.x1, it.y1);

    ASSERT_EQ (points.size(), 101u);
    EXPECT_NEAR (points.front().x, 105.0f, 1.0e-3f); // bounds position ignored, margin added
    EXPECT_NEAR (points.front().y, 30.0f, 1.0e-3f);
    EXPECT_NEAR (points.back().x, points.front().x, 1.0e-2f); // closes on itself
    EXPECT_NEAR (points.back().y, points.front().y, 1.0e-2f);

    // Positive Y is drawn above the centre: a quarter turn lands at the top.
    EXPECT_NEAR (points[25].y, 5.0f, 1.0e-2f);

    // Every figure's drawing follows its signal at the same phase.
    for (int figure = 0; figure < Figure::numFigures; ++figure)
    {
        juce::Path figurePath;
        helper.createShapePath (figurePath, figure, { 0, 0, 200, 200 }, 0, 0.4f, 0.5f);
        int j = 0;
        for (juce::Path::Iterator it (figurePath); it.next(); ++j)
        {
            const auto s = signalAt (figure, (float) j * 0.01f, 0.4f);
            ASSERT_NEAR (it.x1, 100.0f * (1.0f + 0.5f * s.x), 0.05f) << "figure " << figure << " point " << j;
            ASSERT_NEAR (it.y1, 100.0f * (1.0f - 0.5f * s.y), 0.05f) << "figure " << figure << " point " << j;
        }
    }
}

TEST (TwodLfoShapeHelper, aRunGivesEveryLaneTheValueOfItsOwnPoint)
{
    // seven samples: one group of four lanes and a tail of three, each at its own phase and control
    TwodLfoShapeHelper helper;
    constexpr int n = 7;
    for (int figure = 0; figure < Figure::numFigures; ++figure)
    {
        std::array<float, n> x {}, y {};
        for (int i = 0; i < n; ++i)
        {
            x[(size_t) i] = 0.13f * (float) i + 0.05f;
            y[(size_t) i] = (0.1f + 0.12f * (float) i) * TwodLfoShapeHelper::controlScale (figure);
        }
        const auto phases = x, controls = y;
        helper.processShapeSig (figure, x.data(), y.data(), x.data(), n);
        for (size_t i = 0; i < n; ++i)
        {
            const auto point = TwodLfoShapeHelper::figurePoint (figure, 6.2831855f * phases[i], controls[i]);
            EXPECT_EQ (x[i], point.x) << "figure " << figure << " sample " << i;
            EXPECT_EQ (y[i], point.y) << "figure " << figure << " sample " << i;
        }
    }
}

namespace
{
// The figures in double from libm, with the engine's constants.
juce::Point<double> exactFigure (int figure, double t, double c)
{
    const auto hypocycloidInner = (double) -2.000003f * t;
    switch (figure)
    {
        case Figure::lissajous:   return { std::sin (t + c), std::sin (2.0 * t) };
        case Figure::astroid:     return { std::pow (std::cos (t + c), 3.0), std::pow (std::sin (t - c), 3.0) };
        case Figure::hypocycloid: return { (double) 0.6666669845581055f * std::cos (t + c) + (double) 0.33333298563957214f * std::cos (hypocycloidInner),
                                           (double) 0.6666669845581055f * std::sin (t - c) + (double) 0.33333298563957214f * std::sin (hypocycloidInner) };
        case Figure::limacon:     return { std::cos (t + c) * (0.7 * std::cos (t) + 0.3), std::sin (t - c) * (0.7 * std::cos (t) + 0.3) };
        case Figure::circle:      return { std::cos (t + c), std::sin (t - c) };
        default:                  return { 0.8 * std::cos (t + c) - 0.2 * std::cos (4.0 * t), 0.8 * std::sin (t - c) - 0.2 * std::sin (4.0 * t) };
    }
}
} // namespace

// The signal stays within a millionth of each figure's formula over a whole turn, while
// the control holds still (its sine and cosine are reused) and while it glides.
TEST (TwodLfoShapeHelper, figuresFollowTheirFormulasClosely)
{
    TwodLfoShapeHelper helper;
    constexpr int n = 67;
    constexpr float gain = 0.35f;
    for (int figure = 0; figure < Figure::numFigures; ++figure)
        for (const float shape : { 0.0f, 0.3f, 1.0f })
        {
            std::array<float, n> x {}, y {};
            for (int i = 0; i < n; ++i)
            {
                x[(size_t) i] = (float) i / (float) (n - 1);
                const auto glide = i < 24 ? 0.0f : 0.004f * (float) (i - 23); // holds, then glides
                y[(size_t) i] = (shape + glide) * TwodLfoShapeHelper::controlScale (figure);
            }
            const auto phases = x, controls = y;
            helper.processShapeSig (figure, x.data(), y.data(), x.data(), n, gain);
            for (size_t i = 0; i < n; ++i)
            {
                const auto expected = exactFigure (figure, (double) (6.2831855f * phases[i]), (double) controls[i]);
                ASSERT_NEAR (x[i], gain * expected.x, 1.0e-6) << "figure " << figure << " shape " << shape << " sample " << i;
                ASSERT_NEAR (y[i], gain * expected.y, 1.0e-6) << "figure " << figure << " shape " << shape << " sample " << i;
            }
        }
}

// Along a steady phase the angle follows a rotation between exact evaluations. Over the
// longest block, at the lowest and highest host rates and the slowest and fastest figure
// rates, it stays within float rounding (5e-6 at unit gain) of the figure on the phases the
// ramp writes in short blocks, with the Shape control at rest and while it glides, and over
// a tail of fewer than four samples.
TEST (TwodLfoShapeHelper, steadyPhaseStaysOnTheFigureOverTheLongestBlock)
{
    constexpr int n = 8190;
    TwodLfoShapeHelper helper;
    for (const double sampleRate : { 16000.0, 48000.0, 192000.0 })
        for (const float hz : { 0.01f, 1.3f, 20.0f })
            for (const bool gliding : { false, true })
                for (int figure = 0; figure < Figure::numFigures; ++figure)
                {
                    QoSimdPhasor phasor;
                    phasor.prepare ({ sampleRate, (juce::uint32) n, 1 });
                    phasor.setFrequency (hz);
                    phasor.phase = 0.8123;
                    phasor.advance (4096); // past the rate glide

                    const auto scale = TwodLfoShapeHelper::controlScale (figure);
                    std::vector<float> x (n), controls (n);
                    for (int i = 0; i < n; ++i)
                        controls[(size_t) i] = scale * (gliding ? std::min (0.95f, 0.05f + (float) i / 512.0f) : 0.4f); // a full-range glide, then at rest
                    TwodLfoShapeHelper::FourSampleTurn turn;
                    turn.setIncrement (phasor.getTargetIncrement());
                    auto yOut = controls;
                    helper.processSteadySig (figure, x.data(), yOut.data(), phasor.phase, turn,
                                             gliding ? yOut.data() : nullptr, controls[0], n, 0.5f);

                    // the ramp written in short blocks, so its float lanes keep to the exact phase
                    std::vector<float> refX (n), refY = controls;
                    for (int start = 0; start < n; start += 32)
                    {
                        float* channel = refX.data() + start;
                        juce::dsp::AudioBlock<float> ramp (&channel, 1, (size_t) std::min (32, n - start));
                        phasor.process (ramp, (int) ramp.getNumSamples());
                    }
                    helper.processShapeSig (figure, refX.data(), refY.data(), refX.data(), n, 0.5f);

                    for (size_t i = 0; i < (size_t) n; ++i)
                    {
                        const auto difference = std::max (std::abs (x[i] - refX[i]), std::abs (yOut[i] - refY[i]));
                        ASSERT_LT (difference, 2.5e-6f) << "rate " << sampleRate << " hz " << hz << " figure " << figure
                                                        << (gliding ? " gliding" : "") << " sample " << i;
                    }
                }
}
