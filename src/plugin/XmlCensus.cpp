/*
 * Counts a text's bytes, elements, attributes, the most attributes on one element and its element
 * depth in one forward scan, without checking that it is well formed. The scan steps byte by byte
 * to each '<', skips comments, CDATA and processing instructions whole, notes other '<!'
 * declarations, lowers the open count on end tags and hands each start tag to readStartTag.
 */
#include "plugin/XmlCensus.h"

#include <algorithm>
#include <string_view>

namespace
{
// A read position over a view that never passes its end: advance runs only after an atEnd check,
// and skipPast stops at the size.
class Cursor
{
public:
    explicit Cursor (std::string_view t) noexcept : text (t) {}

    bool atEnd() const noexcept { return pos >= text.size(); }
    char current() const noexcept { return text[pos]; }
    bool startsWith (std::string_view prefix) const noexcept { return text.substr (pos, prefix.size()) == prefix; }
    void advance() noexcept { ++pos; }

    // Moves past the next `terminator`, or to the end when there is none.
    void skipPast (std::string_view terminator) noexcept
    {
        const auto found = text.find (terminator, pos);
        pos = found == std::string_view::npos ? text.size() : found + terminator.size();
    }

private:
    std::string_view text;
    std::size_t pos = 0;
};

// Reads a start tag from just after its '<' to just after its '>'; counts the '=' signs
// outside quoted values. True when the tag closes itself ("/>").
bool readStartTag (Cursor& in, std::size_t& attributes) noexcept
{
    // The last non-space character outside quotes, or the quote itself after a value, so a '/'
    // inside a value never marks the tag as closing itself. For `a x="1" y='2'/>` the count
    // reaches 2 and the '/' before '>' returns true.
    char lastOutsideQuotes = 0;
    while (! in.atEnd())
    {
        const auto c = in.current();
        in.advance();
        if (c == '"' || c == '\'')
        {
            // A quote that is never closed runs to the end of the text.
            in.skipPast (std::string_view (&c, 1));
            lastOutsideQuotes = c;
        }
        else if (c == '>')
            return lastOutsideQuotes == '/';
        else
        {
            if (c == '=')
                ++attributes;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                lastOutsideQuotes = c;
        }
    }
    return false;
}
} // namespace

XmlCensus XmlCensus::of (const char* text, std::size_t length) noexcept
{
    XmlCensus census;
    census.bytes = length;
    if (text == nullptr)
        return census;

    Cursor in ({ text, length });
    std::size_t open = 0;
    while (! in.atEnd())
    {
        if (in.current() != '<')
        {
            in.advance();
            continue;
        }
        if (in.startsWith ("<!--"))
            in.skipPast ("-->");
        else if (in.startsWith ("<![CDATA["))
            in.skipPast ("]]>");
        else if (in.startsWith ("<?"))
            in.skipPast ("?>");
        else if (in.startsWith ("<!"))
        {
            census.hasDeclaration = true;
            in.skipPast (">");
        }
        else if (in.startsWith ("</"))
        {
            // A stray end tag never takes the count below zero.
            open -= open > 0 ? 1 : 0;
            in.skipPast (">");
        }
        else
        {
            in.advance();
            ++census.elements;
            // Depth is taken before a self-closing tag is undone, so "<a/>" gives depth 1.
            census.depth = std::max (census.depth, ++open);
            std::size_t attributes = 0;
            if (readStartTag (in, attributes))
                --open;
            census.attributes += attributes;
            census.mostAttributesOnOneElement = std::max (census.mostAttributesOnOneElement, attributes);
        }
    }
    return census;
}
