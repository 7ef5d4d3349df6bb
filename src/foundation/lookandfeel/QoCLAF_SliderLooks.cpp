/*
 * Draws the step, range, horizontal and crossover slider looks. The step look builds seven
 * outlines in a 100 x 1000 unit space once, in its constructor. Each draw reads the step's
 * properties (gate, output, biFlag, numConnect, shape), picks an outline, and has strokeAndFill
 * scale it into the step's box. For bipolar steps below the centre, the outline is copied into the
 * member path flipped, turned upside down and hung from the centre line. The other looks keep no
 * state and draw from the slider's positions and colours.
 */
#include "QoCLAF_SliderLooks.h"

QoCLAF_MSlider::QoCLAF_MSlider()
{
    // Shape 0 is a plain rectangle. Shapes 1 to 3 are full height at the left edge and shapes 4 to
    // 6 at the right edge. Their sloped side is straight or bent toward the given control point.
    shapes[0].addRectangle (0, 0, 100, 1000);
    // Draws two straight edges and closes the third, from b back to start, with a line or a
    // quadratic curve.
    const auto triangleWithCurve = [] (juce::Path& p, juce::Point<float> start, juce::Point<float> a, juce::Point<float> b,
                                       const juce::Point<float>* control) {
        p.startNewSubPath (start);
        p.lineTo (a);
        p.lineTo (b);
        if (control != nullptr)
            p.quadraticTo (*control, start);
        else
            p.lineTo (start);
        p.closeSubPath();
    };
    const juce::Point<float> c2 (0, 800), c3 (100, 200), c5 (100, 800), c6 (0, 200);
    triangleWithCurve (shapes[1], { 100, 1000 }, { 0, 1000 }, { 0, 0 }, nullptr);
    triangleWithCurve (shapes[2], { 100, 1000 }, { 0, 1000 }, { 0, 0 }, &c2);
    triangleWithCurve (shapes[3], { 100, 1000 }, { 0, 1000 }, { 0, 0 }, &c3);
    triangleWithCurve (shapes[4], { 100, 0 }, { 100, 1000 }, { 0, 1000 }, nullptr);
    triangleWithCurve (shapes[5], { 100, 0 }, { 100, 1000 }, { 0, 1000 }, &c5);
    triangleWithCurve (shapes[6], { 100, 0 }, { 100, 1000 }, { 0, 1000 }, &c6);
}

// Example: w = 40 gives 20 with no connections and 10 with numConnect = 1.
float QoCLAF_MSlider::halfColumn (float w, float numConnect)
{
    return numConnect > 0.0f ? juce::jmin (w, w * 0.5f / (1.0f + numConnect)) : juce::jmin (w, 0.5f * w);
}

float QoCLAF_MSlider::drawnWidth (float w, float gate, float numConnect)
{
    // Gate 1 keeps the full width, and lower gates remove part of a half column. Example: w = 40
    // and numConnect = 0 give 20 at gate 0 and 30 at gate 0.5. The result is never negative.
    return juce::jmax ((gate - 1.0f) * halfColumn (w, numConnect) + w, 0.0f);
}

void QoCLAF_MSlider::strokeAndFill (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> box, float output,
                                    bool hangs)
{
    if (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f)
        return;
    // The transform does not keep proportions, so the outline stretches to fill the box.
    g.strokePath (shape, juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt),
                  shape.getTransformToScaleToFit (box, false));
    // An output of 0 or less leaves only the outline.
    if (output <= 0.0f)
        return;

    // The filled part is the lower "output" share of the shape, resting on its base line.
    const auto cut = juce::jmin ((1.0f - output) * box.getHeight(), box.getHeight());
    const auto filled = hangs ? box.withHeight (box.getHeight() - cut) : box.withTrimmedTop (cut);
    if (filled.getHeight() > 0.0f)
        g.fillPath (shape, shape.getTransformToScaleToFit (filled, false));
}

void QoCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int, int y, int width, int height, float sliderPos, float, float,
                                       juce::Slider::SliderStyle, juce::Slider& s)
{
    const auto gate = QoLookProps::readNumber (s, QoPropKey::gate, 1.0f, 0.0f, 1.0f);
    const auto output = QoLookProps::readNumber (s, QoPropKey::output, 1.0f, 0.0f, 1.0f);
    const bool bipolar = QoLookProps::readInt (s, QoPropKey::biFlag, 0, 0, 1) == 1;
    const auto numConnect = QoLookProps::readNumber (s, QoPropKey::numConnect, 0.0f, 0.0f, 15.0f);
    // The property is clamped when read and clamped again by clampShape, so the array index stays
    // in range.
    const auto shapeIndex = clampShape (QoLookProps::readInt (s, QoPropKey::shape, 0, 0, numShapes - 1));

    g.fillAll (QoLookProps::readColour (s, QoPropKey::bgColor, juce::Colours::black));

    // b is the distance from the thumb position down to the bottom of the slider area. It serves
    // as the box height, so the box reaches the bottom.
    const auto b = static_cast<float> (height) - sliderPos + static_cast<float> (y);
    const auto w = static_cast<float> (width);
    // A disabled step is drawn much darker.
    const auto fill = s.findColour (juce::Slider::thumbColourId).darker (s.isEnabled() ? 0.0f : 2.5f);

    const auto local = s.getLocalBounds().toFloat();
    g.setColour (juce::Colour (0xff1d1d1d));
    g.fillRect (local.getX() + 0.5f, local.getY() + 0.5f, juce::jmax (local.getWidth() - 1.0f, 0.0f),
                juce::jmax (local.getHeight() - 1.0f, 0.0f));
    g.setColour (fill.withAlpha (0.8f));

    const auto dw = drawnWidth (w, gate, numConnect);
    const auto& shape = shapes[static_cast<size_t> (shapeIndex)];

    if (! bipolar)
    {
        // A unipolar step stands from the thumb position down to the bottom, left-aligned and dw
        // wide.
        strokeAndFill (g, shape, { 0.0f, sliderPos, dw, b }, output, false);
        return;
    }

    const auto v = static_cast<float> (s.getValue());
    const auto m = local.getY() + 0.5f * local.getHeight();
    // The centre test compares the raw value with 0.5, which matches the centre line when the
    // range is 0 to 1.
    if (v > 0.5f)
    {
        const auto top = juce::jmin (sliderPos, m);
        strokeAndFill (g, shape, { 0.0f, top, dw, juce::jmax (m - sliderPos, 0.0f) }, output, false);
    }
    else if (v < 0.5f)
    {
        // verticalFlip(1000) maps y to 1000 - y, so the shape's base lands at the top. Example: v
        // = 0.25 with height 200 gives a box 50 px tall below the centre line.
        flipped = shape;
        flipped.applyTransform (juce::AffineTransform::verticalFlip (1000.0f));
        strokeAndFill (g, flipped, { 0.0f, m, dw, juce::jmax ((0.5f - v) * local.getHeight(), 0.0f) }, output, true);
    }
    else
    {
        // A value exactly at the centre draws only a 0.5 px line on the centre line.
        g.fillRect (local.getX(), m - 0.25f, dw, 0.5f);
    }
}

void QoCLAF_RangeSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float, float minSliderPos,
                                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& s)
{
    const auto background = s.findColour (juce::Slider::backgroundColourId);
    g.fillAll (background);
    // Below 4 px only the background is drawn.
    if (height < 4)
        return;

    const auto H = static_cast<float> (height);
    const auto r = static_cast<float> (getSliderThumbRadius (s));
    const auto d = 2.0f * r;
    // a and u are the left edges of the lower and upper grips, and span covers both grips.
    const auto a = minSliderPos - r;
    const auto u = maxSliderPos - r;
    const auto span = maxSliderPos - minSliderPos + d;

    if (span > 2.0f && s.isEnabled())
    {
        // The span is opaque while hovered or dragged and at 60 % alpha otherwise.
        g.setColour (s.findColour (juce::Slider::thumbColourId).withAlpha (s.isMouseOverOrDragging() ? 1.0f : 0.6f));
        g.fillRoundedRectangle (a, 0.0f, span, H, 2.0f);
        g.setColour (background);
        g.drawRoundedRectangle (a, 0.0f, span, H, 2.0f, 1.0f);
    }

    // Each grip gets a background-coloured hole inset a third of the height, plus a 1 px cut at
    // its inner edge. Example: H = 12 and r = 6 give a hole about 4 px square.
    const auto m = 0.33f * H;
    const auto e = juce::jmin (1.0f, d);
    g.setColour (background);
    g.fillRect (a + m, m, juce::jmax (d - 2.0f * m, 0.0f), juce::jmax (H - 2.0f * m, 0.0f));
    g.fillRect (u + m, m, juce::jmax (d - 2.0f * m, 0.0f), juce::jmax (H - 2.0f * m, 0.0f));
    g.fillRect (a + d - e, 0.0f, e, H);
    g.fillRect (u, 0.0f, e, H);
}

