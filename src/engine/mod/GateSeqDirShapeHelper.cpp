/*
 * Maps a sequencer position to a grid cell for each of ten play orders, and draws the icon for
 * each order. cellForPosition clamps the position and then reorders it by row, column, snake or
 * spiral rules. The four spirals are read from the table the constructor fills, and the result may
 * then be turned by half a turn. createShapePath builds one of four figures from a stroked
 * polyline plus a triangular head, then mirrors or turns it for the direction. Nothing is written
 * after construction.
 */
#include "engine/mod/GateSeqDirShapeHelper.h"

#include <initializer_list>

namespace
{
using Pt = juce::Point<float>;

// The three corners of a filled arrow head: its point and the two back corners.
struct Arrow
{
    Pt tip, left, right;
};

// Joins the points in order into one open subpath and returns that line's outline, stroked at
// thickness with the default joints and ends. The result is a closed shape that fills alongside
// the arrow heads added to it.
juce::Path strokedPolyline (std::initializer_list<Pt> points, float thickness)
{
    juce::Path line;
    for (const auto& p : points)
    {
        if (line.isEmpty())
            line.startNewSubPath (p);
        else
            line.lineTo (p);
    }
    juce::Path outline;
    juce::PathStrokeType (thickness).createStrokedPath (outline, line, {});
    return outline;
}

void addArrowHead (juce::Path& path, const Arrow& a)
{
    path.addTriangle (a.tip, a.left, a.right);
}
} // namespace

// Each row lists one spiral's cells in play order. Row 0 starts top left and turns clockwise, row
// 1 starts top right and turns anticlockwise, row 2 starts top left going down first, and row 3
// starts top right going down. Every row ends in the centre four cells.
GateSeqDirShapeHelper::GateSeqDirShapeHelper()
    : spiralOrders { { { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 },
                       { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 },
                       { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 },
                       { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 } } }
{
}

int GateSeqDirShapeHelper::processSpiralDir (int position, int spiral) const noexcept
{
    // Both indices are clamped, so spiral 5 reads spiral 3 and position -2 reads position 0.
    return spiralOrders[(size_t) juce::jlimit (0, 3, spiral)][(size_t) juce::jlimit (0, numCells - 1, position)];
}

int GateSeqDirShapeHelper::cellForPosition (int position, int direction, bool reverse) const noexcept
{
    const auto pos = juce::jlimit (0, numCells - 1, position);
    const auto row = pos / 4, col = pos % 4;
    // snake is the position within a pair of rows: 0..3 falls in the pair's first row, 4..7 in its
    // second.
    const auto snake = pos % 8;
    int cell = pos;

    // Direction 1 reverses each row, so position 5 (row 1, column 1) gives 4 + 3 - 1 = 6.
    // Direction 2 swaps row and column, so position 1 gives cell 4. Direction 3 plays positions
    // 0..3 as cells 3, 7, 11, 15. Directions 0 and anything outside 0..9 play rows left to right.
    switch (direction)
    {
        case 1: cell = 4 * row + 3 - col; break;
        case 2: cell = row + 4 * col; break;
        case 3: cell = (3 - row) + 4 * col; break;
        // Position 5 has snake 5, giving 0 + 11 - 5 = 6, so the second row of each pair runs 7, 6,
        // 5, 4.
        case 4: cell = 8 * (pos / 8) + (snake < 4 ? snake : 11 - snake); break;
        case 5: cell = 8 * (pos / 8) + (snake < 4 ? 3 - snake : snake); break;
        case 6: case 7: case 8: case 9: cell = processSpiralDir (pos, direction - 6); break;
        default: break;
    }
    // Cell 0 becomes 15 and cell 5 becomes 10.
    return reverse ? numCells - 1 - cell : cell;
}

