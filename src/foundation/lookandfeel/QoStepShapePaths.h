#pragma once

#include <JuceHeader.h>

/** The seven step-shape pictures ("flat", "down", "downc", "downc2", "up", "upc",
    "upc2") in a 100 x 100 box; all but the flat bar are stroked outlines 3 units thick. */
struct QoStepShapePaths
{
    static constexpr int numShapes = 7;

    QoStepShapePaths();

    // The shape whose menu-item name is given, or nullptr.
    const juce::Path* forName (const juce::String& itemText) const;

    // A stored shape index kept to the seven shapes.
    static int clampIndex (int index) { return juce::jlimit (0, numShapes - 1, index); }

    std::array<juce::Path, numShapes> paths;
    static const char* const names[numShapes];
};

// Thickness of a step-shape stroke in an area of the given height.
float stepShapeStrokeWidth (float areaHeight);
