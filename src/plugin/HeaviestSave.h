#pragma once

#include "plugin/XmlCensus.h"

#include <JuceHeader.h>

#include <vector>

/** Weighs a state as the heaviest document the plug-in could ever save from it, so that
    a load admits nothing whose save the same limit would refuse. The plug-in itself only
    ever writes what a state of full racks holds (HeaviestState.xml: every element and
    attribute the editor writes, with the most bytes JUCE writes for each value), and
    it writes no value longer than that or than a number; what it does not know it keeps
    as it stands. So the weight is the union of the state with that full state, every
    value at the longest it has or can get, in JUCE's wrapped text form with every
    attribute on a line of its own: any save made from the state, after any edit, weighs
    no more, and weighs the same again. */
class HeaviestSave
{
public:
    // The most bytes JUCE writes for a number (an int, or a double as a variant or an
    // attribute writes it, "-2.2250738585072014e-308").
    static constexpr std::size_t longestNumber = 24;

    // The state document's five trees in document order, or invalid trees for those it
    // lacks.
    [[nodiscard]] static XmlCensus of (const std::vector<juce::ValueTree>& trees);

    // The full state: the root element with the five trees, each attribute's value the
    // most bytes JUCE writes for it.
    [[nodiscard]] static const juce::XmlElement& fullState();

    // The bytes JUCE writes for an attribute's value, escapes included.
    [[nodiscard]] static std::size_t writtenLength (const juce::String& value);
};
