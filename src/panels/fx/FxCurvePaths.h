#pragma once

#include <JuceHeader.h>

// What the curve displays of the effect panels share: fitting a curve into its box and
// turning it into the outline a DrawablePath fills.
namespace FxCurvePaths
{
// Scales the path into the box without keeping proportions. A path or box without
// width or height (a display laid out at zero height) has no such scale: the path is
// left as it was and false returned, so no NaN ever reaches a drawable.
bool fitInto (juce::Path& path, juce::Rectangle<float> box);

// The curves' line: 1 in a box lower than about 33 pixels, else 3 % of its height up to 3.
[[nodiscard]] float thicknessFor (float boxHeight) noexcept;

// The outline of the stroked path (no transform, the given accuracy).
[[nodiscard]] juce::Path outline (const juce::Path& path, const juce::PathStrokeType& stroke, float accuracy = 1.0f);
} // namespace FxCurvePaths
