/*
 * Draws a family of JUCE button looks, each override painting from the button's own state rather
 * than the colour JUCE passes in. Every background first floods the bounds with a fill colour,
 * then adds a frame, disc or icon chosen by toggle, pressed, enabled and hover state, with colours
 * from QoButtonColours or the component's properties. Icons are paths scaled into the button with
 * getTransformToScaleToFit: step shapes picked by the numeric button text, filter responses built
 * once in the constructor on a 100 by 100 grid, a ramp from the shared LfoWavePath, and the
 * rotation icon. The filter-mode and waveform looks store a stroke thickness in
 * drawButtonBackground that their drawButtonText then reads, so the text pass uses whatever the
 * latest background pass computed.
 */
#include "QoCLAF_GraphicButtons.h"

// The margin is 1 px below a height of 11.11 and 9% of the height above it; 0.09 times 11.11 is
// also 1, so the branches meet. It caps at 10 px from about 111 px, e.g. height 20 gives 1.8 and
// height 200 gives 10.
float QoCLAF_GridButton::discMargin (float h)
{
    return h >= 11.111111f ? juce::jmin (0.09f * h, 10.0f) : 1.0f;
}

void QoCLAF_GridButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    const bool enabled = b.isEnabled();
    // A pressed cell lights up like a toggled one, but a disabled cell always shows the off
    // colour.
    const bool active = (b.getToggleState() || b.isDown()) && enabled;
    const auto disc = QoLookDrawing::reducedBy (b.getLocalBounds().toFloat(), discMargin (static_cast<float> (b.getHeight())));

    // The disc is drawn in the text colours, not the fill colours used for the background.
    g.setColour (active ? c.onText : c.offText);
    g.fillEllipse (disc);
    // The hover ring is a 1 px outline of the same disc in a brightened onFill, shown only on
    // enabled cells.
    if (enabled && hover)
    {
        g.setColour (c.onFill.brighter (0.7f));
        g.drawEllipse (disc, 1.0f);
    }
}

void QoCLAF_ShapeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    // Buttons of 1 px or less in either direction get only the flat fill.
    if (b.getHeight() <= 1 || b.getWidth() <= 1)
        return;

    juce::Path p;
    QoLookDrawing::addConnectedRoundedRect (p, b, QoLookDrawing::insetRect (b.getLocalBounds()), 1.5f);
    const bool enabled = b.isEnabled();
    // The onFill body appears only when enabled and toggled; the outline after it is drawn in
    // every state, from the "outlineColor" property or black.
    if (enabled && b.getToggleState())
    {
        g.setColour (c.onFill);
        g.fillPath (p);
    }
    g.setColour (QoLookProps::readColour (b, QoPropKey::outlineColor, juce::Colours::black));
    g.strokePath (p, juce::PathStrokeType (1.0f));
    // Hovering restrokes the same outline in onFill over the property colour.
    if (enabled && hover)
    {
        g.setColour (c.onFill);
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
}

void QoCLAF_ShapeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    const QoButtonColours c (b);
    // Text that is not a number reads as 0, and clampIndex bounds the value before it indexes the
    // paths.
    const auto v = b.getButtonText().getIntValue();
    const auto& shape = shapes.paths[static_cast<size_t> (QoStepShapePaths::clampIndex (v))];

    const auto h = static_cast<float> (b.getHeight());
    const auto my = 0.15f * h;
    // Shape 0 gets a wider horizontal margin; at a height of 20 the vertical margins are 3 px and
    // the side margins 7 px instead of 3 px.
    const auto mx = (v == 0 ? 0.35f : 0.15f) * h;
    const juce::Rectangle<float> area (mx, my, juce::jmax (static_cast<float> (b.getWidth()) - 2.0f * mx, 0.0f),
                                       juce::jmax (h - 2.0f * my, 0.0f));
    // A button too small for the margins leaves an empty area, and nothing is stroked.
    if (area.isEmpty())
        return;
    g.setColour (b.getToggleState() ? c.onText : c.offText);
    // The stroke width follows the fitted area's height, and preserving proportions centres the
    // shape in the area.
    g.strokePath (shape, juce::PathStrokeType (stepShapeStrokeWidth (area.getHeight())),
                  shape.getTransformToScaleToFit (area, true));
}

