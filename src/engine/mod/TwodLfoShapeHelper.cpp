#include "engine/mod/TwodLfoShapeHelper.h"

#include "dsp/QoFastMath.h"

#include <cmath>
#include <limits>
#include <type_traits>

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

// Lane constants kept in read-only memory: the figure loops hold more values than there
// are registers, and a constant the compiler rebuilds inside a loop costs two instructions
// where a memory operand costs none. Known at compile time, so no call copies them first.
struct alignas (16) LaneConstant
{
    float lanes[4];
    operator __m128() const noexcept { return _mm_load_ps (lanes); }
};
constexpr LaneConstant lanesOf (float value) noexcept { return { { value, value, value, value } }; }

constexpr auto hypoALanes = lanesOf (hypoA);
constexpr auto hypoBLanes = lanesOf (hypoB);
constexpr auto hypoDriftLanes = lanesOf (hypoFactor + 2.0f);
constexpr auto epiOuterLanes = lanesOf (epiOuter);
constexpr auto epiInnerLanes = lanesOf (-epiInner);
constexpr auto limaconScale = lanesOf (0.7f);
constexpr auto limaconOffset = lanesOf (0.3f);
// Taylor coefficients of sin d (d^7, d^5, d^3) and cos d (d^6, d^4, d^2, 1)
constexpr auto sin7 = lanesOf (-1.0f / 5040.0f);
constexpr auto sin5 = lanesOf (1.0f / 120.0f);
constexpr auto sin3 = lanesOf (-1.0f / 6.0f);
constexpr auto cos6 = lanesOf (-1.0f / 720.0f);
constexpr auto cos4 = lanesOf (1.0f / 24.0f);
constexpr auto cos2 = lanesOf (-0.5f);
constexpr auto ones = lanesOf (1.0f);
__m128 cube (__m128 v) noexcept { return _mm_mul_ps (_mm_mul_ps (v, v), v); }
// a * u + b * v
__m128 blend (__m128 a, __m128 u, __m128 b, __m128 v) noexcept
{
    return _mm_add_ps (_mm_mul_ps (a, u), _mm_mul_ps (b, v));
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
template <int figure>
Lanes figureLanes (__m128 theta, const SinCos& angle, const SinCos& control) noexcept
{
    // sin (theta + c), cos (theta + c) and sin (theta - c)
    const auto sinTimesCos = _mm_mul_ps (angle.sin, control.cos);
    const auto cosTimesSin = _mm_mul_ps (angle.cos, control.sin);
    const auto plusSin = _mm_add_ps (sinTimesCos, cosTimesSin);
    const auto plusCos = _mm_sub_ps (_mm_mul_ps (angle.cos, control.cos), _mm_mul_ps (angle.sin, control.sin));
    const auto minusSin = _mm_sub_ps (sinTimesCos, cosTimesSin);

    if constexpr (figure == TwodLfoShapeHelper::lissajous)
    {
        juce::ignoreUnused (theta, plusCos, minusSin);
        return { plusSin, doubled (angle).sin };
    }
    else if constexpr (figure == TwodLfoShapeHelper::astroid)
    {
        juce::ignoreUnused (theta, plusSin);
        return { cube (plusCos), cube (minusSin) };
    }
    else if constexpr (figure == TwodLfoShapeHelper::hypocycloid)
    {
        juce::ignoreUnused (plusSin);
        // The inner angle is -2 theta + e theta with e = factor + 2, a few millionths: the
        // double angle turned by e theta, whose cosine is 1 and sine e theta in float.
        const auto twice = doubled (angle);
        const auto drift = _mm_mul_ps (hypoDriftLanes, theta);
        const SinCos inner { _mm_sub_ps (_mm_mul_ps (twice.cos, drift), twice.sin),
                             _mm_add_ps (twice.cos, _mm_mul_ps (twice.sin, drift)) };
        return { blend (hypoALanes, plusCos, hypoBLanes, inner.cos), blend (hypoALanes, minusSin, hypoBLanes, inner.sin) };
    }
    else if constexpr (figure == TwodLfoShapeHelper::limacon)
    {
        juce::ignoreUnused (theta, plusSin);
        // The radius goes negative for half a turn, which draws the inner loop.
        const auto radius = _mm_add_ps (_mm_mul_ps (limaconScale, angle.cos), limaconOffset);
        return { _mm_mul_ps (plusCos, radius), _mm_mul_ps (minusSin, radius) };
    }
    else if constexpr (figure == TwodLfoShapeHelper::circle)
    {
        juce::ignoreUnused (theta, plusSin);
        return { plusCos, minusSin };
    }
    else
    {
        static_assert (figure == TwodLfoShapeHelper::epicycloid);
        juce::ignoreUnused (theta, plusSin);
        const auto inner = doubled (doubled (angle));
        return { blend (epiOuterLanes, plusCos, epiInnerLanes, inner.cos), blend (epiOuterLanes, minusSin, epiInnerLanes, inner.sin) };
    }
}

// Calls run with the figure as a compile-time constant, so each figure gets its own loop.
// The figure is valid.
template <typename Run>
void withFigure (int figure, Run&& run) noexcept
{
    using Figure = TwodLfoShapeHelper::Figure;
    switch (figure)
    {
        case Figure::lissajous:   run (std::integral_constant<int, Figure::lissajous> {}); break;
        case Figure::astroid:     run (std::integral_constant<int, Figure::astroid> {}); break;
        case Figure::hypocycloid: run (std::integral_constant<int, Figure::hypocycloid> {}); break;
        case Figure::limacon:     run (std::integral_constant<int, Figure::limacon> {}); break;
        case Figure::circle:      run (std::integral_constant<int, Figure::circle> {}); break;
        case Figure::epicycloid:
        default:                  run (std::integral_constant<int, Figure::epicycloid> {}); break;
    }
}

// The rotation error grows by about 1e-7 a group; an exact evaluation every eight groups
// keeps it below 1e-6 however long the block.
constexpr int groupsPerSeed = 8;

// sin and cos of angle + turn
SinCos turned (const SinCos& angle, __m128 turnCos, __m128 turnSin) noexcept
{
    return { _mm_add_ps (_mm_mul_ps (angle.sin, turnCos), _mm_mul_ps (angle.cos, turnSin)),
             _mm_sub_ps (_mm_mul_ps (angle.cos, turnCos), _mm_mul_ps (angle.sin, turnSin)) };
}

// sin and cos of x from those of a base within 0.4 of it: the angle sum with Taylor series
// of the small difference d, whose first terms left out (d^9 / 9!, d^8 / 8!) stay below
// 2e-8 there. A gliding control moves by at most 2 pi / 512 a sample, so across eight
// groups from a base it stays that close.
SinCos sinCosNear (__m128 x, __m128 base, const SinCos& atBase) noexcept
{
    const auto d = _mm_sub_ps (x, base);
    const auto z = _mm_mul_ps (d, d);
    auto sinD = _mm_add_ps (_mm_mul_ps (sin7, z), sin5);
    sinD = _mm_add_ps (_mm_mul_ps (sinD, z), sin3);
    sinD = _mm_add_ps (_mm_mul_ps (_mm_mul_ps (sinD, z), d), d);
    auto cosD = _mm_add_ps (_mm_mul_ps (cos6, z), cos4);
    cosD = _mm_add_ps (_mm_mul_ps (cosD, z), cos2);
    cosD = _mm_add_ps (_mm_mul_ps (cosD, z), ones);
    return { _mm_add_ps (_mm_mul_ps (atBase.sin, cosD), _mm_mul_ps (atBase.cos, sinD)),
             _mm_sub_ps (_mm_mul_ps (atBase.cos, cosD), _mm_mul_ps (atBase.sin, sinD)) };
}

bool sameLanes (__m128 a, __m128 b) noexcept
{
    return _mm_movemask_ps (_mm_cmpeq_ps (a, b)) == 0xf;
}

double wrapped (double phase) noexcept
{
    // most phases are inside the first cycle already, where phase - 0 is phase to the bit
    return phase >= 0.0 && phase < 1.0 ? phase : phase - std::floor (phase);
}

// Where a run of up to groupsPerSeed groups along a steady ramp starts: its first group's
// four angles and a gliding control's base.
struct SteadySeed
{
    SinCos angle, atControlBase;
    __m128 controlBase;
    float firstPhase;
};

// One run of numGroups groups from its seed: the angle follows by rotation; the control is
// the seed's where controls is null, else read from controls a group at a time and followed
// from the seed's base (a gliding control moves on every group, so it is not compared).
template <int figure>
void steadyRun (const SteadySeed& seed, const TwodLfoShapeHelper::FourSampleTurn& turn, const float* controls,
                float* xOut, float* yOut, int numGroups, float gain) noexcept
{
    const auto toAngle = _mm_set1_ps (twoPi);
    const auto gains = _mm_set1_ps (gain);
    const auto turnCos = _mm_set1_ps (turn.cos);
    const auto turnSin = _mm_set1_ps (turn.sin);
    const auto inc = turn.increment;
    auto angle = seed.angle;
    auto control = seed.atControlBase;
    // the hypocycloid's slow drift wants each sample's wrapped angle: a ramp restarted at every seed
    auto phases = _mm_setzero_ps();
    [[maybe_unused]] const auto groupStep = _mm_set1_ps (4.0f * inc);
    if constexpr (figure == TwodLfoShapeHelper::hypocycloid)
        phases = QoFastMath::wrapAboveOne (_mm_add_ps (_mm_set1_ps (seed.firstPhase),
                                                       _mm_setr_ps (0.0f, inc, 2.0f * inc, 3.0f * inc)));
    for (int g = 0;;)
    {
        if (controls != nullptr)
            control = sinCosNear (_mm_loadu_ps (controls + 4 * g), seed.controlBase, seed.atControlBase);
        const auto lanes = figureLanes<figure> (_mm_mul_ps (toAngle, phases), angle, control);
        _mm_storeu_ps (xOut + 4 * g, _mm_mul_ps (lanes.x, gains));
        _mm_storeu_ps (yOut + 4 * g, _mm_mul_ps (lanes.y, gains));
        if (++g == numGroups)
            return;
        angle = turned (angle, turnCos, turnSin);
        if constexpr (figure == TwodLfoShapeHelper::hypocycloid)
            phases = QoFastMath::wrapAboveOne (_mm_add_ps (phases, groupStep));
    }
}
} // namespace

