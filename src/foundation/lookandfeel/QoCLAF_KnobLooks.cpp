/*
 * Draws JUCE rotary sliders in several styles: a normal and a flat dial, macro and master dials, a
 * knob with its name and value inside, and a modulation-amount knob. Each style computes a
 * QoKnobGeometry, centre and radius, from the component's size, then paints in order a track arc,
 * an optional centre mark, modulation rings, a dial face, a rotated pointer, the name, a hover
 * frame and plus/minus labels. The track always spans the fixed angles trackStart to trackEnd,
 * while the pointer maps the slider position onto the startAngle and endAngle JUCE passes. Options
 * come from component properties read through QoLookProps with defaults and clamping, and arcPath
 * and strokePath are scratch paths that fillArc and fillPointer clear and refill on each call.
 */
#include "QoCLAF_KnobLooks.h"
#include "QoLookDrawing.h"

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
// Angles follow JUCE's arc convention, clockwise from twelve o'clock, so 1.25 pi is the lower left
// and 2.75 pi the lower right, a 270-degree sweep.
constexpr float trackStart = 1.25f * pi;
constexpr float trackEnd = 2.75f * pi;

// Keeps modulation arcs from running past either end of the drawn track.
float clampToTrack (float angle)
{
    return juce::jlimit (trackStart, trackEnd, angle);
}

juce::Colour textColour (const juce::Slider& s)
{
    return s.findColour (juce::Slider::textBoxTextColourId);
}

float fontSize (const juce::Slider& s, float fallback)
{
    // The "fontSize" property is clamped to 0 through 4, and fallback is used when it is missing.
    return QoLookProps::readNumber (s, QoPropKey::fontSize, fallback, 0.0f, 4.0f);
}

bool readCentre (const juce::Slider& s)
{
    // The property is clamped to -1 through 1, and any non-zero value, -1 included, marks the knob
    // as bipolar.
    return QoLookProps::readInt (s, QoPropKey::isCenter, 0, -1, 1) != 0;
}

// A dial face filled with a vertical gradient from `base` brightened to `base` darkened.
void fillGradientFace (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour base)
{
    // The gradient runs top to bottom across the face's diameter, from 10% brighter to 55% darker
    // than base.
    g.setGradientFill (juce::ColourGradient (base.brighter (0.1f), centre.x, centre.y - radius, base.darker (0.55f), centre.x,
                                             centre.y + radius, false));
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}

void fillDisc (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (centre.x - radius, centre.y - radius, 2.0f * radius, 2.0f * radius);
}
} // namespace

float QoCLAF_KnobBase::valueAngle (float sliderPos, float startAngle, float endAngle)
{
    // The position is clamped to 0 through 1 first; e.g. start 1.25 pi, end 2.75 pi and position
    // 0.5 give 2 pi, straight up.
    return startAngle + juce::jlimit (0.0f, 1.0f, sliderPos) * (endAngle - startAngle);
}

bool QoCLAF_KnobBase::isActive (const juce::Slider& s)
{
    // A slider named "----" draws as inactive even when enabled.
    return s.isEnabled() && s.getName() != "----";
}

bool QoCLAF_KnobBase::isHover (const juce::Slider& s)
{
    return s.isMouseOverOrDragging() && s.isEnabled();
}

void QoCLAF_KnobBase::fillArc (juce::Graphics& g, float cx, float cy, float r, float from, float to, float strokeWidth,
                               juce::Colour colour)
{
    // Both scratch paths are cleared first, since they keep the last call's contents; the arc is
    // turned into a stroke outline which is then filled.
    arcPath.clear();
    arcPath.addCentredArc (cx, cy, r, r, 0.0f, from, to, true);
    strokePath.clear();
    juce::PathStrokeType (strokeWidth).createStrokedPath (strokePath, arcPath);
    g.setColour (colour);
    g.fillPath (strokePath);
}

