#include "plugin/StrictXmlReader.h"

#include "plugin/DocumentLimit.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
// No colon: JUCE's value trees read a name "base64:x" as a binary block of any size.
bool isNameChar (unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isCharacter (unsigned long c) noexcept { return c >= 1 && c <= 0x10ffff && ! (c >= 0xd800 && c <= 0xdfff); }

// JUCE's text reads bytes that are no UTF-8 leniently, as values up to 0x3FFFFF
// (surrogates and values past U+10FFFF among them), and its writer puts each out as a
// numeric reference. A Linux file name is any bytes, so a preset's name or a folder's path
// saves so, and must read back as it was.
bool isWrittenReference (unsigned long c) noexcept { return c >= 1 && c <= 0x3fffff; }

// A value in the bytes JUCE's text holds for it: UTF-8's form, carried on past U+10FFFF.
void appendAsJuceText (std::string& out, unsigned long c)
{
    char bytes[4];
    juce::CharPointer_UTF8 end (bytes);
    end.write ((juce::juce_wchar) c);
    out.append (bytes, (std::size_t) (end.getAddress() - bytes));
}

// A string of these very bytes, as JUCE's parser makes it (fromUTF8 asserts they are
// UTF-8, which a decoded surrogate is not).
juce::String textOf (std::string_view bytes) { return { juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()) }; }

juce::Identifier identifierOf (std::string_view name)
{
    return { juce::String::CharPointerType (name.data()), juce::String::CharPointerType (name.data() + name.size()) };
}

// JUCE's XmlElement adds an attribute only after walking all it holds (setAttribute), so
// an element of n attributes would take n² steps to build; JUCE's own parser appends to
// the private list instead. The list is reached the one way the language leaves open: an
// explicit instantiation, whose template arguments are exempt from access checks.
auto& attributeListOf (juce::XmlElement&);

template <auto attributeList>
struct AttributeListAccess
{
    friend auto& attributeListOf (juce::XmlElement& element) { return element.*attributeList; }
};
template struct AttributeListAccess<&juce::XmlElement::attributes>;

// Appends attributes to an element that holds none yet, each in constant time; the
// caller makes sure no name comes twice.
class AttributeAppender
{
public:
    explicit AttributeAppender (juce::XmlElement& element) : appender (attributeListOf (element)) {}

    void append (const juce::Identifier& name, const juce::String& value) { appender.append (new Node (name, value)); }

private:
    using List = std::remove_reference_t<decltype (attributeListOf (std::declval<juce::XmlElement&>()))>;
    using Node = std::remove_pointer_t<decltype (std::declval<List&>().get())>;
    typename List::Appender appender;
};

class Reader
{
public:
    Reader (std::string_view t, const DocumentLimit& l) : text (t), limit (l) {}

