/*
 * Builds the LFO waveform icons as paths in a 100 x 100 box where y grows downward. The
 * constructor fills the map of value-driven slider shapes, then draws two fixed icon arrays once
 * through tables of member-function pointers. The getters return copies, or an empty path for an
 * index out of range. Draw functions clear their output first. Slider shapes append to the fresh
 * path they are given and are sized from the box's width and height at the origin. Only
 * drawRandomPath writes the thickness argument.
 */
#include "LfoWavePath.h"

namespace
{
// Y grows downward, so the base line at 93 units of the design box lies below the top line at 20.
constexpr float base = 0.93f; // base line of every wave, as a fraction of the height
constexpr float top = 0.2f;   // top line

// Rising S-curve from 0 to 1 with g(0.5) = 0.5 from both sides.
float sCurve (float t)
{
    // 2^1.5 makes both branches meet at 0.5, since k x 0.5^2.5 = 2^1.5 x 2^-2.5 = 0.5. For
    // example, g(0.25) = 2.828 x 0.03125 ≈ 0.088 and g(0.75) ≈ 0.912.
    constexpr float k = 2.828427f; // 2^1.5
    return t < 0.5f ? k * std::pow (t, 2.5f) : 1.0f - k * std::pow (1.0f - t, 2.5f);
}

// Maps each fraction into the box, so (0.5, 0.2) in the design box gives (50, 20). It appends
// without clearing, and an empty list adds nothing.
void polyline (juce::Path& out, juce::Rectangle<float>& box, std::initializer_list<juce::Point<float>> fractions)
{
    bool first = true;
    for (auto f : fractions)
    {
        const auto p = juce::Point<float> (box.getX() + f.x * box.getWidth(), box.getY() + f.y * box.getHeight());
        if (first)
            out.startNewSubPath (p);
        else
            out.lineTo (p);
        first = false;
    }
}

void flipVertically (juce::Path& p, float heightFactor)
{
    const auto bounds = p.getBounds();
    // verticalFlip (H) maps y to H - y, where H is the factor times the path's own height, not the
    // box's. The triangle spans y 20..93 (height 73), so factor 1.5 gives H = 109.5, sending 93 to
    // 16.5 and 20 to 89.5.
    p.applyTransform (juce::AffineTransform::verticalFlip (heightFactor * bounds.getHeight()));
}
} // namespace

LfoWavePath::LfoWavePath()
{
    // Keys are the indices accepted by getPathForWaveSlider; an index with no entry yields an
    // empty path.
    sliderShapeBuilders = { { 0, makeSinSlider },     { 1, makeSinRevSlider },  { 2, makeTriSlider },
                            { 3, makeTriRevSlider },  { 4, makeUpSlider },      { 5, makeDownSlider },
                            { 6, makeUpC3Slider },    { 7, makeDownC3Slider },  { 8, makeUpDownSlider },
                            { 9, makeDownUpSlider },  { 10, makeRectUpSlider }, { 11, makeRectDownSlider },
                            { 12, makeBiasSlider } };
    // Draws both fixed icon arrays now, so every later get call only copies a stored path.
    createWaveformPath();
}

void LfoWavePath::createWaveformPath()
{
    using Builder = void (LfoWavePath::*) (juce::Path&, juce::Rectangle<float>&, float&);
    // Entry i draws waveIcons[i], so this order is the index order seen by getWavePath.
    static constexpr std::array<Builder, numWaveIcons> waveBuilders {
        &LfoWavePath::drawSinPath,      &LfoWavePath::drawTriPath,    &LfoWavePath::drawUpPath,
        &LfoWavePath::drawUpCurve1Path, &LfoWavePath::drawUpDownLin,  &LfoWavePath::drawRectUpPath,
        &LfoWavePath::draw3StepsPath,   &LfoWavePath::draw4StepsPath,
    };
    // Entry i draws sliderWaveIcons[i], which is read by getSLfoWavePath.
    static constexpr std::array<Builder, numSliderWaveIcons> sliderWaveBuilders {
        &LfoWavePath::drawSinPath,        &LfoWavePath::drawSinRevPath,     &LfoWavePath::drawTriPath,
        &LfoWavePath::drawTriRevPath,     &LfoWavePath::drawUpPath,         &LfoWavePath::drawDownPath,
        &LfoWavePath::drawUpCurve1Path,   &LfoWavePath::drawDownCurve1Path, &LfoWavePath::drawUpDownLin,
        &LfoWavePath::drawDownUpLin,      &LfoWavePath::drawRectUpPath,     &LfoWavePath::drawRectDownPath,
        &LfoWavePath::drawBiasPath,
    };

    juce::Rectangle<float> designBox (0.0f, 0.0f, 100.0f, 100.0f);
    // Passed by reference, but no builder in these two tables writes it.
    float lineThickness = 1.0f;
    for (size_t i = 0; i < waveBuilders.size(); ++i)
        (this->*waveBuilders[i]) (waveIcons[i], designBox, lineThickness);
    for (size_t i = 0; i < sliderWaveBuilders.size(); ++i)
        (this->*sliderWaveBuilders[i]) (sliderWaveIcons[i], designBox, lineThickness);
}