QoCLAF_FilterModeButton::QoCLAF_FilterModeButton()
{
    // Builds one path from lists of points: each inner list starts a new sub-path at its first
    // point and joins the rest with lines, and the result gets 16-unit rounded corners.
    const auto polyline = [] (std::initializer_list<std::initializer_list<juce::Point<float>>> parts) {
        juce::Path p;
        for (const auto& part : parts)
        {
            bool first = true;
            for (auto pt : part)
            {
                if (first)
                    p.startNewSubPath (pt);
                else
                    p.lineTo (pt);
                first = false;
            }
        }
        return p.createPathWithRoundedCorners (16.0f);
    };
    // Flips a path left to right across the 100-unit grid, so x becomes 100 minus x, and rounds
    // its corners again.
    const auto mirrored = [] (const juce::Path& source) {
        auto p = source;
        p.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (100.0f, 0.0f));
        return p.createPathWithRoundedCorners (16.0f);
    };

    // Each response's index must match its name's place in responseFor's table; points lie in a 0
    // to 100 box with y growing downwards, so y 20 is near the top.
    responses[0] = polyline ({ { { 0, 20 }, { 70, 20 }, { 100, 100 } } });
    responses[1] = polyline ({ { { 0, 100 }, { 30, 15 }, { 70, 15 }, { 100, 100 } } });
    // "HP" is the "LP" polyline mirrored, and "HI" at index 6 is the mirrored "LO".
    responses[2] = mirrored (responses[0]);
    responses[3] = polyline ({ { { 0, 0 }, { 20, 0 }, { 40, 100 }, { 60, 100 }, { 80, 0 }, { 100, 0 } } });
    // These two responses are made of two sub-paths each.
    responses[4] = polyline ({ { { 0, 10 }, { 30, 10 }, { 60, 50 } }, { { 0, 90 }, { 30, 90 }, { 60, 50 }, { 100, 50 } } });
    responses[5] = polyline ({ { { 0, 50 }, { 25, 50 }, { 40, 10 }, { 60, 10 }, { 75, 50 } },
                               { { 25, 50 }, { 40, 90 }, { 60, 90 }, { 75, 50 }, { 100, 50 } } });
    responses[6] = mirrored (responses[4]);
}

float QoCLAF_FilterModeButton::thicknessFor (int height)
{
    // Thickness is 8% of the height less one, or 1 below 12.5, where both branches give 1; it caps
    // at 4 from a height of 51, e.g. height 31 gives 2.4.
    const auto h1 = static_cast<float> (height - 1);
    return h1 >= 12.5f ? juce::jmin (0.08f * h1, 4.0f) : 1.0f;
}

const juce::Path* QoCLAF_FilterModeButton::responseFor (const juce::String& text) const
{
    // The loop runs over the responses' size, so the table needs exactly as many names; matching
    // is exact and case-sensitive, and unknown text gives null.
    static const char* const names[] = { "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" };
    for (size_t i = 0; i < responses.size(); ++i)
        if (text == names[i])
            return &responses[i];
    return nullptr;
}

void QoCLAF_FilterModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover,
                                                    bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    // Stored before the early return so drawButtonText has a thickness for this height even on
    // tiny or disabled buttons.
    thickness = thicknessFor (b.getHeight());
    // Disabled buttons show only the flat fill; drawButtonText draws nothing for them either.
    if (b.getWidth() - 1 <= 0 || b.getHeight() - 1 <= 0 || ! b.isEnabled())
        return;

    const auto r = QoLookDrawing::insetRect (b.getLocalBounds());
    if (b.getToggleState())
    {
        g.setColour (c.onFill);
        g.fillRect (r);
    }
    if (hover)
    {
        g.setColour (c.onFill);
        QoLookDrawing::strokeFrame (g, r, 1.0f);
    }
}

