/*
 * Constrains a dragged curve point or handle so that its centre stays inside `limits`. It also
 * pins the x of the first point and of handles to where they already were.
 */
#include "panels/mod/curveeditor/MyConstrainer.h"

namespace
{
// Lower bound first, so an empty range still gives one answer.
int keepWithin (int value, int lowest, int highest)
{
    if (value < lowest)
        return lowest;
    return value > highest ? highest : value;
}
} // namespace

void MyConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds, const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    // Bounds with no width or height pass through unchanged.
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;

    // Half the height is used on both axes. With a height of 10 and limits spanning x 0..200, x
    // stays within -5..195, so the centre (x + 5) stays within 0..200.
    const int half = bounds.getHeight() / 2;
    // The first point and handles keep their previous x, so only their y moves.
    const int x = (firstPoint || curveHandle) ? previousBounds.getX() : keepWithin (bounds.getX(), limits.getX() - half, limits.getRight() - half);
    const int y = keepWithin (bounds.getY(), limits.getY() - half, limits.getBottom() - half);
    bounds.setPosition (x, y);
}