void QoCLAF_KnobBase::drawModRings (juce::Graphics& g, const juce::Slider& s, const QoKnobGeometry& k, float theta,
                                    const RingStyle& style)
{
    // Slots 1 and 2 each draw their own ring, at radius1 and radius2.
    for (int slot = 1; slot <= 2; ++slot)
    {
        // A depth of zero, the default, skips the slot; depths are clamped to -1 through 1.
        const auto depth = QoLookProps::readNumber (s, QoPropKey::modDepth (slot), 0.0f, -1.0f, 1.0f);
        if (depth == 0.0f)
            continue;

        const auto r = slot == 1 ? style.radius1 : style.radius2;
        const auto colour = QoLookProps::readColour (s, QoPropKey::modTrackColor (slot), juce::Colour (0xff202020));
        // Any polarity other than 1 draws one arc from the pointer angle over 1.6 pi times the
        // depth; e.g. theta 2 pi and depth 0.5 would reach 2.8 pi and is clamped to 2.75 pi. A
        // negative depth runs counterclockwise.
        if (QoLookProps::readInt (s, QoPropKey::modPolarity (slot), 0, -1, 2) != 1)
        {
            fillArc (g, k.cx, k.cy, r, theta, clampToTrack (theta + 1.6f * pi * depth), style.strokeWidth, colour);
        }
        else
        {
            // Polarity 1 draws two arcs spreading 0.8 pi times the depth either side of the
            // pointer, the backward one darkened and the forward one brightened.
            fillArc (g, k.cx, k.cy, r, theta, clampToTrack (theta - 0.8f * pi * depth), style.strokeWidth,
                     colour.darker (style.darken));
            fillArc (g, k.cx, k.cy, r, theta, clampToTrack (theta + 0.8f * pi * depth), style.strokeWidth,
                     colour.brighter (style.brighten));
        }
    }
}

void QoCLAF_KnobBase::drawNameText (juce::Graphics& g, const juce::Slider& s, float defaultFontSize)
{
    const auto H = s.getHeight();
    // The name band starts at 84% of the height and stops 1 px short of the bottom, e.g. from 84
    // to 99 for a height of 100.
    const auto y0 = juce::jmin (static_cast<int> (0.84f * static_cast<float> (H)), H);
    const juce::Rectangle<float> area (0.0f, static_cast<float> (y0), static_cast<float> (s.getWidth()),
                                       static_cast<float> (juce::jmax (H - y0 - 1, 0)));
    drawText (g, s.getName(), QoLookProps::readText (s, QoPropKey::fontFace, "Medium"), area,
              fontSize (s, defaultFontSize), textColour (s).withAlpha (0.8f), juce::Justification::centred);
}

void QoCLAF_KnobBase::drawCentreLabels (juce::Graphics& g, const juce::Slider& s, juce::Rectangle<float> band,
                                        const juce::String& fontFace, float factor, float lrFactor, bool allowLeftRight)
{
    // Only "Pan" and "Haas" get "L" and "R", and only when the caller allows it; every other name
    // gets "-" and "+".
    const bool leftRight = allowLeftRight && (s.getName() == "Pan" || s.getName() == "Haas");
    const auto colour = textColour (s).withAlpha (0.8f);
    const auto f = leftRight ? lrFactor : factor;
    drawText (g, leftRight ? "L" : "-", fontFace, band, f, colour, juce::Justification::left);
    drawText (g, leftRight ? "R" : "+", fontFace, band, f, colour, juce::Justification::right);
}

void QoCLAF_KnobBase::fillHoverFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    if (area.isEmpty())
        return;
    const auto& frame = pathHelper->framePath;
    g.setColour (colour);
    // false stretches the frame path to fill the whole area without keeping its proportions.
    g.fillPath (frame, frame.getTransformToScaleToFit (area, false));
}

void QoCLAF_KnobBase::fillCentreMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
{
    if (area.isEmpty())
        return;
    const auto& mark = pathHelper->centreMarkPath;
    g.setColour (colour);
    // Like the frame, the mark is stretched to the given area.
    g.fillPath (mark, mark.getTransformToScaleToFit (area, false));
}

