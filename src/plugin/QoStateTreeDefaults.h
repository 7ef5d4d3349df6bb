#pragma once

#include <JuceHeader.h>

/** Builds the five state trees with their default properties. Property order is the
    attribute order of the saved document, and value types (int, double, text) matter
    because the document writes them differently. */
struct QoStateTreeDefaults
{
    static juce::ValueTree makeMainTree();
    static juce::ValueTree makeFilterMainTree();
    static juce::ValueTree makeModMainTree();
    static juce::ValueTree makeFxMainTree();
    static juce::ValueTree makeTrigSeqTree();
};
