#include "plugin/StrictXmlReader.h"

#include "plugin/DocumentLimit.h"

#include <algorithm>
#include <vector>

namespace
{
bool isNameChar (unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '.' || c == '-';
}

bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Code points that a text run may consist of and still count as empty (JUCE drops runs of
// whitespace; counting such a run anyway only ever counts too much).
bool isSpaceCodePoint (unsigned long c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

bool isCharacter (unsigned long c) noexcept { return c >= 1 && c <= 0x10ffff && ! (c >= 0xd800 && c <= 0xdfff); }

class Reader
{
public:
    Reader (std::string_view t, const DocumentLimit& l) : text (t), limit (l) {}

    std::optional<XmlCensus> read()
    {
        census.bytes = text.size();
        if (text.size() > limit.bytes)
            return std::nullopt;
        if (startsWith ("<?xml") && ! readHeader())
            return std::nullopt;
        skipSpace();
        if (! (at ('<') && readElement()))
            return std::nullopt;
        skipSpace();
        if (pos != text.size())
            return std::nullopt;
        return census;
    }

private:
    bool atEnd() const noexcept { return pos >= text.size(); }
    bool at (char c) const noexcept { return pos < text.size() && text[pos] == c; }
    bool startsWith (std::string_view s) const noexcept { return text.substr (pos, s.size()) == s; }
    unsigned char byte() const noexcept { return (unsigned char) text[pos]; }

    bool skipSpace() noexcept
    {
        const auto start = pos;
        while (! atEnd() && isSpace (text[pos]))
            ++pos;
        return pos != start;
    }

    bool expect (char c) noexcept
    {
        if (! at (c))
            return false;
        ++pos;
        return true;
    }

    std::string_view readName() noexcept
    {
        const auto start = pos;
        while (! atEnd() && isNameChar (byte()))
            ++pos;
        return text.substr (start, pos - start);
    }

    // One UTF-8 character of printable text, shortest form and no surrogate; its code point,
    // or 0 when the bytes are no such character.
    unsigned long readCharacter() noexcept
    {
        const auto lead = byte();
        if (lead < 0x80)
        {
            ++pos;
            return lead >= 0x20 && lead != 0x7f ? lead : 0;
        }
        const int length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
        if (length == 0 || pos + (std::size_t) length > text.size())
            return 0;
        unsigned long c = lead & (0x7fu >> length);
        for (int i = 1; i < length; ++i)
        {
            const auto next = (unsigned char) text[pos + (std::size_t) i];
            if ((next & 0xc0) != 0x80)
                return 0;
            c = (c << 6) | (next & 0x3fu);
        }
        static constexpr unsigned long shortest[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (c < shortest[length] || ! isCharacter (c))
            return 0;
        pos += (std::size_t) length;
        return c;
    }

    // After the '&': one of the five named entities or a numeric reference to a character.
    std::optional<unsigned long> readReference() noexcept
    {
        static constexpr std::pair<std::string_view, char> named[] = {
            { "amp;", '&' }, { "lt;", '<' }, { "gt;", '>' }, { "quot;", '"' }, { "apos;", '\'' },
        };
        for (const auto& [name, c] : named)
            if (startsWith (name))
            {
                pos += name.size();
                return (unsigned long) c;
            }
        if (! expect ('#'))
            return std::nullopt;
        const bool hex = expect ('x');
        const std::size_t mostDigits = hex ? 6 : 7;
        unsigned long c = 0;
        std::size_t digits = 0;
        for (; ! atEnd() && digits <= mostDigits; ++pos, ++digits)
        {
            const auto d = byte();
            if (d >= '0' && d <= '9')
                c = c * (hex ? 16 : 10) + (d - '0');
            else if (hex && ((d | 0x20) >= 'a' && (d | 0x20) <= 'f'))
                c = c * 16 + ((d | 0x20) - 'a' + 10);
            else
                break;
        }
        if (digits == 0 || digits > mostDigits || ! expect (';') || ! isCharacter (c))
            return std::nullopt;
        return c;
    }

    // The header JUCE writes: pseudo-attributes whose values hold no markup, so that its
    // end is the first "?>" as JUCE looks for it.
    bool readHeader()
    {
        pos += 5;
        for (;;)
        {
            const bool spaced = skipSpace();
            if (startsWith ("?>"))
            {
                pos += 2;
                return true;
            }
            if (! spaced || readName().empty())
                return false;
            skipSpace();
            if (! expect ('='))
                return false;
            skipSpace();
            if (! (at ('"') || at ('\'')))
                return false;
            const auto quote = text[pos++];
            while (! atEnd() && (isNameChar (byte()) && byte() != ':'))
                ++pos;
            if (! expect (quote))
                return false;
        }
    }

    bool readQuotedValue()
    {
        if (! (at ('"') || at ('\'')))
            return false;
        const auto quote = text[pos++];
        while (! atEnd())
        {
            const auto c = text[pos];
            if (c == quote)
            {
                ++pos;
                return true;
            }
            if (c == '<')
                return false;
            if (c == '&')
            {
                ++pos;
                if (! readReference())
                    return false;
            }
            else if (readCharacter() == 0)
                return false;
        }
        return false;
    }

    bool countElement (std::size_t depth) noexcept
    {
        census.depth = std::max (census.depth, depth);
        return ++census.elements <= limit.elements && depth <= limit.depth;
    }

    bool countAttributes (std::vector<std::string_view>& names)
    {
        census.attributes += names.size();
        census.mostAttributesOnOneElement = std::max (census.mostAttributesOnOneElement, names.size());
        std::sort (names.begin(), names.end());
        return std::adjacent_find (names.begin(), names.end()) == names.end();
    }

    // From the '<' of a start tag to the end of its element.
    bool readElement()
    {
        ++pos;
        const auto name = readName();
        if (name.empty() || ! countElement (openNames.size() + 1))
            return false;

        auto& names = attributeNames;
        names.clear();
        for (;;)
        {
            const bool spaced = skipSpace();
            if (startsWith ("/>"))
            {
                pos += 2;
                return countAttributes (names);
            }
            if (expect ('>'))
                break;
            const auto attribute = readName();
            if (! spaced || attribute.empty())
                return false;
            skipSpace();
            if (! expect ('='))
                return false;
            skipSpace();
            if (! readQuotedValue())
                return false;
            names.push_back (attribute);
            if (census.attributes + names.size() > limit.attributes || names.size() > limit.attributesOnOneElement)
                return false;
        }
        if (! countAttributes (names))
            return false;

        openNames.push_back (name);
        const bool read = readContent();
        openNames.pop_back();
        return read;
    }

    // The children and text of the innermost open element, then its end tag.
    bool readContent()
    {
        while (! atEnd())
        {
            if (startsWith ("</"))
            {
                pos += 2;
                if (readName() != openNames.back())
                    return false;
                skipSpace();
                return expect ('>');
            }
            if (at ('<'))
            {
                if (pos + 1 >= text.size() || ! isNameChar ((unsigned char) text[pos + 1]) || ! readElement())
                    return false;
                continue;
            }
            if (! readText())
                return false;
        }
        return false;
    }

    // A run of text up to the next markup: JUCE makes it an element unless it is all space.
    bool readText()
    {
        bool holdsText = false;
        while (! atEnd() && ! at ('<'))
        {
            if (isSpace (text[pos]))
            {
                ++pos;
                continue;
            }
            unsigned long c = 0;
            if (expect ('&'))
            {
                const auto reference = readReference();
                if (! reference)
                    return false;
                c = *reference;
            }
            else if ((c = readCharacter()) == 0)
                return false;
            holdsText = holdsText || ! isSpaceCodePoint (c);
        }
        if (! holdsText)
            return true;
        // JUCE keeps a run's text as the one attribute of its element.
        census.mostAttributesOnOneElement = std::max<std::size_t> (census.mostAttributesOnOneElement, 1);
        return countElement (openNames.size() + 1) && ++census.attributes <= limit.attributes;
    }

    std::string_view text;
    const DocumentLimit& limit;
    std::size_t pos = 0;
    XmlCensus census;
    std::vector<std::string_view> openNames;
    std::vector<std::string_view> attributeNames;
};
} // namespace

std::optional<XmlCensus> StrictXmlReader::census (std::string_view text, const DocumentLimit& limit) { return Reader (text, limit).read(); }