void QoCLAF_RangeSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float, float minSliderPos,
                                            float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& s)
{
    const auto H = static_cast<float> (height);
    const auto fx = static_cast<float> (x), fy = static_cast<float> (y);
    const auto t = juce::jmin (6.0f, 0.25f * H);
    // The thickness t is at most 6 and at most a quarter of the height. The track width is 0.075
    // H, capped at t, above 13.33 px (where 0.075 H reaches 1) and 1 px below that. Example: H =
    // 20 gives t = 5 and a track 1.5 px wide.
    const auto backWidth = H >= 13.333333f ? juce::jmin (t, 0.075f * H) : 1.0f;
    const juce::PathStrokeType roundStroke (backWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    juce::Path track;
    track.startNewSubPath (fx, fy + 0.5f * H);
    track.lineTo (fx + static_cast<float> (width), fy + 0.5f * H);
    g.setColour (s.findColour (juce::Slider::backgroundColourId));
    // The track is drawn even when disabled, and the value line and pointers are drawn only when
    // enabled.
    g.strokePath (track, roundStroke);
    if (! s.isEnabled())
        return;

    juce::Path value;
    value.startNewSubPath (minSliderPos, 0.5f * H);
    value.lineTo (maxSliderPos, 0.5f * H);
    g.setColour (s.findColour (juce::Slider::trackColourId));
    g.strokePath (value, juce::PathStrokeType (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const auto thumb = s.findColour (juce::Slider::thumbColourId);
    // The lower pointer sits above the centre line, clamped to the top, and the upper pointer sits
    // at or below it. Each is 2t in size.
    drawPointer (g, minSliderPos - juce::jmin (t, 0.4f * H), juce::jmax (0.0f, fy + 0.5f * H - 2.0f * t), 2.0f * t, thumb, 2);
    drawPointer (g, maxSliderPos - t, juce::jmin (fy + H - 2.0f * t, fy + 0.5f * H), 2.0f * t, thumb, 4);
}

float QoCLAF_HoriSlider::knobCentre (float sliderPos, float width)
{
    // Example: width 200 keeps the knob centre between 14 and 186.
    return juce::jlimit (0.07f * width, 0.93f * width, sliderPos);
}

void QoCLAF_HoriSlider::drawTrack (juce::Graphics& g, int x, int width, int height, juce::Slider& s)
{
    g.fillAll (s.findColour (juce::Slider::backgroundColourId));
    const auto H = static_cast<float> (height);
    juce::Path track;
    track.startNewSubPath (static_cast<float> (x), 0.5f * H);
    track.lineTo (static_cast<float> (x + width), 0.5f * H);
    g.setColour (s.findColour (juce::Slider::rotarySliderOutlineColourId));
    // The track line is 10 % of the height thick.
    g.strokePath (track, juce::PathStrokeType (0.1f * H, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void QoCLAF_HoriSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                          float, juce::Slider::SliderStyle, juce::Slider& s)
{
    drawTrack (g, x, width, height, s);
    if (! s.isEnabled())
        return;

    const auto H = static_cast<float> (height);
    const bool over = s.isMouseOverOrDragging();
    const auto p = knobCentre (sliderPos, static_cast<float> (s.getWidth()));
    // The knob diameter is 0.75 H, or 0.99 H when hovered. Example: H = 20 gives 15 or 19.8.
    const auto k = 0.3f * H * (over ? 3.3f : 2.5f);
    const juce::Rectangle<float> knob (p - 0.5f * k, static_cast<float> (y) + 0.5f * H - 0.5f * k, k, k);
    g.setColour (s.findColour (juce::Slider::thumbColourId).brighter (over ? 0.5f : 0.0f));
    g.fillEllipse (knob);
    g.setColour (juce::Colour (0x90292929));
    g.drawEllipse (knob, 1.0f);
}

void QoCLAF_HoriSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                           float, juce::Slider::SliderStyle, juce::Slider& s)
{
    drawTrack (g, x, width, height, s);
    if (! s.isEnabled())
        return;

    const auto H = static_cast<float> (height);
    const bool over = s.isMouseOverOrDragging();
    const auto p = knobCentre (sliderPos, static_cast<float> (s.getWidth()));
    const auto localH = static_cast<float> (s.getHeight());
    // The bar knob is the full component height when hovered and 60 % of it otherwise, truncated,
    // and 0.3 H wide.
    const auto kh = std::trunc (over ? localH : 0.6f * localH);
    const auto kw = 0.3f * H;
    g.setColour (s.findColour (juce::Slider::thumbColourId).brighter (over ? 0.5f : 0.0f));
    g.fillRect (p - 0.5f * kw, static_cast<float> (y) + 0.5f * H - 0.5f * kh, kw, kh);
}

void QoCLAF_XoverSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float minSliderPos,
                                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& s)
{
    // A disabled crossover draws nothing, not even a background.
    if (! s.isEnabled())
        return;

    const auto d = juce::jmax (0.03f * static_cast<float> (s.getWidth()), 0.0f);
    const auto L = static_cast<float> (s.getHeight());
    juce::Path pins;
    for (auto pos : { minSliderPos, maxSliderPos })
    {
        // Each pin is a bar over the upper half, 3 % of the width wide, with a triangle pointing
        // down to the bottom edge.
        pins.addRectangle (pos - 0.5f * d, 0.0f, d, 0.5f * L);
        pins.addTriangle (pos - 0.5f * d, 0.5f * L, pos + 0.5f * d, 0.5f * L, pos, L);
    }
    g.setColour (s.findColour (juce::Slider::thumbColourId));
    g.fillPath (pins);
}