juce::Point<float> TwodLfoShapeHelper::figurePoint (int figure, float theta, float c) noexcept
{
    if (! isFigure (figure))
        return {};
    // the same lane arithmetic as the signal, so the drawing traces it exactly
    const auto angle = _mm_set1_ps (theta);
    const auto angleSinCos = QoFastMath::sinCos (angle);
    const auto control = QoFastMath::sinCos (_mm_set1_ps (c));
    juce::Point<float> point;
    withFigure (figure, [&] (auto shape) {
        const auto lanes = figureLanes<decltype (shape)::value> (angle, angleSinCos, control);
        point = { _mm_cvtss_f32 (lanes.x), _mm_cvtss_f32 (lanes.y) };
    });
    return point;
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

    withFigure (figure, [&] (auto shape) {
        const auto toAngle = _mm_set1_ps (twoPi);
        const auto gains = _mm_set1_ps (gain);
        // the control holds still outside its glides: its sine and cosine carry over
        auto lastControl = _mm_set1_ps (std::numeric_limits<float>::quiet_NaN());
        SinCos control {};
        int i = 0;
        for (; i + 4 <= count; i += 4)
        {
            const auto c = _mm_loadu_ps (yInOut + i);
            if (! sameLanes (c, lastControl))
            {
                control = QoFastMath::sinCos (c);
                lastControl = c;
            }
            const auto theta = _mm_mul_ps (toAngle, _mm_loadu_ps (phaseIn + i));
            const auto lanes = figureLanes<decltype (shape)::value> (theta, QoFastMath::sinCos (theta), control);
            _mm_storeu_ps (xOut + i, _mm_mul_ps (lanes.x, gains));
            _mm_storeu_ps (yInOut + i, _mm_mul_ps (lanes.y, gains));
        }
        for (; i < count; ++i)
        {
            const auto point = figurePoint (figure, twoPi * phaseIn[i], yInOut[i]);
            xOut[i] = point.x * gain;
            yInOut[i] = point.y * gain;
        }
    });
}

