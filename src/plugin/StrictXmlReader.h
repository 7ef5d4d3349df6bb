#pragma once

#include <JuceHeader.h>

#include <memory>
#include <string_view>

struct DocumentLimit;

/** Reads and builds a document from outside in one pass over its bytes, admitting exactly
    the XML that JUCE's writer puts out for the plug-in's documents and no more: an optional
    `<?xml ...?>` header at the very start, then one element with its attributes in double
    or single quotes and its child elements, whitespace (space, tab, CR, LF) between them,
    the five named entities and numeric references, in valid shortest-form UTF-8 up to
    U+10FFFF. A numeric reference may name any value JUCE's writer puts out for a string,
    up to 0x3FFFFF: JUCE's text holds bytes that are no UTF-8 (a file's name can be any
    bytes) as surrogates and values past U+10FFFF, and the reader builds them as JUCE's
    parser does. Names are ASCII letters, digits, '_', '.' and '-' (an earlier edition's
    unit presets hold names of two digits).
    Anything else makes the bytes no document of ours: text content, comments, processing
    instructions, DOCTYPE and other declarations, CDATA, unquoted values, unknown entities,
    a repeated attribute, an end tag that does not match, a name with a colon (which JUCE's
    value trees would read as a binary block of any size), invalid UTF-8, control characters,
    NUL, or anything but whitespace after the root.
    JUCE's own parser never sees these bytes: it skips, rolls back over or recurses on
    foreign markup in ways no single pass can foresee (some hang it for ever), and it reads
    a value of many references in quadratic time. This reader decodes each value once. */
class StrictXmlReader
{
public:
    // The root element built from the bytes, or null when they are no document of ours,
    // pass the limit in any count (reading stops there), or cannot be built.
    [[nodiscard]] static std::unique_ptr<juce::XmlElement> read (std::string_view bytes, const DocumentLimit& limit);
};
