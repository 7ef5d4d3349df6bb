/*
 * Checks the helper that maps a play position to a cell of a 4x4 grid for each of ten directions,
 * with a reverse flag, and draws one arrow figure per direction. The expected orders are listed in
 * full, so any change to a direction's path shows up here cell by cell.
 */
#include "engine/mod/GateSeqDirShapeHelper.h"

#include <gtest/gtest.h>

#include <array>

TEST (GateSeqDirShapeHelper, everyDirectionPlaysItsOrderAndReverseTurnsTheGrid)
{
    using Order = std::array<int, 16>;
    // Cells are numbered row by row, and each row lists the order a direction visits them.
    // Direction 2 reads columns downwards (0, 4, 8, 12); directions 6 to 9 spiral inwards.
    const Order orders[] = {
        { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 },
        { 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12 },
        { 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15 },
        { 3, 7, 11, 15, 2, 6, 10, 14, 1, 5, 9, 13, 0, 4, 8, 12 },
        { 0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12 },
        { 3, 2, 1, 0, 4, 5, 6, 7, 11, 10, 9, 8, 12, 13, 14, 15 },
        { 0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9 },
        { 3, 2, 1, 0, 4, 8, 12, 13, 14, 15, 11, 7, 6, 5, 9, 10 },
        { 0, 4, 8, 12, 13, 14, 15, 11, 7, 3, 2, 1, 5, 9, 10, 6 },
        { 3, 7, 11, 15, 14, 13, 12, 8, 4, 0, 1, 2, 6, 10, 9, 5 },
    };

    GateSeqDirShapeHelper helper;
    for (int direction = 0; direction < 10; ++direction)
        for (int pos = 0; pos < 16; ++pos)
        {
            const auto expected = orders[direction][(size_t) pos];
            EXPECT_EQ (helper.cellForPosition (pos, direction, false), expected) << "direction " << direction << " pos " << pos;
            // Reverse maps cell c to 15 - c, a half turn of the grid: direction 0, position 1
            // gives cell 1 forwards and 14 reversed.
            EXPECT_EQ (helper.cellForPosition (pos, direction, true), 15 - expected) << "direction " << direction << " pos " << pos;
        }

    // Unknown directions play rows; positions from a bad state stay on the grid.
    for (int direction : { -1, 10, 99 })
        EXPECT_EQ (helper.cellForPosition (6, direction, false), 6);
    // Only the range of the result is checked here, not which cell a bad position lands on.
    for (int pos : { -5, 16, 1000 })
    {
        const auto cell = helper.cellForPosition (pos, 7, true);
        EXPECT_TRUE (cell >= 0 && cell < 16);
    }
}

TEST (GateSeqDirShapeHelper, drawsAnArrowForEachDirectionOnly)
{
    GateSeqDirShapeHelper helper;
    for (int direction = -1; direction <= 10; ++direction)
    {
        juce::Path path;
        helper.createShapePath (path, direction, { 0, 0, 100, 100 });
        // Only directions 0 to 9 draw a figure, so -1 and 10 leave the path empty.
        EXPECT_EQ (path.isEmpty(), direction < 0 || direction > 9) << direction;
    }

    // A mirrored variant is the same figure, flipped: same size.
    juce::Path rows, mirroredRows;
    helper.createShapePath (rows, 0, { 0, 0, 100, 100 });
    helper.createShapePath (mirroredRows, 1, { 0, 0, 100, 100 });
    // Comparing bounds checks size alone, not which way the figure points.
    EXPECT_NEAR (rows.getBounds().getWidth(), mirroredRows.getBounds().getWidth(), 1.0e-3f);
    EXPECT_NEAR (rows.getBounds().getHeight(), mirroredRows.getBounds().getHeight(), 1.0e-3f);
}
