/*
 * Builds the seven step-shape pictures in a 100 by 100 box once, at construction. A picture can
 * then be looked up by its menu name, because names and paths share the same index order.
 */
#include "QoStepShapePaths.h"

const char* const QoStepShapePaths::names[numShapes] = { "flat", "down", "downc", "downc2", "up", "upc", "upc2" };

QoStepShapePaths::QoStepShapePaths()
{
    // The flat shape is a bar from y 48.5 to 51.5, centred on 50 and as thick as the other shapes'
    // strokes.
    paths[0].addRectangle (0.0f, 48.5f, 100.0f, 3.0f);

    // Slot 0 of lines stays empty; only indexes 1 to 6 are stroked into paths.
    std::array<juce::Path, numShapes> lines;
    lines[1].startNewSubPath (0, 0);
    lines[1].lineTo (100, 100);
    lines[2].startNewSubPath (0, 0);
    lines[2].quadraticTo (0, 80, 100, 100);
    lines[3].startNewSubPath (0, 0);
    lines[3].quadraticTo (100, 20, 100, 100);
    lines[4].startNewSubPath (0, 100);
    lines[4].lineTo (100, 0);
    lines[5].startNewSubPath (0, 100);
    lines[5].quadraticTo (100, 80, 100, 0);
    lines[6].startNewSubPath (0, 100);
    lines[6].quadraticTo (0, 20, 100, 0);

    for (size_t i = 1; i < paths.size(); ++i)
        juce::PathStrokeType (3.0f).createStrokedPath (paths[i], lines[i], {}, 1.0f);
}

const juce::Path* QoStepShapePaths::forName (const juce::String& itemText) const
{
    for (int i = 0; i < numShapes; ++i)
        if (itemText == names[i])
            return &paths[static_cast<size_t> (i)];
    return nullptr;
}

float stepShapeStrokeWidth (float areaHeight)
{
    // The width is 0.07 of the height, kept between 1 and 10: a height of 40 gives 2.8, and 200
    // gives 10.
    return juce::jlimit (1.0f, 10.0f, 0.07f * areaHeight);
}
