#pragma once

#include <JuceHeader.h>

/** The play directions of the gate sequencer's 4 x 4 grid (cell = 4 row + column): rows,
    columns and snakes from either side, and four inward spirals; and the arrow figure
    that the direction selector draws for each. Read-only after construction; shared
    process-wide through juce::SharedResourcePointer. */
class GateSeqDirShapeHelper
{
public:
    static constexpr int numCells = 16;
    static constexpr int numDirections = 10;

    GateSeqDirShapeHelper();

    /** The cell of a spiral (0-3) at a position (0-15). */
    [[nodiscard]] int processSpiralDir (int position, int spiral) const noexcept;

    /** The cell played at a sequence position (0-15) in a direction; any direction outside
        0-9 plays rows. With reverse the grid is turned by half a turn (15 - cell). */
    [[nodiscard]] int cellAt (int position, int direction, bool reverse) const noexcept;

    /** Adds the stroked arrow figure of a direction (0-9) to the path. */
    void createShapePath (juce::Path& path, int direction, juce::Rectangle<float> bounds) const;

    std::array<std::array<int, numCells>, 4> spiralOrders;
};
