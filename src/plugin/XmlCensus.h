#pragma once

#include <cstddef>

/** What a document holds: its bytes, its elements, its attributes, the most attributes one
    element holds, and its depth. The value trees built from the elements and the
    elements written back from those trees cost more than linear time in some of these
    counts. */
struct XmlCensus
{
    std::size_t bytes = 0;
    std::size_t elements = 0;
    std::size_t attributes = 0;
    std::size_t mostAttributesOnOneElement = 0;
    std::size_t depth = 0;
};