void QoCLAF_KnobBase::fillPointer (juce::Graphics& g, const QoKnobGeometry& k, float theta, juce::Rectangle<float> shape,
                                   float corner, juce::Colour fill, juce::Colour outline, bool stroke)
{
    // arcPath is reused for the pointer shape, replacing any arc left by fillArc.
    arcPath.clear();
    if (corner > 0.0f)
        arcPath.addRoundedRectangle (shape, corner);
    else
        arcPath.addRectangle (shape);
    // The shape is given relative to the knob centre with negative y pointing up, so rotating by
    // theta turns it to the same angle as an arc drawn at theta.
    const auto t = juce::AffineTransform::rotation (theta).translated (k.cx, k.cy);
    g.setColour (fill);
    g.fillPath (arcPath, t);
    if (stroke)
    {
        g.setColour (outline);
        g.strokePath (arcPath, juce::PathStrokeType (1.0f), t);
    }
}

//==============================================================================
QoKnobGeometry QoCLAF_NormKnob::geometry (float W, float H)
{
    // The dial fits the shorter side, and a tall knob also gets 2% of its height as a top gap.
    const bool tall = H >= W;
    const auto side = tall ? W : H;
    const auto top = tall ? 0.02f * H : 0.0f;
    QoKnobGeometry k;
    // E.g. a 50 by 70 knob gives radius 24, centre x 25 and centre y 26.4.
    k.radius = 0.5f * juce::jmax (side - 2.0f, 0.0f);
    k.cx = 1.0f + 0.5f * juce::jmax (W - 2.0f, 0.0f);
    k.cy = top + 1.0f + k.radius;
    return k;
}

void QoCLAF_NormKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos, float startAngle,
                                        float endAngle, juce::Slider& s)
{
    drawNormalStyle (g, width, sliderPos, startAngle, endAngle, s, false);
}

void QoCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos, float startAngle,
                                        float endAngle, juce::Slider& s)
{
    drawNormalStyle (g, width, sliderPos, startAngle, endAngle, s, true);
}

void QoCLAF_NormKnob::drawNormalStyle (juce::Graphics& g, int width, float sliderPos, float startAngle, float endAngle,
                                       juce::Slider& s, bool flat)
{
    const auto background = s.findColour (juce::Slider::backgroundColourId);
    if (flat)
        g.fillAll (background);

    const auto W = static_cast<float> (s.getWidth());
    const auto H = static_cast<float> (s.getHeight());
    const auto k = geometry (W, H);
    // The radius is also kept in the member dialRadius.
    dialRadius = k.radius;
    const auto R = k.radius;
    // The track stroke is 5% of the width JUCE passes, at least 1 px.
    const auto stroke = juce::jmax (0.05f * static_cast<float> (width), 1.0f);
    const auto theta = valueAngle (sliderPos, startAngle, endAngle);
    const bool active = isActive (s);
    // The centre mark and labels need both an active knob and the "isCenter" property.
    const bool bipolar = active && readCentre (s);
    const auto text = textColour (s);

    arcPath.clear();
    // Two concentric tracks at 95% and 76% of the radius are stroked together; the mod rings below
    // use the same radii and stroke.
    arcPath.addCentredArc (k.cx, k.cy, 0.95f * R, 0.95f * R, 0.0f, trackStart, trackEnd, true);
    arcPath.addCentredArc (k.cx, k.cy, 0.76f * R, 0.76f * R, 0.0f, trackStart, trackEnd, true);
    strokePath.clear();
    juce::PathStrokeType (stroke).createStrokedPath (strokePath, arcPath);
    // The flat style draws its tracks in a slightly brightened background instead of the text-box
    // background.
    g.setColour (flat ? background.brighter (0.1f) : s.findColour (juce::Slider::textBoxBackgroundColourId));
    g.fillPath (strokePath);

    if (active)
        drawModRings (g, s, k, theta, { 0.95f * R, 0.76f * R, stroke, 0.35f, 0.15f });

    if (bipolar)
    {
        // The mark's size follows the width less 20% of the radius, and it sits at the very top,
        // centred on the knob.
        const auto t = 0.09f * juce::jmax (juce::jmax (W - 2.0f, 0.0f) - 0.2f * R, 0.0f);
        fillCentreMark (g, { k.cx - 0.65f * t, 0.0f, 1.3f * t, t }, text.withAlpha (0.8f));
    }

    const juce::Point<float> centre (k.cx, k.cy);
    // The pointer runs from 57% to 4% of the radius above the centre and is 23% wide.
    const auto pointer = juce::Rectangle<float> (-0.115f * R, -0.57f * R, 0.23f * R, 0.53f * R);
    if (flat)
    {
        fillDisc (g, centre, 0.57f * R, s.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (0.28f));
        // An inactive flat knob shows only the faint disc and returns before the name, hover frame
        // and labels.
        if (! active)
            return;
        const auto thumb = s.findColour (juce::Slider::thumbColourId);
        fillDisc (g, centre, 0.6f * 0.57f * R, thumb);
        fillPointer (g, k, theta, pointer, 0.0f, thumb, thumb, false);
    }
    else
    {
        // An inactive normal knob shows a darkened disc and likewise skips everything after it.
        if (! active)
        {
            fillDisc (g, centre, 0.62f * R, background.darker (0.4f));
            return;
        }
        // The face is layered: a disc from "thumbBgColor", a gradient face 86% of its size, then
        // the light pointer with a dark outline.
        fillDisc (g, centre, 0.62f * R, QoLookProps::readColour (s, QoPropKey::thumbBgColor, juce::Colour (0xff2d2d1f)));
        fillGradientFace (g, centre, 0.86f * 0.62f * R, s.findColour (juce::Slider::thumbColourId));
        fillPointer (g, k, theta, pointer, 2.0f, juce::Colour (0xffeaeae1), juce::Colour (0xff2d2d1f), true);
    }

    drawNameText (g, s, 0.99f);

    if (isHover (s))
        fillHoverFrame (g, { 1.0f, 1.0f, W - 2.0f, H - 2.0f }, text.withAlpha (0.9f));

    if (bipolar)
    {
        const auto x = std::floor (0.05f * W);
        const auto top = std::floor (0.73f * H);
        // Labels sit in a band from 73% to 90% of the height, inset 5% of the width, with a
        // smaller factor for "L" and "R" than for "-" and "+".
        drawCentreLabels (g, s, { x, top, W - 2.0f * x, std::floor (0.9f * H) - top }, "Bold", 1.5f, 1.1f, true);
    }
}

