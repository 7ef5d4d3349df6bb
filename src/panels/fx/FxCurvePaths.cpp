/*
 * Helpers shared by the effect displays' curves. fitInto scales a path into a box only when both
 * have finite, positive extents. thicknessFor gives the line thickness for a box height, and
 * outline strokes a path into a fillable shape.
 */
#include "panels/fx/FxCurvePaths.h"

namespace
{
bool isDrawable (juce::Rectangle<float> r)
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight()) && r.getWidth() > 0.0f
        && r.getHeight() > 0.0f;
}
} // namespace

namespace FxCurvePaths
{
bool fitInto (juce::Path& path, juce::Rectangle<float> box)
{
    if (! isDrawable (path.getBounds()) || ! isDrawable (box))
        return false;
    path.applyTransform (path.getTransformToScaleToFit (box, false));
    return true;
}

// A height of 50 gives 1.5, and 200 gives 3.
float thicknessFor (float boxHeight) noexcept { return boxHeight < 33.333336f ? 1.0f : juce::jmin (0.03f * boxHeight, 3.0f); }

juce::Path outline (const juce::Path& path, const juce::PathStrokeType& stroke, float accuracy)
{
    juce::Path result;
    stroke.createStrokedPath (result, path, {}, accuracy);
    return result;
}
} // namespace FxCurvePaths
