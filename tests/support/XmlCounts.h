#pragma once

#include "plugin/DocumentLimit.h"

#include <JuceHeader.h>

#include <limits>

// Counting documents in tests, outside any limit of the plug-in's.
namespace XmlCounts
{
inline constexpr auto any = std::numeric_limits<std::size_t>::max();
inline const DocumentLimit unlimited { any, any, any, any, 64 };

// What JUCE's parser built: elements (text elements among them), attributes, the most
// attributes one element holds, and the depth.
inline XmlCensus built (const juce::XmlElement& e, std::size_t level = 1)
{
    XmlCensus census;
    census.elements = 1;
    census.depth = level;
    census.attributes = census.mostAttributesOnOneElement = (std::size_t) e.getNumAttributes();
    for (auto* child : e.getChildIterator())
    {
        const auto inner = built (*child, level + 1);
        census.elements += inner.elements;
        census.attributes += inner.attributes;
        census.mostAttributesOnOneElement = std::max (census.mostAttributesOnOneElement, inner.mostAttributesOnOneElement);
        census.depth = std::max (census.depth, inner.depth);
    }
    return census;
}
} // namespace XmlCounts