//==============================================================================
QoKnobGeometry QoCLAF_MacroKnob::geometry (float W, float H)
{
    // A strip of 5% of the height, at most 12 px, is reserved for heights of 20 or more, else 1 px
    // or the whole height if smaller; e.g. height 100 leaves 95 for the dial.
    const auto margin = H >= 20.0f ? juce::jmin (12.0f, 0.05f * H) : juce::jmin (1.0f, H);
    const auto A = H - margin;
    const bool tall = A >= W;
    const auto side = tall ? W : A;
    const auto top = tall ? 0.02f * H : 0.0f;
    QoKnobGeometry k;
    k.radius = 0.5f * juce::jmax (side - 2.0f, 0.0f);
    // The centre x is half the width truncated to a whole pixel, e.g. 25 for a width of 51.
    k.cx = static_cast<float> (static_cast<int> (W) / 2);
    k.cy = top + 1.0f + k.radius;
    return k;
}

void QoCLAF_MacroKnob::drawMacroStyle (juce::Graphics& g, float sliderPos, float startAngle, float endAngle,
                                       juce::Slider& s, const Style& style)
{
    if (style.fillBackground)
        g.fillAll (s.findColour (juce::Slider::backgroundColourId));

    const auto W = static_cast<float> (s.getWidth());
    const auto H = static_cast<float> (s.getHeight());
    const auto k = geometry (W, H);
    const auto R = k.radius;
    const auto theta = valueAngle (sliderPos, startAngle, endAngle);
    const bool active = isActive (s);
    // Unlike the normal style, the centre mark here does not need an active knob, though the
    // labels do, since inactive knobs return before them.
    const bool bipolar = readCentre (s);
    const auto text = textColour (s);

    // One 1 px track at the full radius, at half opacity when inactive.
    fillArc (g, k.cx, k.cy, R, trackStart, trackEnd, 1.0f,
             s.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (active ? 1.0f : 0.5f));

    if (bipolar)
    {
        const auto D = juce::jmax (juce::jmax (W - 2.0f, 0.0f) - 0.2f * R, 0.0f);
        const auto q = 0.15f * D;
        const auto y3 = std::floor (0.03f * H);
        // The mark's top is 3% of the height, floored, and its bottom 15% of D.
        fillCentreMark (g, { k.cx - 0.1f * D, juce::jmin (y3, q), 0.2f * D, juce::jmax (q - y3, 0.0f) }, text.withAlpha (0.8f));
    }

    if (active)
        drawModRings (g, s, k, theta, { 0.9f * R, 0.76f * R, juce::jmax (0.043f * W, 1.0f), 0.25f, 0.25f });

    const juce::Point<float> centre (k.cx, k.cy);
    // The dark disc is always drawn; inactive knobs stop right after it.
    fillDisc (g, centre, 0.62f * R, juce::Colour (0xff101010));
    if (! active)
        return;

    // Face colour, pointer height and outline colour come from the Style, while the pointer fill
    // is the slider's thumb colour.
    fillGradientFace (g, centre, 0.86f * 0.62f * R, juce::Colour (style.faceColour));
    fillPointer (g, k, theta, { -0.12f * R, -0.57f * R, 0.24f * R, style.pointerHeight * R }, 2.0f,
                 s.findColour (juce::Slider::thumbColourId), juce::Colour (style.pointerOutline), true);

    drawNameText (g, s, 0.99f);

    if (readCentre (s))
    {
        const auto x = std::floor (style.labelX * W);
        const auto top = std::floor (style.labelTop * H);
        drawCentreLabels (g, s, { x, top, W - 2.0f * x, std::floor (style.labelBottom * H) - top }, "Medium", 1.6f, 1.6f,
                          false);
    }

    if (isHover (s))
        fillHoverFrame (g, { 1.0f, 1.0f, W - 2.0f, H - 2.0f }, juce::Colour (0xffcccccc));
}

