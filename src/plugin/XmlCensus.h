#pragma once

#include <cstddef>

/** What JUCE's parser builds from a document: its bytes, its elements (each run of text
    among them, which JUCE keeps as an element with one attribute), its attributes, the
    most attributes one element holds, and its depth.
    Parsing, the value trees built from the elements and the elements written back from
    those trees all cost more than linear time in some of these counts. */
struct XmlCensus
{
    std::size_t bytes = 0;
    std::size_t elements = 0;
    std::size_t attributes = 0;
    std::size_t mostAttributesOnOneElement = 0;
    std::size_t depth = 0;
};