void GateSeqDirShapeHelper::createShapePath (juce::Path& path, int direction, juce::Rectangle<float> bounds) const
{
    if (direction < 0 || direction >= numDirections)
        return;

    // The figure fills the middle 70 % of the width and 60 % of the height, starting 20 % down.
    // Bounds of 0, 0, 100 x 50 give X 15, W 70, Y 10 and H 30.
    const auto X = bounds.getX() + 0.15f * bounds.getWidth();
    const auto W = juce::jmax (0.7f * bounds.getWidth(), 0.0f);
    const auto Y = bounds.getY() + 0.2f * bounds.getHeight();
    const auto H = juce::jmax (0.6f * bounds.getHeight(), 0.0f);
    const auto S = juce::jmax (0.7f * bounds.getHeight(), 0.0f); // the spirals ignore the bounds' y

    juce::Path figure;
    switch (direction)
    {
        // Three horizontal strokes joined by diagonals, with the head at the bottom right pointing
        // right.
        case 0: case 1:
            figure = strokedPolyline ({ { X, Y }, { X + W, Y }, { X, Y + H / 2 }, { X + W, Y + H / 2 }, { X, Y + H }, { X + W, Y + H } }, 4.0f);
            addArrowHead (figure, { { X + W, Y + H }, { X + 0.82f * W, Y + 1.13f * H }, { X + 0.82f * W, Y + 0.87f * H } });
            break;
        // Three vertical strokes joined by diagonals, with the head at the foot of the last one.
        case 2: case 3:
            figure = strokedPolyline ({ { X, Y }, { X, Y + H }, { X + W / 2, Y }, { X + W / 2, Y + H }, { X + W, Y }, { X + W, Y + H } }, 4.0f);
            addArrowHead (figure, { { X + W, Y + H }, { X + 0.8f * W, Y + 0.8f * H }, { X + 1.2f * W, Y + 0.8f * H } });
            break;
        // Four rows joined at alternating ends, with the head at the bottom left pointing left.
        case 4: case 5:
            figure = strokedPolyline ({ { X, Y }, { X + W, Y }, { X + W, Y + H / 3 }, { X, Y + H / 3 },
                                        { X, Y + 2 * H / 3 }, { X + W, Y + 2 * H / 3 }, { X + W, Y + H }, { X, Y + H } }, 4.0f);
            addArrowHead (figure, { { X, Y + H }, { X + 0.2f * W, Y + 0.8f * H }, { X + 0.2f * W, Y + 1.2f * H } });
            break;
        // Every spiral direction shares one inward square spiral, stroked thinner than the other
        // figures.
        default:
            figure = strokedPolyline ({ { X + 0.125f * W, 0.125f * S }, { X + 0.875f * W, 0.125f * S }, { X + 0.875f * W, 0.875f * S },
                                        { X + 0.125f * W, 0.875f * S }, { X + 0.125f * W, 0.375f * S }, { X + 0.625f * W, 0.375f * S },
                                        { X + 0.625f * W, 0.625f * S }, { X + 0.25f * W, 0.625f * S } }, 3.0f);
            addArrowHead (figure, { { X + 0.25f * W, 0.625f * S }, { X + 0.38f * W, 0.5f * S }, { X + 0.38f * W, 0.75f * S } });
            break;
    }

    // Mirroring maps x to W - x. The odd row, column and snake directions are mirrored, and so are
    // spirals 7 and 8.
    const bool mirrored = direction == 1 || direction == 3 || direction == 5 || direction == 7 || direction == 8;
    if (mirrored)
        figure.applyTransform (juce::AffineTransform (-1.0f, 0.0f, W, 0.0f, 1.0f, 0.0f));

    // Spiral 8 is turned by three quarters of a turn and spiral 9 by a quarter.
    const auto turn = direction == 8 ? 4.712389f : direction == 9 ? 1.5707964f : 0.0f;
    if (turn != 0.0f)
    {
        // Turning about the figure's own centre keeps it where it was drawn.
        const auto centre = figure.getBounds().getCentre();
        figure.applyTransform (juce::AffineTransform::rotation (turn, centre.x, centre.y));
    }

    // The figure is appended, so path may already hold other shapes.
    path.addPath (figure);
}