void QoCLAF_MacroKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos, float startAngle,
                                         float endAngle, juce::Slider& s)
{
    // Macro and master knobs share drawMacroStyle and differ only in the Style values given here.
    drawMacroStyle (g, sliderPos, startAngle, endAngle, s, { true, 0xff757575, 0xff2d2d1f, 0.53f, 0.05f, 0.82f, 0.98f });
}

void QoCLAF_MasterKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos, float startAngle,
                                          float endAngle, juce::Slider& s)
{
    drawMacroStyle (g, sliderPos, startAngle, endAngle, s, { false, 0xff4f4f4f, 0xff101010, 0.48f, 0.03f, 0.75f, 0.9f });
}

//==============================================================================
QoKnobGeometry QoCLAF_BpKnob::geometry (float W, float H)
{
    // The bottom tenth of the height, floored, is reserved; the dial fits the rest, e.g. 60 by 80
    // gives A of 72, radius 29 and centre (30, 31.44).
    const auto t = juce::jmin (std::floor (0.1f * H), H);
    const auto A = H - t;
    const bool tall = A >= W;
    const auto side = tall ? W : A;
    const auto top = tall ? 0.02f * A : 0.0f;
    QoKnobGeometry k;
    k.radius = 0.5f * juce::jmax (side - 2.0f, 0.0f);
    k.cx = static_cast<float> (static_cast<int> (W) / 2);
    k.cy = 1.0f + top + k.radius;
    return k;
}

juce::Rectangle<float> QoCLAF_BpKnob::nameArea (float W, float H)
{
    const auto k = geometry (W, H);
    // D is the width less 2 px and 20% of the radius; the name starts 0.35 D below the centre,
    // e.g. D of 52.2 and a top of 49 for a 60 by 80 knob.
    const auto D = juce::jmax (W - 2.0f - 0.2f * k.radius, 0.0f);
    const auto y0 = juce::jmin (std::floor (k.cy + 0.35f * D), H);
    return { 0.0f, y0, W, H - y0 };
}