void TwodLfoShapeHelper::FourSampleTurn::turnBy (float newIncrement) noexcept
{
    increment = newIncrement;
    // in double, so the rotations themselves add no more than float rounding
    const auto perSample = juce::MathConstants<double>::twoPi * (double) newIncrement;
    cos = (float) std::cos (4.0 * perSample);
    sin = (float) std::sin (4.0 * perSample);
    for (size_t lane = 0; lane < 4; ++lane)
    {
        laneCos[lane] = (float) std::cos ((double) lane * perSample);
        laneSin[lane] = (float) std::sin ((double) lane * perSample);
    }
}

void TwodLfoShapeHelper::processSteadySig (int figure, float* xOut, float* yOut, double startPhase, const FourSampleTurn& turn,
                                           const float* controls, float c, int count, float gain) const noexcept
{
    if (count < 1 || ! isFigure (figure))
        return;

    const auto inc = turn.increment;
    const auto numGroups = count / 4;
    const auto laneCos = _mm_loadu_ps (turn.laneCos.data());
    const auto laneSin = _mm_loadu_ps (turn.laneSin.data());
    const auto atRest = _mm_set1_ps (c);
    for (int first = 0; first < numGroups; first += groupsPerSeed)
    {
        // One evaluation gives the sine and cosine of the run's first angle and of the
        // control's first lane, the base a gliding control's lanes follow from. Outside the
        // figures' loops, so a rack of several figures shares one copy of it.
        const auto cs = controls != nullptr ? _mm_loadu_ps (controls + 4 * first) : atRest;
        const auto firstPhase = (float) wrapped (startPhase + (double) (4 * first + 1) * (double) inc);
        const auto seeds = QoFastMath::sinCos (_mm_unpacklo_ps (_mm_set_ss (twoPi * firstPhase), cs));
        const SteadySeed seed { turned ({ _mm_shuffle_ps (seeds.sin, seeds.sin, 0), _mm_shuffle_ps (seeds.cos, seeds.cos, 0) },
                                        laneCos, laneSin),
                                { _mm_shuffle_ps (seeds.sin, seeds.sin, 0x55), _mm_shuffle_ps (seeds.cos, seeds.cos, 0x55) },
                                _mm_shuffle_ps (cs, cs, 0),
                                firstPhase };
        const int offset = 4 * first;
        const int runLength = juce::jmin (groupsPerSeed, numGroups - first);
        withFigure (figure, [&] (auto shape) {
            steadyRun<decltype (shape)::value> (seed, turn, controls != nullptr ? controls + offset : nullptr,
                                                xOut + offset, yOut + offset, runLength, gain);
        });
    }

    for (int i = 4 * numGroups; i < count; ++i)
    {
        const auto phase = (float) wrapped (startPhase + (double) (i + 1) * (double) inc);
        const auto point = figurePoint (figure, twoPi * phase, controls != nullptr ? controls[i] : c);
        xOut[i] = point.x * gain;
        yOut[i] = point.y * gain;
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
