#pragma once

#include <JuceHeader.h>

/** Where a unit panel's header strip puts its widgets: the strip on the left edge is
    0.1285 of the panel's height wide (the whole panel when minimised), holding the power
    and minimise buttons at the top, the drag handle at the bottom and the vertical title
    between them; the body right of the strip is left for the unit's own controls. */
struct QoRackUnitHeaderLayout
{
    static constexpr float headerWidthFactor = 0.1285f;

    juce::Rectangle<float> header;
    juce::Rectangle<int> body;
    juce::Rectangle<int> power, minimise, dragHandle, title;
    float highlightThickness = 1.0f;

    // previousBody is kept while minimised.
    static QoRackUnitHeaderLayout compute (juce::Rectangle<int> localBounds, bool minimised, juce::Rectangle<int> previousBody);

    // A drag may begin in the header above the square at its bottom, where the handle sits.
    [[nodiscard]] bool isReorderGrip (juce::Point<float> position) const;
};