juce::Path LfoWavePath::getWavePath (int index) const
{
    // isPositiveAndBelow rejects negative indices and those at or past the count.
    return juce::isPositiveAndBelow (index, numWaveIcons) ? waveIcons[static_cast<size_t> (index)] : juce::Path();
}

juce::Path LfoWavePath::getSLfoWavePath (int index) const
{
    return juce::isPositiveAndBelow (index, numSliderWaveIcons) ? sliderWaveIcons[static_cast<size_t> (index)]
                                                                 : juce::Path();
}

juce::Path LfoWavePath::getPathForWaveSlider (int index, float value, juce::Rectangle<float>& box) const
{
    juce::Path out;
    // For an unknown index, out stays empty.
    const auto it = sliderShapeBuilders.find (index);
    if (it != sliderShapeBuilders.end())
        it->second (out, value, box);
    return out;
}

void LfoWavePath::drawSinPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    // The arch extends 11 units past each side. In the design box, x steps by 1.22 from -11 to
    // 111, while y = 93 (1 - sin(i pi / 100)) rises to 0 at i = 50, x = 50, and returns to the
    // base line.
    const auto w = box.getWidth(), h = box.getHeight(), x0 = box.getX() - 11.0f;
    out.startNewSubPath (x0, box.getY() + base * h);
    for (int i = 1; i <= 100; ++i)
        out.lineTo (x0 + static_cast<float> (i) * (w + 22.0f) / 100.0f,
                    box.getY() + base * h * (1.0f - std::sin (static_cast<float> (i) * juce::MathConstants<float>::pi / 100.0f)));
}

void LfoWavePath::drawSinRevPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto w = box.getWidth(), h = box.getHeight(), x0 = box.getX() - 11.0f;
    // Starts at the box top, where sin(0) = 0, and dips to the base line at i = 50: the same arch
    // upside down.
    out.startNewSubPath (x0, box.getY());
    for (int i = 1; i <= 100; ++i)
        out.lineTo (x0 + static_cast<float> (i) * (w + 22.0f) / 100.0f,
                    box.getY() + base * h * std::sin (static_cast<float> (i) * juce::MathConstants<float>::pi / 100.0f));
}

void LfoWavePath::drawTriPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    // In the design box the points are (0, 93), (50, 20) and (100, 93).
    polyline (out, box, { { 0, base }, { 0.5f, top }, { 1, base } });
}

void LfoWavePath::drawTriRevPath (juce::Path& out, juce::Rectangle<float>& box, float& t)
{
    drawTriPath (out, box, t);
    // Flipping about 1.5 x the triangle's height lifts its ends to 16.5 and drops its tip to 89.5,
    // rather than mirroring it within 20..93.
    flipVertically (out, 1.5f);
}

void LfoWavePath::drawHypTriPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    out.startNewSubPath (x, y + base * h);
    // Control points at 0.88 h, near the base line, keep both flanks low until they climb sharply
    // to the peak.
    out.quadraticTo (x + 0.45f * w, y + 0.88f * h, x + 0.5f * w, y + top * h);
    out.quadraticTo (x + 0.55f * w, y + 0.88f * h, x + w, y + base * h);
}

