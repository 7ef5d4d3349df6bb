/*
 * Computes every header rectangle from the panel's local bounds in a single call, and tests
 * whether a point lies in the header's reorder grip. compute returns a fresh value each time, so
 * callers keep it and read its fields.
 */
#include "widgets/rack/QoRackUnitHeaderLayout.h"

QoRackUnitHeaderLayout QoRackUnitHeaderLayout::compute (juce::Rectangle<int> localBounds, bool minimised, juce::Rectangle<int> previousBody)
{
    QoRackUnitHeaderLayout layout;
    const auto y = localBounds.getY(), h = localBounds.getHeight();
    const auto bounds = localBounds.toFloat();
    const auto X = bounds.getX(), Y = bounds.getY(), W = bounds.getWidth(), H = bounds.getHeight();

    int c = 0;
    if (minimised)
    {
        layout.header = bounds;
        layout.body = previousBody;
        c = juce::roundToInt (W);
    }
    else
    {
        const auto hw = juce::jmin ((float) (int) (headerWidthFactor * H), W);
        layout.header = { X, Y, hw, H };
        layout.body = juce::Rectangle<float> (X + hw, Y, W - hw, H).toNearestInt();
        layout.highlightThickness = hw >= 9.09091f ? juce::jmin (0.11f * hw, 4.0f) : 1.0f;
        c = juce::roundToInt (hw);
    }

    // Worked example for bounds 0,0 to W x 100: hw = (int) 12.85 = 12, so the highlight is 1.32;
    // then c = 12, d = 1, cw = 10, m = 2, g = 3 and e = 2. Power sits at y 2, minimise at y 15,
    // the handle at y 88, and the title runs from y 27 and is 59 high.
    const auto x0 = juce::roundToInt (X);
    const auto d = juce::jmin ((int) (0.1f * (float) c), 1); // no inset for a strip 9 pixels wide or narrower
    const auto cw = juce::jmax (c - 2 * d, 0);
    const auto cx = x0 + d;
    const auto m = (int) (0.023f * (float) h);
    const auto g = juce::jmax ((int) (0.035f * (float) h), 2);
    const auto e = (int) (0.2f * (float) cw);
    const auto bottom = y + h;

    layout.power = { cx, m, cw, cw };
    layout.minimise = { cx, m + cw + g, cw, cw };
    layout.dragHandle = { cx, bottom - m - cw, cw, cw };
    const auto a = m + 2 * cw + g + e;
    const auto b = bottom - m - cw - e;
    layout.title = { cx, juce::jmin (a, b), cw, juce::jmax (b - a, 0) };
    return layout;
}

bool QoRackUnitHeaderLayout::isReorderGrip (juce::Point<float> p) const
{
    // The grip is the header minus a square at its bottom as tall as the header is wide; the test
    // includes the left and top edges and excludes the right and bottom ones.
    const auto grip = header.withHeight (juce::jmax (header.getHeight() - header.getWidth(), 0.0f));
    return p.x >= grip.getX() && p.x < grip.getRight() && p.y >= grip.getY() && p.y < grip.getBottom();
}