void QoCLAF_FilterModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    // Text without a matching response draws no icon.
    const auto* path = responseFor (b.getButtonText());
    const auto area = QoButtonLook::reducedByHeight (b, 0.2f);
    if (path == nullptr || area.isEmpty())
        return;
    const QoButtonColours c (b);
    // An unselected icon brightens under the mouse; a selected one keeps onText.
    g.setColour (b.getToggleState() ? c.onText : c.offText.brighter (b.isMouseOver() ? 0.7f : 0.0f));
    g.strokePath (*path, juce::PathStrokeType (thickness), path->getTransformToScaleToFit (area, true));
}

void QoCLAF_BbpWaveformButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover,
                                                     bool)
{
    const QoButtonColours c (b);
    g.fillAll (c.offFill);
    // At least 1 px, otherwise 6% of the height less one, e.g. height 41 gives 2.4; set before the
    // size check for the same reason as the filter thickness.
    thickness = juce::jmax (0.06f * static_cast<float> (b.getHeight() - 1), 1.0f);
    if (b.getWidth() - 1 <= 0 || b.getHeight() - 1 <= 0)
        return;

    juce::Path p;
    QoLookDrawing::addConnectedRoundedRect (p, b, QoLookDrawing::insetRect (b.getLocalBounds()), 1.5f);
    const bool enabled = b.isEnabled();
    if (enabled && b.getToggleState())
    {
        g.setColour (c.onFill);
        g.fillPath (p);
    }
    // The faint onFill outline is drawn even on disabled buttons; hover adds a full-strength
    // stroke over it.
    g.setColour (c.onFill.withAlpha (0.38f));
    g.strokePath (p, juce::PathStrokeType (1.0f));
    if (enabled && hover)
    {
        g.setColour (c.onFill);
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
}

void QoCLAF_BbpWaveformButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const auto area = QoButtonLook::reducedByHeight (b, 0.2f);
    if (area.isEmpty())
        return;

    // auto takes the path by value, so mirroring it below leaves the shared path unchanged.
    auto ramp = wavePath->getWavePath (2);
    if (b.getButtonText() == "Down")
        ramp.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (ramp.getBounds().getWidth(), 0.0f));

    const QoButtonColours c (b);
    g.setColour (b.getToggleState() ? c.onText : c.offText.brighter (b.isMouseOver() ? 0.7f : 0.0f));
    g.strokePath (ramp, juce::PathStrokeType (thickness), ramp.getTransformToScaleToFit (area, true));
}

void QoCLAF_RotDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover,
                                                bool down)
{
    const QoButtonColours c (b);
    // The background comes from the "bgColor" property with a dark grey fallback, not from
    // QoButtonColours.
    g.fillAll (QoLookProps::readColour (b, QoPropKey::bgColor, juce::Colour (0xff202020)));
    if (b.getWidth() <= 1 || b.getHeight() <= 1)
        return;

    juce::Path p;
    QoLookDrawing::addConnectedRoundedRect (p, b, QoLookDrawing::insetRect (b.getLocalBounds()), 3.0f);
    // A disabled button shows only a faint outline.
    if (! b.isEnabled())
    {
        g.setColour (c.onFill.withAlpha (0.3f));
        g.strokePath (p, juce::PathStrokeType (1.0f));
        return;
    }

    // The down flag makes a held press look like the selected state.
    if (b.getToggleState() || down)
    {
        g.setColour (c.onFill);
        g.fillPath (p);
    }
    else
    {
        g.setColour (c.offFill);
        g.strokePath (p, juce::PathStrokeType (1.0f));
    }
    // Hover adds a thicker ring shrunk to 93% about the path's centre, inside the outer frame.
    if (hover)
    {
        const auto centre = p.getBounds().getCentre();
        g.setColour (c.onFill.brighter (0.1f));
        g.strokePath (p, juce::PathStrokeType (1.5f), juce::AffineTransform::scale (0.93f, 0.93f, centre.x, centre.y));
    }
}