void LfoWavePath::drawExpLogPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    out.startNewSubPath (x, y + base * h);
    for (int j = 0; j < 100; ++j)
    {
        const auto t = static_cast<float> (j) / 100.0f;
        // b is a tent: 0 at the ends and 1 at t = 0.5.
        const auto b = 1.0f - 2.0f * std::abs (t - 0.5f);
        // The rising half uses b^2.8 and the falling half sqrt(b). At j = 25, b = 0.5 gives 0.144
        // and y ≈ 79.6; at j = 75 it gives 0.707 and y ≈ 27.2.
        const auto shaped = j <= 50 ? std::pow (b, 2.8f) : std::sqrt (b);
        out.lineTo (x + w * t, y + base * h * (1.0f - shaped));
    }
    // The loop stops at t = 0.99, so this line ends the wave on the base line at the right edge.
    out.lineTo (x + w, y + base * h);
}

void LfoWavePath::drawUpPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    polyline (out, box, { { 0, base }, { 1, top } });
}

void LfoWavePath::drawDownPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    polyline (out, box, { { 0, top }, { 1, base } });
}

void LfoWavePath::drawUpCurve1Path (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), h = box.getHeight();
    out.startNewSubPath (x, y + base * h);
    // x advances one unit per step rather than a fraction of the width, so the curve spans 99
    // units in any box. The drop of 0.73 h equals base minus top; at i = 25, y ≈ 93 - 73 x 0.088 ≈
    // 86.5.
    for (int i = 1; i < 100; ++i)
        out.lineTo (x + static_cast<float> (i), y + base * h - 0.73f * h * sCurve (static_cast<float> (i) / 100.0f));
}

void LfoWavePath::drawDownCurve1Path (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), h = box.getHeight();
    out.startNewSubPath (x, y + top * h);
    // The falling mirror: it starts on the top line and drops by the same 73 units, again one unit
    // of x per step.
    for (int i = 1; i < 100; ++i)
        out.lineTo (x + static_cast<float> (i), y + top * h + 0.73f * h * sCurve (static_cast<float> (i) / 100.0f));
}

void LfoWavePath::drawUpCurve2Path (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    out.startNewSubPath (x, y + base * h);
    // The control point at 0.1 h lies above the end point, so the curve rises fast and levels off
    // near the top line.
    out.quadraticTo (x + 0.4f * w, y + 0.1f * h, x + w, y + top * h);
}

void LfoWavePath::drawDownCurve2Path (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    out.startNewSubPath (x, y + base * h);
    out.quadraticTo (x + 0.6f * w, y + 1.03f * h, x + w, y + top * h);
    // The control point at 1.03 h, below the box, keeps the start of the rising curve low.
    // Flipping about 1.31 x its own height then turns it into a falling curve.
    flipVertically (out, 1.31f);
}

void LfoWavePath::drawUpDownCurv (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    // Starts 10 units left of the box at its bottom and ends 10 units right at its top, passing
    // through the centre in an S.
    out.startNewSubPath (x - 10.0f, y + h);
    out.quadraticTo (x + 0.2f * w, y + 0.1f * h, x + 0.5f * w, y + 0.5f * h);
    out.quadraticTo (x + 0.8f * w, y + 0.9f * h, x + w + 10.0f, y);
}

void LfoWavePath::drawUpDownLin (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    // In the design box it rises from 93 to 37 over the first quarter, sinks to 76 by three
    // quarters, then rises to 20.
    polyline (out, box, { { 0, base }, { 0.25f, 0.37f }, { 0.75f, 0.76f }, { 1, top } });
}

void LfoWavePath::drawDownUpLin (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    // The same segments with the levels reversed: it falls to 76, rises to 37, then falls to the
    // base line.
    polyline (out, box, { { 0, top }, { 0.25f, 0.76f }, { 0.75f, 0.37f }, { 1, base } });
}

void LfoWavePath::drawRectUpPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    // Uses its own levels, 0.85 h and 0.25 h, with ends inset 10 units from each side and the rise
    // at the middle.
    out.startNewSubPath (x + 10.0f, y + 0.85f * h);
    out.lineTo (x + 0.5f * w, y + 0.85f * h);
    out.lineTo (x + 0.5f * w, y + 0.25f * h);
    out.lineTo (x + w - 10.0f, y + 0.25f * h);
}

void LfoWavePath::drawRectDownPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    // A full-width step from the top line down to the base line at the middle.
    polyline (out, box, { { 0, top }, { 0.5f, top }, { 0.5f, base }, { 1, base } });
}

