/*
 * Builds the knob outlines once in a 100 x 100 box. The hover frame is stroked into a fillable
 * shape, while the other bracket frames stay open paths.
 */
#include "KnobPathHelper.h"

namespace
{
// Four corner brackets with the given vertical and horizontal arm lengths.
juce::Path brackets (float vertical, float horizontal)
{
    juce::Path p;
    // Each corner is one open subpath of two segments, bent at b, the box corner.
    const auto corner = [&p] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c) {
        p.startNewSubPath (a);
        p.lineTo (b);
        p.lineTo (c);
    };
    corner ({ 0, vertical }, { 0, 0 }, { horizontal, 0 });
    corner ({ 0, 100 - vertical }, { 0, 100 }, { horizontal, 100 });
    corner ({ 100, vertical }, { 100, 0 }, { 100 - horizontal, 0 });
    corner ({ 100, 100 - vertical }, { 100, 100 }, { 100 - horizontal, 100 });
    return p;
}
} // namespace

KnobPathHelper::KnobPathHelper()
{
    const auto corners = brackets (10, 10);
    juce::PathStrokeType (1.0f).createStrokedPath (framePath, corners);
    modFramePath = brackets (20, 20);
    sliderFramePath = brackets (10, 15);
    // The triangle is 120 units wide and 100 tall, pointing down at (60, 100), so it reaches 20
    // units past the box.
    centreMarkPath.addTriangle (0, 0, 120, 0, 60, 100);
}
