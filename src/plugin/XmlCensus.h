#pragma once

#include <cstddef>

/** What an XML text would make a parser build, counted in one pass over the bytes before
    any parser runs. JUCE's parser, the value trees built from its elements and the
    elements written back from those trees all cost more than linear time in some of
    these counts, so a document is weighed here first. The counts never fall short of what
    JUCE's parser builds: every attribute needs an '=', and markup the parser skips
    (comments, processing instructions, CDATA) is skipped here too. */
struct XmlCensus
{
    std::size_t bytes = 0;
    std::size_t elements = 0;
    std::size_t attributes = 0;
    std::size_t mostAttributesOnOneElement = 0;
    std::size_t depth = 0;
    // A DOCTYPE or any other declaration: the plug-in never writes one, and JUCE would
    // expand the entities it defines, each into as much text as it likes.
    bool hasDeclaration = false;

    static XmlCensus of (const char* text, std::size_t length) noexcept;
};
