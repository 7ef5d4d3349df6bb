/*
 * Paints the text-style option buttons and the small switches of this look; each method builds a
 * QoButtonColours from the button and reads sizes from the button's properties through
 * QoLookProps. The add-menu and macro buttons share one plate: plateFor gives its geometry and
 * drawPlate paints it, so text and background line up. The Pre/Post, +/- and A/B switches come
 * from a background-only base and paint their text inside drawButtonBackground.
 */
#include "QoCLAF_TextButtons.h"

void QoCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    QoButtonLook::drawRoundedOptionBackground (g, b, hover, true);
}

void QoCLAF_FiltTypeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    QoButtonLook::drawRoundedOptionBackground (g, b, hover, false);
}

void QoCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const QoButtonColours c (b);
    // The inset is 8% of the height on every side, truncated to whole pixels: a 25-pixel button
    // loses 2 on each side, leaving a 21-pixel-high area whose height then scales the font.
    const auto area = b.getLocalBounds().reduced (static_cast<int> (0.08f * static_cast<float> (b.getHeight())));
    g.setColour (b.getToggleState() || b.isDown() ? c.onText : c.offText);
    g.setFont (makeFont ("Medium", QoLookProps::readNumber (b, QoPropKey::fontSize, 0.65f, 0.0f, 4.0f)
                                       * static_cast<float> (area.getHeight())));
    g.drawFittedText (b.getButtonText(), area, juce::Justification::centred, 1, 0.3f);
}

juce::Rectangle<float> QoCLAF_ModSelButton::plateFor (juce::Rectangle<int> bounds)
{
    const auto w = static_cast<float> (bounds.getWidth());
    const auto h = static_cast<float> (bounds.getHeight());
    // Margins scale with the height only, 6% of h left and right and 10% top and bottom: a 100 x
    // 20 button at the origin gets a plate at (1.2, 2) of 97.6 x 16. The jmax stops the width
    // going negative on a button narrower than 12% of its height.
    return { static_cast<float> (bounds.getX()) + 0.06f * h, static_cast<float> (bounds.getY()) + 0.1f * h,
             juce::jmax (w - 0.12f * h, 0.0f), juce::jmax (h - 0.2f * h, 0.0f) };
}

namespace
{
void drawPlate (juce::Graphics& g, juce::Button& b, float corner, bool hover, float hoverWidth, juce::Colour hoverColour)
{
    const QoButtonColours c (b);
    // The whole button is flooded with the bgColor property first, black if unset, so the margins
    // around the plate show that colour.
    g.fillAll (QoLookProps::readColour (b, QoPropKey::bgColor, juce::Colours::black));

    // A disabled button always shows the off fill, even while toggled.
    const bool active = (b.getToggleState() || b.isDown()) && b.isEnabled();
    const auto plate = QoCLAF_ModSelButton::plateFor (b.getLocalBounds());
    const auto fill = active ? c.onFill : c.offFill;
    g.setColour (fill);
    g.fillRoundedRectangle (plate, corner);
    g.setColour (fill.darker (0.5f));
    g.drawRoundedRectangle (plate, corner, 0.5f);
    if (b.isEnabled() && hover)
    {
        g.setColour (hoverColour);
        g.drawRoundedRectangle (plate, corner, hoverWidth);
    }
}
} // namespace

void QoCLAF_ModSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    drawPlate (g, b, 2.0f, hover, 2.0f, QoButtonColours (b).onFill);
}

void QoCLAF_ModSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const QoButtonColours c (b);
    drawText (g, b.getButtonText(), QoLookProps::readText (b, QoPropKey::fontFace, "Bold"), b.getLocalBounds().toFloat(),
              QoLookProps::readNumber (b, QoPropKey::fontSize, 0.7f, 0.0f, 4.0f),
              b.getToggleState() || b.isDown() ? c.onText : c.offText, juce::Justification::centred);
}

void QoCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    drawPlate (g, b, 4.0f, hover, 1.0f, juce::Colour (0xffd0d0d0));
}

void QoCLAF_MacroButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const QoButtonColours c (b);
    const bool on = b.getToggleState() || b.isDown();
    const auto colour = on ? c.onText : c.offText;
    auto inner = QoCLAF_ModSelButton::plateFor (b.getLocalBounds());
    // The jmin never trims, so upper is the top half of the plate and inner keeps the lower half:
    // a 40-pixel button has a 32-pixel plate, split into two 16-pixel rows.
    const auto upper = inner.removeFromTop (juce::jmin (0.5f * inner.getHeight(), inner.getHeight()));
    drawText (g, on ? "ON" : "OFF", "Medium", upper, 0.7f, colour, juce::Justification::centred);
    drawText (g, b.getButtonText(), "Bold", inner, 0.7f, colour, juce::Justification::centred);
}

