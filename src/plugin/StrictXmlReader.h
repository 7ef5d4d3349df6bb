#pragma once

#include "plugin/XmlCensus.h"

#include <optional>
#include <string_view>

struct DocumentLimit;

/** Reads a text as exactly the XML that JUCE's writer puts out, which is all the plug-in
    writes: an optional `<?xml ...?>` header at the very start, then one element with its
    attributes in double or single quotes, child elements, text, whitespace, the five
    named entities and numeric character references, in valid shortest-form UTF-8.
    Anything else makes the text no document of ours: comments, processing instructions,
    DOCTYPE and other declarations, CDATA, unquoted values, unknown entities, a repeated
    attribute, an end tag that does not match, invalid or overlong UTF-8, control
    characters, NUL, or anything but whitespace after the root. JUCE's parser skips,
    rolls back over or recurses on most of those in ways no single pass can foresee (some
    hang it for ever); inside this grammar it builds exactly what the census counts. */
class StrictXmlReader
{
public:
    // The census of a document within `limit`; nothing when the text is no document of
    // ours or passes the limit in any count, where reading stops.
    [[nodiscard]] static std::optional<XmlCensus> census (std::string_view text, const DocumentLimit& limit);
};
