#pragma once

#include <functional>

/** The eight LFO wave shapes as functions of a phase in [0, 1] giving a value in [0, 1]:
    0 bell, 1 triangle, 2 ramp, 3 S-shaped rise, 4 rise-fall-rise, 5 rectangle,
    6 three levels, 7 four levels. Shared through juce::SharedResourcePointer. */
class qoWavetableHandler
{
public:
    static constexpr int numWaves = 8;

    /** The wave function of one shape; an index outside 0..7 gives the ramp. */
    [[nodiscard]] std::function<float (float)> getWavetableFunc (int index) const;
};
