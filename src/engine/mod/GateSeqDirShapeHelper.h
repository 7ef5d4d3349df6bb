#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The ten play orders of the gate sequencer's 4 x 4 grid (cell = 4 x row +
    column, row 0 at the top) and the arrow icons the direction chooser shows.
    Shared process-wide; read-only after construction, so any thread may use it. */
class GateSeqDirShapeHelper
{
public:
    static constexpr int numCells = 16;
    static constexpr int numDirections = 10;

    GateSeqDirShapeHelper();

    // Cell of one of the four inward spirals (0..3) at a position 0..15.
    [[nodiscard]] int processSpiralDir (int position, int spiral) const noexcept;

    // Cell played at a sequence position (0..15) for a direction 0..9;
    // other directions play rows. reverse turns the grid by half a turn.
    [[nodiscard]] int cellAt (int position, int direction, bool reverse) const noexcept;

    // Adds the stroked arrow figure of a direction to path; nothing for a
    // direction outside 0..9.
    void createShapePath (juce::Path& path, int direction, juce::Rectangle<float> bounds) const;

private:
    std::array<std::array<int, numCells>, 4> spiralOrders;
};