juce::Rectangle<float> QoCLAF_PrePostButton::knobFor (juce::Rectangle<float> r, bool post)
{
    const auto rh = r.getHeight(), rw = r.getWidth();
    // The margin is 15% of the height capped at 8, with a floor of 1 below 6.6666665, the height
    // where 0.15 x h equals 1, so both branches meet there. A 20-pixel r gives m = 3 and a knob
    // height of 14.
    const auto m = rh >= 6.6666665f ? juce::jmin (0.15f * rh, 8.0f) : 1.0f;
    const auto kh = juce::jmax (rh - 2.0f * m, 0.0f);
    const auto half = 0.5f * rw;
    if (post)
    {
        // Post knob: e is the right half's width less both margins, and the knob sits at its right
        // end. With r 60 x 20 at x 0, e = 24, the knob is 15.4 wide, from 41.6 to 57.
        const auto e = juce::jmax (rw - half - 2.0f * m, 0.0f);
        const auto kw = juce::jmin (1.1f * kh, e);
        return { r.getX() + half + m + e - kw, r.getY() + m, kw, kh };
    }
    const auto cSpace = juce::jmax (half - 2.0f * m, 0.0f);
    return { r.getX() + m, r.getY() + m, juce::jmin (1.1f * kh, cSpace), kh };
}

void QoCLAF_PrePostButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const juce::Rectangle<float> r (1.0f, 1.0f, static_cast<float> (juce::jmax (b.getWidth() - 2, 0)),
                                    static_cast<float> (juce::jmax (b.getHeight() - 2, 0)));
    juce::Path p;
    p.addRoundedRectangle (r, 6.0f);
    g.setColour (c.offFill);
    g.fillPath (p);
    if (! b.isEnabled())
        return;

    const bool post = b.getToggleState();
    // The label uses the middle 80% of the track and is justified to the side away from the knob:
    // left for Post, right for Pre. The knob is painted last.
    drawText (g, post ? "Post" : "Pre", "Medium",
              { r.getX() + 0.1f * r.getWidth(), r.getY(), juce::jmax (0.8f * r.getWidth(), 0.0f), r.getHeight() },
              QoLookProps::readNumber (b, QoPropKey::fontSize, 0.6f, 0.0f, 4.0f), c.offText,
              post ? juce::Justification::centredLeft : juce::Justification::centredRight);

    g.setColour (QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colours::black).brighter (hover ? 1.5f : 0.0f));
    g.strokePath (p, juce::PathStrokeType (hover ? 1.2f : 1.0f));

    g.setColour (c.onFill);
    g.fillRoundedRectangle (knobFor (r, post), 4.0f);
}

namespace
{
// Frame and centre divider shared by the two-part switches.
void drawSwitchFrame (juce::Graphics& g, const QoButtonColours& c, juce::Rectangle<float> r)
{
    // Divider and frame are drawn before any state check, so a disabled switch still shows them.
    g.setColour (c.onFill.withAlpha (0.7f));
    g.drawLine (r.getCentreX(), r.getY(), r.getCentreX(), r.getBottom(), 1.0f);
    QoLookDrawing::strokeFrame (g, r, 1.0f);
}
} // namespace

void QoCLAF_PosOrNegButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    const bool active = (b.getToggleState() || b.isDown()) && b.isEnabled();
    const auto r = QoLookDrawing::insetRect (b.getLocalBounds());
    drawSwitchFrame (g, c, r);
    if (! b.isEnabled())
        return;

    // Toggling swaps the two text colours between the halves, and each sign is written in the
    // other half's fill colour so it contrasts with its own background.
    const auto a = active ? c.onText : c.offText;
    const auto z = active ? c.offText : c.onText;
    auto right = r;
    const auto left = right.removeFromLeft (0.5f * r.getWidth());
    g.setColour (a);
    g.fillRect (left);
    drawText (g, "+", "SemiBold", left, 1.2f, z, juce::Justification::centred);
    g.setColour (z);
    g.fillRect (right);
    drawText (g, "-", "SemiBold", right, 1.5f, a, juce::Justification::centred);

    if (hover)
    {
        g.setColour (c.onFill);
        QoLookDrawing::strokeFrame (g, r, 1.0f);
    }
}

void QoCLAF_AbButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    const bool active = (b.getToggleState() || b.isDown()) && b.isEnabled();
    const auto r = QoLookDrawing::insetRect (b.getLocalBounds());
    drawSwitchFrame (g, c, r);
    if (! b.isEnabled())
        return;

    auto bottom = r;
    const auto top = bottom.removeFromTop (0.5f * r.getHeight());
    const auto drawHalf = [&] (juce::Rectangle<float> half, const char* letter, bool selected) {
        if (selected)
        {
            g.setColour (juce::Colour (0xffd0d0d0));
            g.fillRect (half);
        }
        else
        {
            g.setColour (juce::Colour (0xff808080));
            QoLookDrawing::strokeFrame (g, half, 1.0f);
        }
        drawText (g, letter, "SemiBold", half, 1.0f, selected ? c.onText : c.offText, juce::Justification::centred);
    };
    // A is selected while the button is off, B while it is toggled or pressed.
    drawHalf (top, "A", ! active);
    drawHalf (bottom, "B", active);

    if (hover)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        QoLookDrawing::strokeFrame (g, r, 1.0f);
    }
}
