#include "engine/mod/GateSeqDirShapeHelper.h"

GateSeqDirShapeHelper::GateSeqDirShapeHelper()
    : spiralOrders { { { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 },
                       { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 },
                       { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 },
                       { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 } } }
{
}

int GateSeqDirShapeHelper::processSpiralDir (int position, int spiral) const noexcept
{
    return spiralOrders[(size_t) juce::jlimit (0, 3, spiral)][(size_t) juce::jlimit (0, numCells - 1, position)];
}

int GateSeqDirShapeHelper::cellAt (int position, int direction, bool reverse) const noexcept
{
    position = juce::jlimit (0, numCells - 1, position);
    const int row = position / 4, column = position % 4, inPair = position % 8;
    int cell = position;
    switch (direction)
    {
        case 1: cell = 4 * row + 3 - column; break;
        case 2: cell = row + 4 * column; break;
        case 3: cell = (3 - row) + 4 * column; break;
        case 4: cell = 8 * (position / 8) + (inPair < 4 ? inPair : 11 - inPair); break;
        case 5: cell = 8 * (position / 8) + (inPair < 4 ? 3 - inPair : inPair); break;
        case 6: case 7: case 8: case 9: cell = processSpiralDir (position, direction - 6); break;
        default: break;
    }
    return reverse ? numCells - 1 - cell : cell;
}

void GateSeqDirShapeHelper::createShapePath (juce::Path& path, int direction, juce::Rectangle<float> bounds) const
{
    if (direction < 0 || direction >= numDirections)
        return;

    const float x = bounds.getX() + 0.15f * bounds.getWidth();
    const float w = juce::jmax (0.7f * bounds.getWidth(), 0.0f);
    const float y = bounds.getY() + 0.2f * bounds.getHeight();
    const float h = juce::jmax (0.6f * bounds.getHeight(), 0.0f);
    const float s = juce::jmax (0.7f * bounds.getHeight(), 0.0f);

    std::vector<juce::Point<float>> line;
    std::array<juce::Point<float>, 3> head;
    const int family = direction < 6 ? direction / 2 : 3;
    switch (family)
    {
        case 0: // rows
            line = { { x, y }, { x + w, y }, { x, y + h / 2 }, { x + w, y + h / 2 }, { x, y + h }, { x + w, y + h } };
            head = { { { x + w, y + h }, { x + 0.82f * w, y + 1.13f * h }, { x + 0.82f * w, y + 0.87f * h } } };
            break;
        case 1: // columns
            line = { { x, y }, { x, y + h }, { x + w / 2, y }, { x + w / 2, y + h }, { x + w, y }, { x + w, y + h } };
            head = { { { x + w, y + h }, { x + 0.8f * w, y + 0.8f * h }, { x + 1.2f * w, y + 0.8f * h } } };
            break;
        case 2: // snakes
            line = { { x, y }, { x + w, y }, { x + w, y + h / 3 }, { x, y + h / 3 },
                     { x, y + 2 * h / 3 }, { x + w, y + 2 * h / 3 }, { x + w, y + h }, { x, y + h } };
            head = { { { x, y + h }, { x + 0.2f * w, y + 0.8f * h }, { x + 0.2f * w, y + 1.2f * h } } };
            break;
        default: // spirals
            line = { { x + 0.125f * w, 0.125f * s }, { x + 0.875f * w, 0.125f * s }, { x + 0.875f * w, 0.875f * s },
                     { x + 0.125f * w, 0.875f * s }, { x + 0.125f * w, 0.375f * s }, { x + 0.625f * w, 0.375f * s },
                     { x + 0.625f * w, 0.625f * s }, { x + 0.25f * w, 0.625f * s } };
            head = { { { x + 0.25f * w, 0.625f * s }, { x + 0.38f * w, 0.5f * s }, { x + 0.38f * w, 0.75f * s } } };
            break;
    }

    juce::Path polyline;
    polyline.startNewSubPath (line.front());
    for (size_t i = 1; i < line.size(); ++i)
        polyline.lineTo (line[i]);

    juce::Path figure;
    juce::PathStrokeType (direction < 6 ? 4.0f : 3.0f).createStrokedPath (figure, polyline);
    figure.addTriangle (head[0], head[1], head[2]);

    // odd directions and direction 8 are mirrored (x -> W - x); 8 and 9 are then turned
    const bool mirrored = direction % 2 == 1 || direction == 8;
    if (mirrored)
        figure.applyTransform (juce::AffineTransform (-1.0f, 0.0f, w, 0.0f, 1.0f, 0.0f));
    if (direction == 8 || direction == 9)
    {
        const auto centre = figure.getBounds().getCentre();
        figure.applyTransform (juce::AffineTransform::rotation (direction == 8 ? 4.712389f : 1.5707964f, centre.x, centre.y));
    }
    path.addPath (figure);
}
