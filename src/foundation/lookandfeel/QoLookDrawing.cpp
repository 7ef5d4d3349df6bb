/*
 * Geometry and drawing helpers that the looks share. They cover pixel-aligned and shrunk
 * rectangles, outline stroking, fitting an icon into an area, and button outlines whose corners
 * are squared toward joined neighbours. Every function is stateless and works only on the values
 * it is given.
 */
#include "QoLookDrawing.h"

namespace QoLookDrawing
{
juce::Rectangle<float> insetRect (juce::Rectangle<int> b)
{
    // Example: bounds (10, 20, 30, 40) give (10.5, 20.5, 29, 39). A 1-pixel stroke centred on
    // those edges then covers pixels 10 to 39 exactly, and a zero-width input stays 0 wide instead
    // of going negative.
    return { static_cast<float> (b.getX()) + 0.5f, static_cast<float> (b.getY()) + 0.5f,
             static_cast<float> (juce::jmax (b.getWidth() - 1, 0)), static_cast<float> (juce::jmax (b.getHeight() - 1, 0)) };
}

void strokeFrame (juce::Graphics& g, juce::Rectangle<float> r, float thickness)
{
    juce::Path frame;
    frame.addRectangle (r);
    g.strokePath (frame, juce::PathStrokeType (thickness));
}

juce::Rectangle<float> reducedBy (juce::Rectangle<float> b, float m)
{
    return { b.getX() + m, b.getY() + m, juce::jmax (b.getWidth() - 2.0f * m, 0.0f), juce::jmax (b.getHeight() - 2.0f * m, 0.0f) };
}

juce::AffineTransform fitTransform (const juce::Path& icon, juce::Rectangle<float> area, float scale)
{
    const auto centre = area.getCentre();
    // The icon is first fitted with its proportions kept and centred, then scaled about the area's
    // centre. A scale below 1 leaves an even margin on every side, and a scale above 1 makes the
    // icon overflow evenly.
    return icon.getTransformToScaleToFit (area, true).scaled (scale, scale, centre.x, centre.y);
}

void fillIcon (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> area, juce::Colour colour, float scale)
{
    // An empty path or area has nothing to draw, so the function returns before setting a colour
    // or building a fit transform.
    if (icon.isEmpty() || area.isEmpty())
        return;
    g.setColour (colour);
    g.fillPath (icon, fitTransform (icon, area, scale));
}

void addConnectedRoundedRect (juce::Path& p, const juce::Button& b, juce::Rectangle<float> r, float corner)
{
    const bool left = b.isConnectedOnLeft(), right = b.isConnectedOnRight();
    const bool top = b.isConnectedOnTop(), bottom = b.isConnectedOnBottom();
    // The corner flags run top-left, top-right, bottom-left, bottom-right. A corner stays round
    // only when neither side it touches is joined, so a button joined on its left keeps just its
    // two right corners round.
    p.addRoundedRectangle (r.getX(), r.getY(), r.getWidth(), r.getHeight(), corner, corner, ! (left || top),
                           ! (right || top), ! (left || bottom), ! (right || bottom));
}
} // namespace QoLookDrawing