juce::Rectangle<int> QoCLAF_BpKnob::valueArea (float W, float H)
{
    const auto k = geometry (W, H);
    const auto D = juce::jmax (W - 2.0f - 0.2f * k.radius, 0.0f);
    // The value box is a D-sized square around the centre, inset 18% of D at the sides (1 to 12
    // px) and 28% at top and bottom (1 to 18 px), then rounded; for D of 52.2 it is about 33 by
    // 23.
    const auto side = juce::jmin (juce::jmax (0.18f * D, 1.0f), 12.0f);
    const auto topBottom = juce::jmin (juce::jmax (0.28f * D, 1.0f), 18.0f);
    return juce::Rectangle<float> (k.cx - 0.5f * D + side, k.cy - 0.5f * D + topBottom, juce::jmax (D - 2.0f * side, 0.0f),
                                   juce::jmax (D - 2.0f * topBottom, 0.0f))
        .toNearestInt();
}

void QoCLAF_BpKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos, float startAngle,
                                      float endAngle, juce::Slider& s)
{
    const auto W = static_cast<float> (s.getWidth());
    const auto H = static_cast<float> (s.getHeight());
    const auto k = geometry (W, H);
    const auto R = k.radius;
    const bool active = isActive (s);
    const auto text = textColour (s);

    // The track is 1.5 px, and an inactive knob shows only this dimmed track.
    fillArc (g, k.cx, k.cy, R, trackStart, trackEnd, 1.5f,
             s.findColour (juce::Slider::rotarySliderOutlineColourId).withAlpha (active ? 1.0f : 0.5f));
    if (! active)
        return;

    const auto theta = valueAngle (sliderPos, startAngle, endAngle);
    drawModRings (g, s, k, theta, { 0.9f * R, 0.76f * R, juce::jmax (0.043f * static_cast<float> (width), 1.0f), 0.25f, 0.25f });
    // A short tick from 95% to 80% of the radius, with no outline, so the outline colour is
    // unused.
    fillPointer (g, k, theta, { -0.1f * R, -0.95f * R, 0.2f * R, 0.15f * R }, 2.0f, juce::Colour (0xffeaeae1), {}, false);

    if (isHover (s))
    {
        // The hover frame covers only the dial area above the reserved bottom strip.
        const auto A = H - juce::jmin (std::floor (0.1f * H), H);
        fillHoverFrame (g, { 1.0f, 1.0f, W - 2.0f, A - 2.0f }, juce::Colour (0xffcccccc));
    }

    drawText (g, s.getName(), "Medium", nameArea (W, H), fontSize (s, 0.7f), text, juce::Justification::centred);
    // The value text is the slider's own formatting of its current value.
    drawText (g, s.getTextFromValue (s.getValue()), "Medium", valueArea (W, H).toFloat(), 0.3f, text,
              juce::Justification::centred);
}

//==============================================================================
QoCLAF_ModKnob::QoCLAF_ModKnob() : modTargetIcon (icons->get (QoIcon::modTarget)) {}

juce::Path QoCLAF_ModKnob::amountSegment (juce::Point<float> centre, float side, float sliderPos, float startAngle,
                                          float endAngle, bool bipolar, bool negative)
{
    // The pie sits in a square 75.46% of side wide, centred on centre.
    const auto half = 0.3773f * side;
    const juce::Rectangle<float> square (centre.x - half, centre.y - half, 2.0f * half, 2.0f * half);
    // D is the angle of the position from the middle of the range, zero at 0.5; e.g. a 1.5 pi span
    // at 0.75 gives about 1.18 rad.
    const auto D = (endAngle - startAngle) * (sliderPos - 0.5f);

    float from = 0.0f, to = 0.0f;
    // Bipolar spreads 0.8 D evenly about straight up; unipolar starts 0.1 rad off the top on the
    // side D points to and sweeps to D.
    if (bipolar)
    {
        from = -0.8f * D;
        to = 0.8f * D;
    }
    else if (sliderPos > 0.5f)
    {
        from = 0.1f;
        to = D;
    }
    else if (sliderPos < 0.5f)
    {
        from = -0.1f;
        to = D;
    }

    juce::Path p;
    // Position exactly 0.5 gives equal angles and an empty path; 0.85 makes the segment a ring
    // whose inner edge lies at 85% of its radius.
    if (from != to)
        p.addPieSegment (square, from, to, 0.85f);
    p.closeSubPath();
    // A negative bipolar amount is flipped about the centre so the segment opens downwards.
    if (bipolar && negative)
        p.applyTransform (juce::AffineTransform::scale (1.0f, -1.0f, centre.x, centre.y));
    return p;
}