void QoCLAF_RotDirButton::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    if (! b.isEnabled())
        return;
    const auto text = b.getButtonText();
    // Only the texts "1" and "2" draw the icon; any other text leaves the button blank.
    if (text != "1" && text != "2")
        return;

    const QoButtonColours c (b);
    const auto colour = b.getToggleState() || b.isDown() ? c.onText : c.offText.brighter (b.isMouseOver() ? 0.3f : 0.0f);
    const auto area = QoButtonLook::reducedByHeight (b, 0.1f);
    const auto& icon = icons->get (QoIcon::rotation);
    // Fitting with preserved proportions centres the icon in the area, so a mirror about the
    // area's centre keeps it in the same place.
    auto t = icon.getTransformToScaleToFit (area, true);
    if (text == "1")
    {
        // Mirrored about the area's vertical centre line, then fitted again.
        t = t.followedBy (juce::AffineTransform::scale (-1.0f, 1.0f, area.getCentreX(), area.getCentreY()));
    }
    g.setColour (colour);
    g.fillPath (icon, t);
}

void QoCLAF_GateSeqDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool, bool)
{
    const QoButtonColours c (b);
    g.fillAll (QoLookProps::readColour (b, QoPropKey::bgColor, juce::Colours::black));
    // A press counts as active like a toggle, unless the button is disabled; hover is not shown at
    // all.
    const bool active = (b.getToggleState() || b.isDown()) && b.isEnabled();
    const auto h = static_cast<float> (b.getHeight());
    // The margin is 1 px below a height of 10, else 10% of the height capped at 10 px, e.g. height
    // 40 gives 4.
    const auto area = QoLookDrawing::reducedBy (b.getLocalBounds().toFloat(), h >= 10.0f ? juce::jmin (0.1f * h, 10.0f) : 1.0f);
    if (area.isEmpty())
        return;

    const auto X = area.getX(), Y = area.getY(), W = area.getWidth(), H = area.getHeight();
    juce::Path zigzag;
    // The zig-zag runs left to right along the top, back to the left at mid-height, right again,
    // back to the bottom-left and out to the bottom-right corner.
    zigzag.startNewSubPath (X, Y);
    zigzag.lineTo (X + W, Y);
    zigzag.lineTo (X, Y + 0.5f * H);
    zigzag.lineTo (X + W, Y + 0.5f * H);
    zigzag.lineTo (X, Y + H);
    zigzag.lineTo (X + W, Y + H);
    juce::Path p;
    // The line becomes a 2-unit outline so it can be filled together with the arrowhead in one
    // fillPath.
    juce::PathStrokeType (2.0f).createStrokedPath (p, zigzag);
    // The arrowhead's tip sits on the zig-zag's last point, with its base 18% of the width to the
    // left and 13% of the height above and below, so it reaches past the area.
    p.addTriangle (X + W, Y + H, X + W - 0.18f * W, Y + H + 0.13f * H, X + W - 0.18f * W, Y + H - 0.13f * H);

    g.setColour (active ? c.onFill : c.offFill);
    // The combined outline is rescaled back into the area, which also scales the 2-unit line
    // width.
    g.fillPath (p, p.getTransformToScaleToFit (area, true));
}

