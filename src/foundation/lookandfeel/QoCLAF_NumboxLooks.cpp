/*
 * Draws the number-box and bar-slider looks. drawNumbox paints the frame, either the fixed
 * background and outline or a text-box fill with an optional outline set by the "outline"
 * property. On an enabled slider it then draws the value text and a thin bar, which barFor lays
 * out from the value's share of the range, and finally a hover frame. Numbox and Numbox2 differ
 * only in the fixedOutline flag they pass. BarSlider draws a plain fill whose length comes from
 * the raw value.
 */
#include "QoCLAF_NumboxLooks.h"
#include "QoLookDrawing.h"

// Example with W = 100, H = 20: u = min(0.07 * 19, 8) = 1.33, top = 1.83, d = 2.66, barHeight =
// 16.34 and usable = 96.34. At p = 0.5 the unipolar body runs from x = 1.83 and is 48.17 wide. A
// bipolar bar starts at the centre and uses the same usable width, so p = 1 fills half of it.
QoCLAF_Numbox::Bar QoCLAF_Numbox::barFor (float p, bool bipolar, float W, float H)
{
    p = juce::jlimit (0.0f, 1.0f, p);

    // The inset grows with the height until it reaches one pixel, then up to 8.
    float top = 1.5f, d = 2.0f;
    if (H >= 15.285714f)
    {
        const auto u = juce::jmin (0.07f * (H - 1.0f), 8.0f);
        top = u + 0.5f;
        d = 2.0f * u;
    }
    // A box too small for the insets gives zero height, and drawNumbox then draws no bar.
    const auto barHeight = juce::jmax (H - 1.0f - d, 0.0f);
    const auto usable = juce::jmax (W - 1.0f - d, 0.0f);

    if (! bipolar)
    {
        const auto w = p * usable;
        // The end mark is the body's last pixel, or the whole body when it is narrower than one
        // pixel.
        return { { top, top, w, barHeight }, { top + w - juce::jmin (1.0f, w), top, juce::jmin (1.0f, w), barHeight } };
    }
    if (p > 0.5f)
    {
        const auto w = (p - 0.5f) * usable;
        return { { 0.5f * W, top, w, barHeight }, { 0.5f * W + w - juce::jmin (1.0f, w), top, juce::jmin (1.0f, w), barHeight } };
    }
    if (p < 0.5f)
    {
        const auto w = (0.5f - p) * usable;
        // Below the centre the body ends at the centre line, so the end mark sits at its left,
        // outer end.
        return { { 0.5f * W - w, top, w, barHeight }, { 0.5f * W - w, top, juce::jmin (1.0f, w), barHeight } };
    }
    // A value exactly at the centre gives empty rectangles and no bar.
    return {};
}

void QoCLAF_Numbox::drawNumbox (juce::Graphics& g, juce::Slider& slider, bool fixedOutline)
{
    const auto W = static_cast<float> (slider.getWidth());
    const auto H = static_cast<float> (slider.getHeight());
    const juce::Rectangle<float> box (0.5f, 0.5f, W - 1.0f, H - 1.0f);

    if (fixedOutline)
    {
        g.fillAll (slider.findColour (juce::Slider::backgroundColourId));
        g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
        QoLookDrawing::strokeFrame (g, box, 1.0f);
    }
    else
    {
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
        g.fillRect (box);
        // The "outline" property is clamped to 0 .. 2 and defaults to 0. Only the value 1 adds the
        // outline.
        if (QoLookProps::readInt (slider, QoPropKey::outline, 0, 0, 2) == 1)
        {
            g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId));
            QoLookDrawing::strokeFrame (g, box, 1.0f);
        }
    }

    // A disabled box keeps its frame but shows no text, no bar and no hover frame.
    if (! slider.isEnabled())
        return;

    drawText (g, slider.getTextFromValue (slider.getValue()), "Medium",
              { 1.0f, 1.0f, juce::jmax (W - 2.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f) },
              QoLookProps::readNumber (slider, QoPropKey::fontSize, 0.75f, 0.0f, 4.0f),
              slider.findColour (juce::Slider::textBoxTextColourId), juce::Justification::centred);

    const auto range = slider.getRange();
    // An empty range counts as p = 0, which avoids a division by zero.
    const auto p = range.getLength() > 0.0 ? static_cast<float> ((slider.getValue() - range.getStart()) / range.getLength()) : 0.0f;
    const bool bipolar = QoLookProps::readNumber (slider, QoPropKey::biFlag, 0.0f, -1.0f, 1.0f) > 0.0f;
    const auto bar = barFor (p, bipolar, W, H);

    const auto barColour = slider.findColour (juce::Slider::thumbColourId);
    // Skips the case where barFor returned an empty body.
    if (bar.body.getHeight() > 0.0f)
    {
        g.setColour (barColour);
        g.fillRect (bar.body);
        g.setColour (barColour.withAlpha (0.3f));
        g.drawRect (bar.endMark, 1.0f);
    }

    if (slider.isMouseOverOrDragging())
    {
        // The hover frame is 1.5 px wide over a fixed outline and 1 px otherwise.
        g.setColour (juce::Colour (0xffa0a0a0));
        QoLookDrawing::strokeFrame (g, box, fixedOutline ? 1.5f : 1.0f);
    }
}

// The rotary geometry arguments are ignored, and the whole slider bounds are used.
void QoCLAF_Numbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    drawNumbox (g, slider, false);
}

void QoCLAF_Numbox2::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    drawNumbox (g, slider, true);
}

void QoCLAF_BarSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    const auto W = static_cast<float> (slider.getWidth());
    const auto H = static_cast<float> (slider.getHeight());
    const auto r = QoLookDrawing::insetRect (slider.getLocalBounds());
    const auto c = slider.findColour (juce::Slider::textBoxBackgroundColourId);

    // A disabled slider shows only its inset area at 40 % alpha, with no value bar.
    if (! slider.isEnabled())
    {
        g.setColour (c.withAlpha (0.4f));
        g.fillRect (r);
        return;
    }

    g.setColour (c.withAlpha (1.0f));
    g.fillRect (r);
    // Kept inside the slider: a value past the range would otherwise draw beyond the widget.
    const auto value = juce::jlimit (0.0f, 1.2f, static_cast<float> (slider.getValue()));
    g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (slider.isMouseOverOrDragging() ? 0.2f : 0.0f));
    // Uses the raw value, not its share of the range. Example W = 101: value 0.5 gives 50 px, and
    // value 1.2 gives 120 px, capped at 100.5.
    g.fillRect (0.5f, 0.5f, juce::jmin (juce::jmax ((W - 1.0f) * value, 0.0f), W - 0.5f), H - 1.0f);
    g.setColour (c);
    // The frame is stroked in the text-box background colour, 0.7 px wide.
    QoLookDrawing::strokeFrame (g, r, 0.7f);
}