void QoCLAF_ModKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float startAngle, float endAngle, juce::Slider& s)
{
    // An indicator of 1 replaces the whole knob with a black disc and a lighter inner disc and
    // skips the hover frame.
    const auto indicator = QoLookProps::readInt (s, QoPropKey::indicator, 0, 0, 1);
    const auto source = QoLookProps::readText (s, QoPropKey::modSrc, "-");
    const bool bipolar = QoLookProps::readInt (s, QoPropKey::polIndex, 0, -1, 2) != 0;
    g.fillAll (s.findColour (juce::Slider::backgroundColourId));

    const auto W = static_cast<float> (s.getWidth());
    const auto H = static_cast<float> (s.getHeight());
    const auto side = juce::jmin (W, H);
    const auto left = 0.5f * (W - side);
    const auto top = 0.5f * (H - side);
    const auto d = juce::jmax (side - 1.0f, 0.0f);
    const juce::Rectangle<float> dial (left + 0.5f, top + 0.5f, d, d);
    const auto text = textColour (s);

    if (indicator >= 1)
    {
        g.setColour (juce::Colours::black);
        g.fillEllipse (dial);
        g.setColour (text.brighter (0.3f).withAlpha (0.8f));
        g.fillEllipse (left + 1.5f, top + 1.5f, juce::jmax (d - 2.0f, 0.0f), juce::jmax (d - 2.0f, 0.0f));
        return;
    }

    // A source other than the default "-" on an enabled knob shows the amount segment and the
    // source name; otherwise the target icon is drawn.
    if (source != "-" && s.isEnabled())
    {
        g.setColour (s.findColour (juce::Slider::textBoxBackgroundColourId).darker (0.1f));
        g.fillEllipse (dial);

        // The segment is centred on the bounds JUCE passes, while the dial uses the component's
        // own bounds.
        const juce::Point<float> centre (static_cast<float> (x) + 0.5f * static_cast<float> (width),
                                         static_cast<float> (y) + 0.5f * static_cast<float> (height));
        g.setColour (s.findColour (juce::Slider::trackColourId).brighter (0.05f).brighter (0.8f));
        g.fillPath (amountSegment (centre, side, juce::jlimit (0.0f, 1.0f, sliderPos), startAngle, endAngle, bipolar,
                                   s.getValue() < 0.0));

        const auto labelArea = s.getLocalBounds().reduced (static_cast<int> (0.12f * W)).toFloat();
        // One-character sources use a larger font factor, 0.95 against 0.65, inside an area inset
        // 12% of the width.
        drawText (g, source, "Numb", labelArea, fontSize (s, source.length() == 1 ? 0.95f : 0.65f), text,
                  juce::Justification::centred);
    }
    else
    {
        const auto outline = s.findColour (juce::Slider::rotarySliderOutlineColourId);
        const auto t = modTargetIcon.getTransformToScaleToFit (dial, true);
        // Enabled knobs fill the target icon; disabled ones only outline it in a darker shade.
        if (s.isEnabled())
        {
            g.setColour (outline);
            g.fillPath (modTargetIcon, t);
        }
        else
        {
            g.setColour (outline.darker (0.1f));
            g.strokePath (modTargetIcon, juce::PathStrokeType (1.0f), t);
        }
    }

    if (isHover (s))
    {
        const auto& frame = pathHelper->modFramePath;
        g.setColour (s.findColour (juce::Slider::textBoxOutlineColourId).darker (0.5f));
        // The hover frame is stroked in a darkened text-box outline colour and fitted to the dial.
        g.strokePath (frame, juce::PathStrokeType (1.5f), frame.getTransformToScaleToFit (dial, true));
    }
}
