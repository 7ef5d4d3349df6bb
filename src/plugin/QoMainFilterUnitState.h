#pragma once

#include <JuceHeader.h>

class FilterEngineData;

/** Writes the main filter's current values into a unit-preset tree, as the effect
    rack's main-filter slot saves them: four common values on the tree itself and one
    child per engine. Values only (no modulation slots); power and master gains are
    not part of a unit preset. */
struct QoMainFilterUnitState
{
    static void write (const FilterEngineData& data, juce::ValueTree& tree);
};
