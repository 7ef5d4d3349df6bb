/*
 * Works out every rectangle of a display-topped effect panel from its inner area and a Shape. The
 * top 43 % of the height holds the mode selector and the display box. Under it come the filter
 * strip, a gap and the row of captioned knobs, each sized from what the step before it left. The
 * constructor fills all fields at once; displayArea, boxes and centreCross only read displayBox
 * and strip afterwards.
 */
#include "panels/fx/FX_DisplayStripLayout.h"

#include "foundation/QoLayoutMath.h"

namespace
{
// The product is clamped to size, so a fraction above 1 still never yields more than its source.
int part (int size, float fraction) { return juce::jmin (size, truncMul (size, fraction)); }
} // namespace

FX_DisplayStripLayout::FX_DisplayStripLayout (juce::Rectangle<int> inner, const Shape& shape)
{
    const auto X = inner.getX(), Y = inner.getY(), W = inner.getWidth(), H = inner.getHeight();
    const auto T = part (H, 0.43f);
    auto R = H - T;
    // D is T less a gap of 4 % of T, held to 1..8 pixels and never more than T; with H = 200, T =
    // 86, the gap is 3 and D = 83.
    const auto D = T - juce::jmin (T, juce::jlimit (1, 8, truncMul (T, 0.04f)));
    const auto C = part (W, shape.modeColumn);
    // The selector gives up 15 % of its column as a gap before the display; with modeColumn 0, C
    // is 0 and the display spans the whole width.
    selector = { X, Y, C - part (C, 0.15f), D };
    displayBox = { X + C, Y, W - C, D };

    // The strip's height follows the display's, capped by what is left below T; R then loses the
    // strip and its gap, and the remainder goes to the knobs.
    const auto S = juce::jmin (R, truncMul (D, shape.stripHeight));
    R -= S;
    const auto G = juce::jmin (R, truncMul (S, 0.25f));
    R -= G;
    strip = { X, Y + T, W, S };

    // High-pass on the left, low-pass right-aligned, each caption before its box.
    const auto p = juce::jmax (truncMul (S, 0.2f), 1);
    const auto y = Y + T + p, h = juce::jmax (S - 2 * p, 0);
    const auto s = truncMul (W, 0.025f);
    const auto I = juce::jmax (W - 2 * s, 0);
    const auto L = part (I, shape.filterGroup);
    // The low-pass group takes L unless L is over half the inner width, so the two groups never
    // overlap.
    const auto Q = juce::jmin (L, I - L);
    auto group = [y, h] (int x, int width)
    {
        const auto a = part (width, 0.35f);
        // The caption takes 35 % of the group less a fifth of that as a gap; the control fills the
        // rest.
        return Captioned { { x, y, a - part (a, 0.2f), h }, { x + a, y, width - a, h } };
    };
    highPass = group (X + s, L);
    lowPass = group (X + s + I - Q, Q);

    const auto yk = Y + T + S + G;
    const auto Rk = part (R, 0.99f);
    const auto k = part (Rk, 0.28f);
    const auto c = juce::jmin (k, juce::jlimit (1, 8, truncMul (k, 0.1f)));
    const auto n = juce::jlimit (0, maxKnobs, shape.numKnobs);
    const auto w = truncMul (W, shape.knobWidth), q = truncMul (W, 0.03f);
    // This centres the row. With W = 300, knobWidth 0.2 and three knobs: w = 60 and q = 9, so x
    // starts 51 pixels in.
    auto x = X + (int) ((double) (W - n * w - (n - 1) * q) * 0.5);
    for (int i = 0; i < n; ++i)
    {
        // The caption stops c pixels short of the control, which starts k below the row's top and
        // ends at Rk.
        knobs[(size_t) i] = { { x, yk, w, k - c }, { x, yk + k, w, Rk - k } };
        x += w + q;
    }
}

juce::Rectangle<int> FX_DisplayStripLayout::displayArea() const
{
    // Width and height are clamped at zero, so a box narrower than two pixels gives an empty area.
    return { displayBox.getX() + 1, displayBox.getY() + 1, juce::jmax (displayBox.getWidth() - 2, 0), juce::jmax (displayBox.getHeight() - 2, 0) };
}

juce::Path FX_DisplayStripLayout::boxes() const
{
    juce::Path path;
    path.addRoundedRectangle (displayBox.toFloat(), 2.0f);
    path.addRoundedRectangle (strip.toFloat(), 2.0f);
    return path;
}

juce::Path FX_DisplayStripLayout::centreCross() const
{
    const auto box = displayBox.toFloat();
    juce::Path path;
    path.addRectangle (box.getX(), box.getY() + box.getHeight() / 2.0f - 0.5f, box.getWidth(), 1.0f);
    // The horizontal line is one pixel thick and the vertical one half a pixel, each centred on
    // the box's middle.
    path.addRectangle (box.getX() + box.getWidth() / 2.0f - 0.25f, box.getY(), 0.5f, box.getHeight());
    return path;
}
