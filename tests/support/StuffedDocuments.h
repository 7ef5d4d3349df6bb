#pragma once

#include "plugin/DocumentLimit.h"

#include <JuceHeader.h>

#include <functional>
#include <vector>

/** A valid document stuffed with names no real document holds, at one of its limit's
    counts exactly or one past it: many attributes on one element, many in all, many
    elements, deep nesting, one very long name. The junk goes into the element named
    `target` (the root when empty), so a reader that keeps that element keeps the junk. */
struct StuffedDocument
{
    juce::String what;
    bool withinLimit;
    juce::String text;
};

namespace StuffedDocuments
{
inline juce::String textOf (const juce::XmlElement& document) { return document.toString (juce::XmlElement::TextFormat().singleLine()); }

inline XmlCensus censusOf (const juce::String& text) { return XmlCensus::of (text.toRawUTF8(), text.getNumBytesAsUTF8()); }

// A document's text as a host's state chunk carries it: magic number, length, text, zero.
inline juce::MemoryBlock chunkOf (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The element named `target` in a document (the root when empty), or null.
template <typename Element>
Element* targetIn (Element& document, const juce::String& target)
{
    return target.isEmpty() ? &document : document.getChildByName (target);
}

// `count` attributes, each name used once, on new child elements of the target that hold
// at most `perElement` each: the stuffing that costs JUCE the most per byte.
inline void addJunkAttributes (juce::XmlElement& into, std::size_t count, std::size_t perElement)
{
    for (int n = 0; count > 0; ++n)
    {
        const auto here = std::min (count, perElement);
        auto* child = into.createNewChildElement ("junk");
        for (std::size_t i = 0; i < here; ++i)
            child->setAttribute ("j" + juce::String (n) + "_" + juce::String ((juce::int64) i), "0");
        count -= here;
    }
}

// One document per count of the limit, at it and one past it, and one with a declaration.
inline std::vector<StuffedDocument> of (const juce::XmlElement& valid, const DocumentLimit& limit, const juce::String& target = {})
{
    const auto base = censusOf (textOf (valid));
    const auto onTarget = (std::size_t) targetIn (valid, target)->getNumAttributes();
    const auto targetDepth = std::size_t (target.isEmpty() ? 1 : 2);

    // The document with a change to its target element, as text.
    const auto stuffed = [&] (const std::function<void (juce::XmlElement&)>& change)
    {
        juce::XmlElement copy (valid);
        change (*targetIn (copy, target));
        return textOf (copy);
    };
    // A name that takes every byte the limit leaves.
    const auto withShortName = stuffed ([] (juce::XmlElement& e) { e.setAttribute ("n", "0"); });
    const auto longestName = 1 + (int) (limit.bytes - (std::size_t) withShortName.getNumBytesAsUTF8());

    using Stuffing = std::function<void (juce::XmlElement&, std::size_t extra)>;
    const std::pair<const char*, Stuffing> stuffings[] = {
        { "attributes on one element",
          [&] (juce::XmlElement& e, std::size_t extra)
          {
              for (auto n = onTarget; n < limit.attributesOnOneElement + extra; ++n)
                  e.setAttribute ("junk" + juce::String ((juce::int64) n), "0");
          } },
        { "attributes in all",
          [&] (juce::XmlElement& e, std::size_t extra) { addJunkAttributes (e, limit.attributes + extra - base.attributes, limit.attributesOnOneElement); } },
        { "elements",
          [&] (juce::XmlElement& e, std::size_t extra)
          {
              for (auto n = base.elements; n < limit.elements + extra; ++n)
                  e.createNewChildElement ("junk");
          } },
        { "nesting",
          [&] (juce::XmlElement& e, std::size_t extra)
          {
              auto* inner = &e;
              for (auto level = targetDepth; level < limit.depth + extra; ++level)
                  inner = inner->createNewChildElement ("junk");
          } },
        { "a very long name",
          [&] (juce::XmlElement& e, std::size_t extra) { e.setAttribute (juce::String::repeatedString ("n", longestName + (int) extra), "0"); } },
    };

    std::vector<StuffedDocument> documents;
    for (const auto& [what, stuffing] : stuffings)
        for (const std::size_t extra : { 0u, 1u })
            documents.push_back ({ juce::String (what) + (extra == 0 ? ", at the limit" : ", one past"), extra == 0,
                                   stuffed ([&, &stuffing = stuffing] (juce::XmlElement& e) { stuffing (e, extra); }) });
    documents.push_back ({ "a declaration", false, "<!DOCTYPE junk [<!ENTITY e \"junk\">]>" + textOf (valid).fromFirstOccurrenceOf ("?>", false, false) });
    return documents;
}
} // namespace StuffedDocuments