void QoCLAF_FiltRouteButton::drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour&, bool hover, bool)
{
    const QoButtonColours c (b);
    const auto bg = QoLookProps::readColour (b, QoPropKey::bgColor, juce::Colours::black);
    g.fillAll (bg);

    // R is the button inset by 1 px on every side, clamped so tiny buttons give an empty
    // rectangle.
    const juce::Rectangle<float> R (1.0f, 1.0f, static_cast<float> (juce::jmax (b.getWidth() - 2, 0)),
                                    static_cast<float> (juce::jmax (b.getHeight() - 2, 0)));
    g.setColour (c.offFill);
    g.fillRoundedRectangle (R, 2.0f);
    g.setColour (juce::Colour (0xff080808));
    g.drawRoundedRectangle (R, 2.0f, 0.5f);
    // A disabled button shows only the plate, without diagram or hover frame.
    if (! b.isEnabled())
        return;

    const auto Rw = R.getWidth(), Rh = R.getHeight();
    if (hover)
    {
        g.setColour (juce::Colour (0xffb0b0b0));
        g.drawRoundedRectangle (2.0f, 2.0f, juce::jmax (Rw - 2.0f, 0.0f), juce::jmax (Rh - 2.0f, 0.0f), 2.0f, 1.0f);
    }

    // Off draws the series row bright and the parallel row dim; on swaps them, and the filter
    // boxes of the unused row are darkened.
    const bool parallel = b.getToggleState();
    const juce::Rectangle<float> I (R.getX() + 0.05f * Rh, R.getY() + 0.1f * Rh, juce::jmax (Rw - 0.1f * Rh, 0.0f),
                                    juce::jmax (Rh - 0.2f * Rh, 0.0f));
    const auto U = 0.47f * I.getHeight();
    // U is 47% of I's height, so the remaining 53% is larger and L equals U for any non-negative
    // height; the lower section is anchored to I's bottom.
    const auto L = juce::jmin (I.getHeight() - U, U);
    const auto u = I.getX() + 0.1f * I.getWidth();
    const auto Wr = juce::jmax (0.8f * I.getWidth(), 0.0f);

    // Fills one filter box and writes its label centred in the background colour.
    const auto box = [&] (juce::Rectangle<float> r, juce::Colour fill, const char* label) {
        g.setColour (fill);
        g.fillRect (r);
        drawText (g, label, "SemiBold", r, 0.9f, bg, juce::Justification::centred);
    };

    // Series, upper section.
    const auto v = 0.26f * U;
    const auto rowTop = I.getY() + v;
    const auto Hr = juce::jmax (U - 2.0f * v, 0.0f);
    g.setColour (juce::Colour (parallel ? 0xff606060 : 0xffd0d0d0));
    g.fillRect (u, rowTop + 0.5f * Hr - 0.5f, Wr, 1.0f);
    // F1 starts 9.5% and F2 57.5% along the row, each 33% of its width, so the line shows between
    // and around them.
    box ({ u + 0.095f * Wr, rowTop, 0.33f * Wr, Hr }, f1Colour.darker (parallel ? 1.5f : 0.0f), "F1");
    box ({ u + 0.575f * Wr, rowTop, 0.33f * Wr, Hr }, f2Colour.darker (parallel ? 1.5f : 0.0f), "F2");

    // Parallel, lower section.
    const auto K = I.getBottom() - L + 0.1f * U;
    const auto Hp = juce::jmax (L - 0.2f * U, 0.0f);
    const auto upper = K + 0.25f * Hp, lower = K + 0.75f * Hp, middle = K + 0.5f * Hp;
    // The input splits 15% from the left and merges 15% from the right; each branch runs from the
    // split to the box column at 30% and from 70% to the merge.
    const auto split = u + 0.15f * Wr, merge = u + Wr - 0.15f * Wr;
    const auto colLeft = u + 0.3f * Wr, colRight = u + 0.7f * Wr;
    g.setColour (juce::Colour (parallel ? 0xffd0d0d0 : 0xff606060));
    g.fillRect (split, upper, 1.0f, lower - upper);
    g.fillRect (merge, upper, 1.0f, lower - upper);
    g.fillRect (u, middle, split - u, 1.0f);
    g.fillRect (merge, middle, u + Wr - merge, 1.0f);
    for (auto row : { upper, lower })
    {
        g.fillRect (split, row, colLeft - split, 1.0f);
        g.fillRect (colRight, row, merge - colRight, 1.0f);
    }
    // F1 hangs from the section's top and F2 sits at its bottom, each 45% of Hp tall and 40% of Wr
    // wide, exactly filling the column from colLeft to colRight.
    box ({ colLeft, K, 0.4f * Wr, 0.45f * Hp }, f1Colour.darker (parallel ? 0.0f : 1.5f), "F1");
    box ({ colLeft, K + Hp - 0.45f * Hp, 0.4f * Wr, 0.45f * Hp }, f2Colour.darker (parallel ? 0.0f : 1.5f), "F2");
}