    std::unique_ptr<juce::XmlElement> read()
    {
        if (text.size() > limit.bytes)
            return nullptr;
        if (startsWith ("<?xml") && ! readHeader())
            return nullptr;
        skipSpace();
        if (! at ('<'))
            return nullptr;
        auto root = readElement (1);
        skipSpace();
        return pos == text.size() ? std::move (root) : nullptr;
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

    // One UTF-8 character of printable text, shortest form, no surrogate and no code point
    // past U+10FFFF; its code point, or 0 when the bytes are no such character.
    unsigned long readCharacter() noexcept
    {
        const auto lead = byte();
        if (lead < 0x80)
        {
            ++pos;
            return lead >= 0x20 && lead != 0x7f ? lead : 0;
        }
        const int length = lead > 0xf4 ? 0 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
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

    // After the '&': one of the five named entities or a numeric reference to a value
    // JUCE's writer puts out.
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
        if (digits == 0 || digits > mostDigits || ! expect (';') || ! isWrittenReference (c))
            return std::nullopt;
        return c;
    }

    // The header JUCE writes: pseudo-attributes whose values hold no markup.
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
            while (! atEnd() && isNameChar (byte()))
                ++pos;
            if (! expect (quote))
                return false;
        }
    }

    // A quoted value, its references decoded; the text is made once, from the bytes as
    // they stand or, where references were read, from their decoding.
    std::optional<juce::String> readQuotedValue()
    {
        if (! (at ('"') || at ('\'')))
            return std::nullopt;
        const auto quote = text[pos++];
        const auto start = pos;
        const auto isPlain = [quote] (unsigned char c) { return c >= 0x20 && c < 0x7f && c != quote && c != '<' && c != '&'; };
        bool decoding = false;
        for (;;)
        {
            auto from = pos;
            while (! atEnd() && isPlain (byte()))
                ++pos;
            if (decoding && pos != from)
                decoded.append (text.data() + from, pos - from);
            if (atEnd() || at ('<'))
                return std::nullopt;
            if (at (quote))
            {
                const auto value = decoding ? textOf (decoded) : textOf (text.substr (start, pos - start));
                ++pos;
                return value;
            }
            if (expect ('&'))
            {
                if (! std::exchange (decoding, true))
                    decoded.assign (text.data() + start, pos - 1 - start);
                const auto reference = readReference();
                if (! reference)
                    return std::nullopt;
                appendAsJuceText (decoded, *reference);
                continue;
            }
            from = pos;
            if (readCharacter() == 0)
                return std::nullopt;
            if (decoding)
                decoded.append (text.data() + from, pos - from);
        }
    }

    bool countElement (std::size_t depth) noexcept { return ++elementsRead <= limit.elements && depth <= limit.depth; }

    // From the '<' of a start tag at this depth (the root at 1) to the end of its element.
    std::unique_ptr<juce::XmlElement> readElement (std::size_t depth)
    {
        ++pos;
        const auto name = readName();
        if (name.empty() || ! countElement (depth))
            return nullptr;
        auto element = std::make_unique<juce::XmlElement> (identifierOf (name));
        AttributeAppender attributes (*element);

        attributeNames.clear();
        for (;;)
        {
            const bool spaced = skipSpace();
            if (startsWith ("/>"))
            {
                pos += 2;
                return namesAreUnique() ? std::move (element) : nullptr;
            }
            if (expect ('>'))
                break;
            const auto attribute = readName();
            if (! spaced || attribute.empty())
                return nullptr;
            skipSpace();
            if (! expect ('='))
                return nullptr;
            skipSpace();
            const auto value = readQuotedValue();
            if (! value)
                return nullptr;
            attributeNames.push_back (attribute);
            if (++attributesRead > limit.attributes || attributeNames.size() > limit.attributesOnOneElement)
                return nullptr;
            attributes.append (identifierOf (attribute), *value);
        }
        if (! namesAreUnique() || ! readContent (*element, name, depth))
            return nullptr;
        return element;
    }

    bool namesAreUnique()
    {
        std::sort (attributeNames.begin(), attributeNames.end());
        return std::adjacent_find (attributeNames.begin(), attributeNames.end()) == attributeNames.end();
    }

    // The child elements of an open element, with whitespace between them, then its end
    // tag. JUCE adds a child in constant time only at the front.
    bool readContent (juce::XmlElement& element, std::string_view name, std::size_t depth)
    {
        std::vector<std::unique_ptr<juce::XmlElement>> children;
        for (;;)
        {
            skipSpace();
            if (startsWith ("</"))
            {
                pos += 2;
                if (readName() != name)
                    return false;
                skipSpace();
                if (! expect ('>'))
                    return false;
                for (auto child = children.rbegin(); child != children.rend(); ++child)
                    element.prependChildElement (child->release());
                return true;
            }
            // Anything but a start tag is text, which none of our documents holds.
            if (! at ('<'))
                return false;
            children.push_back (readElement (depth + 1));
            if (children.back() == nullptr)
                return false;
        }
    }

    std::string_view text;
    const DocumentLimit& limit;
    std::size_t pos = 0;
    std::size_t elementsRead = 0;
    std::size_t attributesRead = 0;
    std::vector<std::string_view> attributeNames;
    std::string decoded;
};
} // namespace

std::unique_ptr<juce::XmlElement> StrictXmlReader::read (std::string_view bytes, const DocumentLimit& limit)
{
    // A document within its limit is small; should memory run out all the same, it is
    // refused like any other that cannot be read.
    try
    {
        return Reader (bytes, limit).read();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
