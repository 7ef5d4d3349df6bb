#pragma once

#include "plugin/DocumentLimit.h"
#include "plugin/StrictXmlReader.h"
#include "plugin/Utf8Bytes.h"

#include <JuceHeader.h>

#include <limits>
#include <string_view>

// Reading and counting documents in tests, outside any limit of the plug-in's.
namespace XmlCounts
{
inline constexpr auto any = std::numeric_limits<std::size_t>::max();
inline const DocumentLimit unlimited { any, any, any, any, 64 };

// What an element holds: elements, attributes, the most attributes one element holds,
// and the depth.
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

// A document of ours of any size, as the strict reader builds it; null when refused.
inline std::unique_ptr<juce::XmlElement> read (std::string_view bytes) { return StrictXmlReader::read (bytes, unlimited); }
inline std::unique_ptr<juce::XmlElement> read (const std::string& bytes) { return read (std::string_view (bytes)); }
inline std::unique_ptr<juce::XmlElement> read (const juce::String& text) { return read (utf8Bytes (text)); }

inline bool admits (const DocumentLimit& limit, std::string_view bytes) { return StrictXmlReader::read (bytes, limit) != nullptr; }

// The counts of a document the strict reader takes, whatever its size.
inline XmlCensus censusOf (std::string_view bytes)
{
    const auto document = read (bytes);
    jassert (document != nullptr);
    auto census = document != nullptr ? built (*document) : XmlCensus {};
    census.bytes = bytes.size();
    return census;
}
} // namespace XmlCounts
