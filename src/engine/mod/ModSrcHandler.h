#pragma once

#include <juce_core/juce_core.h>

/** Names of the 56 modulation sources and the 16 control-sequencer lanes: the short
    label a modulation slot shows, and the name that serves as the drag-and-drop
    description of a source or lane. Built once, shared through juce::SharedResourcePointer. */
class ModSrcHandler
{
public:
    ModSrcHandler();

    /** Entry i labels ModId i; entries 56..63 stay empty so any slot value up to 64 is safe. */
    std::array<juce::String, 64> shortLabels;
    juce::StringArray sourceNames;
    juce::StringArray laneNames;
};