namespace
{
// Treads of equal width at the given levels, joined by vertical risers.
void staircase (juce::Path& out, juce::Rectangle<float>& box, std::initializer_list<float> levels, float treadWidth)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    const auto n = static_cast<int> (levels.size());
    int i = 0;
    for (auto level : levels)
    {
        const auto left = x + static_cast<float> (i) * treadWidth * w;
        // The last tread runs to the box's right edge. Six treads of 0.165 total only 0.99, so the
        // last one spans 0.825..1.0.
        const auto right = i == n - 1 ? x + w : x + static_cast<float> (i + 1) * treadWidth * w;
        if (i == 0)
            out.startNewSubPath (left, y + level * h);
        else
            out.lineTo (left, y + level * h);
        out.lineTo (right, y + level * h);
        ++i;
    }
}
} // namespace

void LfoWavePath::draw3StepsPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    // 0.565 lies halfway between base and top, and each tread takes a third of the width.
    staircase (out, box, { base, 0.565f, top }, 1.0f / 3.0f);
}

void LfoWavePath::draw4StepsPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    // The levels are evenly spaced 0.73 / 3 ≈ 0.2433 apart, and each tread takes a quarter of the
    // width.
    staircase (out, box, { base, 0.6867f, 0.4433f, top }, 0.25f);
}

void LfoWavePath::drawRandomPath (juce::Path& out, juce::Rectangle<float>& box, float& lineThickness)
{
    staircase (out, box, { 0.5f, 0.4f, base, 0.71f, top, 0.5f }, 0.165f);
    // A tenth of the height, but at least 1, which gives 10 in the design box.
    lineThickness = juce::jmax (0.1f * box.getHeight(), 1.0f);
}

void LfoWavePath::drawBiasPath (juce::Path& out, juce::Rectangle<float>& box, float&)
{
    out.clear();
    const auto x = box.getX(), y = box.getY(), w = box.getWidth(), h = box.getHeight();
    // addLineSegment adds a filled shape one unit thick, spanning the middle 30 % of the width at
    // half height.
    out.addLineSegment ({ x + 0.35f * w, y + 0.5f * h, x + 0.65f * w, y + 0.5f * h }, 1.0f);
}

// Value-filled slider shapes: the value v sets the level L = (1 - v) h, measured from
// the box's top-left corner.
void LfoWavePath::makeSinSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight();
    out.startNewSubPath (0, h);
    // A quadratic's peak lies halfway between its end level and its control point, so a control at
    // (1 - 2v) h puts the peak at L. With v = 0.5 and h = 100, the control is at y 0 and the peak
    // at y 50.
    out.quadraticTo (0.5f * w, (1.0f - 2.0f * v) * h, w, h);
    out.closeSubPath();
}

void LfoWavePath::makeSinRevSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    // The lower edge of the fill lies at (1 + v) h, below the box. The control there pulls the
    // curve's middle to ((1 - v) + (1 + v)) h / 2 = h, so the dip touches the box bottom for any
    // v.
    out.startNewSubPath (-1, (1.0f + v) * h);
    out.lineTo (-1, level);
    out.quadraticTo (0.5f * w, (1.0f + v) * h, w + 1, level);
    out.lineTo (w + 1, (1.0f + v) * h);
    out.closeSubPath();
}

void LfoWavePath::makeTriSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight();
    // Apex at L in the middle, with the base along the box bottom.
    out.addTriangle (0, h, 0.5f * w, (1.0f - v) * h, w, h);
}

void LfoWavePath::makeTriRevSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    // The top is a V: L at both edges, one unit past each side, touching the bottom in the middle.
    out.startNewSubPath (-1, h);
    out.lineTo (-1, level);
    out.lineTo (0.5f * w, h);
    out.lineTo (w + 1, level);
    out.lineTo (w + 1, h);
    out.closeSubPath();
}

void LfoWavePath::makeUpSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight();
    // A ramp from the bottom-left corner to L, one unit past the right edge.
    out.addTriangle (0, h, w + 1, (1.0f - v) * h, w + 1, h);
}

void LfoWavePath::makeDownSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight();
    out.addTriangle (-1, h, -1, (1.0f - v) * h, w, h);
}

