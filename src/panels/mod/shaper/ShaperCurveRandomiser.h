#pragma once

#include "data/ShaperData.h"

/** The curve dice: a random shaper curve of one of three kinds, each starting at x = 0
    with x never decreasing, y within 0-1 and curvature within -1 to 1.
      random points: 4 to 32 points evenly spaced, random heights and bends;
      ramps:         4 to 16 falling ramps, rising ramps or triangles (8 to 32 points),
                     with random bends and peak heights, or none, decided once per curve;
      steps:         3 to 31 flat levels (6 to 62 points) that end on the first level. */
struct ShaperCurveRandomiser
{
    enum class Kind
    {
        randomPoints,
        ramps,
        steps
    };
    static constexpr int numKinds = 3;

    // Reseeds the generator from the clock and picks the kind with it.
    static ShaperPointList make (juce::Random& random);
    static ShaperPointList make (juce::Random& random, Kind kind);
};