void LfoWavePath::makeUpC1Slider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    out.startNewSubPath (0, h);
    // A control point on the bottom line at 0.65 w keeps the curve low before it rises to L.
    out.quadraticTo (0.65f * w, h, w + 1, level);
    out.lineTo (w + 1, h);
    out.closeSubPath();
}

void LfoWavePath::makeUpC2Slider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    out.startNewSubPath (0, h);
    // A control point at level L makes the curve rise early and flatten into L.
    out.quadraticTo (0.5f * w, level, w + 1, level);
    out.lineTo (w + 1, h);
    out.closeSubPath();
}

void LfoWavePath::makeUpC3Slider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    out.startNewSubPath (0, h);
    // One control point on the bottom and one at L give an S-curve from the bottom up to L.
    out.cubicTo (0.6f * w, h, 0.4f * w, level, w + 1, level);
    out.lineTo (w + 1, h);
    out.closeSubPath();
}

void LfoWavePath::makeDownC1Slider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    // Horizontal mirror of makeUpC1Slider, reaching L one unit left of the box.
    out.startNewSubPath (w, h);
    out.quadraticTo (0.35f * w, h, -1, level);
    out.lineTo (-1, h);
    out.closeSubPath();
}

void LfoWavePath::makeDownC2Slider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    out.startNewSubPath (w, h);
    out.quadraticTo (0.5f * w, level, -1, level);
    out.lineTo (-1, h);
    out.closeSubPath();
}

void LfoWavePath::makeDownC3Slider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    out.startNewSubPath (w, h);
    out.cubicTo (0.4f * w, h, 0.6f * w, level, -1, level);
    out.lineTo (-1, h);
    out.closeSubPath();
}

void LfoWavePath::makeUpDownSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight();
    juce::Path p;
    p.startNewSubPath (0, h);
    // The top reaches 0.65 v at 0.35 w, falls to 0.35 v at 0.65 w, then reaches v at the right.
    // With v = 1 and h = 100, the levels are y 35, 65 and 0.
    p.lineTo (0.35f * w, (1.0f - 0.65f * v) * h);
    p.lineTo (0.65f * w, (1.0f - 0.35f * v) * h);
    p.lineTo (w + 1, (1.0f - v) * h);
    p.lineTo (w + 1, h);
    p.closeSubPath();
    // Corners are rounded with radius 2 before the shape is added to out.
    out.addPath (p.createPathWithRoundedCorners (2.0f));
}

void LfoWavePath::makeDownUpSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight();
    juce::Path p;
    p.startNewSubPath (w, h);
    // Horizontal mirror of the up-down shape, reaching v at the left edge.
    p.lineTo (0.65f * w, (1.0f - 0.65f * v) * h);
    p.lineTo (0.35f * w, (1.0f - 0.35f * v) * h);
    p.lineTo (-1, (1.0f - v) * h);
    p.lineTo (-1, h);
    p.closeSubPath();
    out.addPath (p.createPathWithRoundedCorners (2.0f));
}

void LfoWavePath::makeRectUpSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    // The bottom runs at h - 1, one unit above the box bottom, and the step to L is at the middle.
    out.startNewSubPath (-1, h - 1);
    out.lineTo (0.5f * w, h - 1);
    out.lineTo (0.5f * w, level);
    out.lineTo (w + 1, level);
    out.lineTo (w + 1, h - 1);
    out.closeSubPath();
}

void LfoWavePath::makeRectDownSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    // Filled up to L on the left half and only down to h - 1 on the right.
    out.startNewSubPath (-1, h - 1);
    out.lineTo (-1, level);
    out.lineTo (0.5f * w, level);
    out.lineTo (0.5f * w, h - 1);
    out.lineTo (w + 1, h - 1);
    out.closeSubPath();
}

void LfoWavePath::makeBiasSlider (juce::Path& out, const float& v, juce::Rectangle<float>& box)
{
    const auto w = box.getWidth(), h = box.getHeight(), level = (1.0f - v) * h;
    // A rectangle from L to the bottom, one unit past each side, so only its height shows v.
    out.startNewSubPath (-1, h);
    out.lineTo (-1, level);
    out.lineTo (w + 1, level);
    out.lineTo (w + 1, h);
    out.closeSubPath();
}
