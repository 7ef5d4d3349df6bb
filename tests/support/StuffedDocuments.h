#pragma once

#include "plugin/DocumentLimit.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "plugin/StrictXmlReader.h"
#include "plugin/Utf8Bytes.h"
#include "support/XmlCounts.h"

#include <JuceHeader.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

/** A valid document stuffed with names no real document holds, as much as its reader
    still admits or one more (many attributes on one element, many in all, many elements,
    deep nesting, one very long name, one value of many references), or made into markup
    the plug-in never writes. The junk goes into the element named `target` (the root when
    empty), so a reader that keeps that element keeps the junk. */
struct StuffedDocument
{
    juce::String what;
    bool withinLimit;
    std::string bytes;

    // Whether the bytes can travel as a juce::String at all (a host's text form cannot
    // carry invalid UTF-8 or NUL).
    [[nodiscard]] bool isText() const
    {
        return bytes.find ('\0') == std::string::npos && juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size());
    }
    [[nodiscard]] juce::String text() const { return juce::String::fromUTF8 (bytes.data(), (int) bytes.size()); }
};

namespace StuffedDocuments
{
inline juce::String textOf (const juce::XmlElement& document) { return document.toString (juce::XmlElement::TextFormat().singleLine()); }

inline std::string bytesOf (const juce::String& text) { return std::string (utf8Bytes (text)); }

inline XmlCensus censusOf (const juce::String& text) { return XmlCounts::censusOf (bytesOf (text)); }

// A document's text as a host's state chunk carries it: magic number, length, text, zero.
inline juce::MemoryBlock chunkOf (const std::string& bytes)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());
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

inline std::string repeated (const std::string& text, std::size_t times)
{
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// Markup JUCE's writer never puts out, and what JUCE 7.0.5's parser made of it before
// documents were read strictly.
struct Markup
{
    const char* what;
    std::string inside; // put into the target element
};

inline const std::vector<Markup>& foreignMarkup()
{
    static const std::vector<Markup> markup {
        { "an instruction before text (JUCE hung for ever)", "<?a?>b" },
        { "a comment with a quote in a start tag (JUCE read past the tag)", "<junk <!-- ' --> ><junk/></junk>" },
        { "the same before 60,000 nested elements (the host crashed)", "<junk <!-- ' --> >" + repeated ("<a>", 60000) },
        { "an attribute behind a comment in a start tag (JUCE kept it)", "<junk <!-- --> a=\"1\"/>" },
        { "an unquoted value (JUCE ended the element there and read on)", "<junk x=<junk/>" },
        { "an unknown entity", "<junk x=\"&e;\"/>" },
        { "an unknown entity whose semicolon sits in the next value", "<junk x=\"&e\" y=\";\"/>" },
        { "an entity in upper case (JUCE read it)", "<junk x=\"&AMP;\"/>" },
        { "an overlong UTF-8 '<' (JUCE read it as '<')", "<junk x=\"\xC0\xBC\"/>" },
        { "a lone continuation byte", "<junk x=\"\x80\"/>" },
        { "a reference past any value JUCE's writer puts out (JUCE's parser cut the value there)", "<junk x=\"a&#x400000;b\"/>" },
        { "NUL", std::string ("<junk x=\"a\0b\"/>", 15) },
        { "a control character", "<junk x=\"\x01\"/>" },
        { "a comment", "<!-- junk -->" },
        { "CDATA", "<![CDATA[<junk/>]]>" },
        { "a repeated attribute", "<junk x=\"1\" x=\"2\"/>" },
        { "an end tag that does not match", "<junk></jank>" },
        { "attributes without a space between them", "<junk x=\"1\"y=\"2\"/>" },
        { "text beside elements (JUCE's one-line writer crashed writing it back)", "<junk>t<junk><junk/></junk></junk>" },
        { "text of wide spaces (JUCE dropped it as whitespace under a UTF-8 locale)", "\xE3\x80\x80\xE2\x80\xA8" },
        { "a binary value of a negative size (JUCE's value tree threw out of the load)", "<junk base64:x=\"-1.\"/>" },
        { "a binary value of 300 MB (a value tree took seconds to make it)", "<junk base64:x=\"300000000.\"/>" },
        { "a name beside its binary form (both landed on one property, unweighed)", "<junk x=\"1\" base64:x=\"4000000.\"/>" },
        { "a name with a colon", "<junk a:b=\"1\"/>" },
        { "a lead byte past four (JUCE read U+210000, which its writer put out as a reference)", "<junk x=\"\xF8\x90\x80\x80\"/>" },
    };
    return markup;
}

using Admits = std::function<bool (const std::string& bytes)>;

// Whether a state document is admitted, as a processor's reader and load take it: the
// strict reader within the state's limit, and the load's weighing of its heaviest save.
inline bool stateAdmits (const std::string& bytes)
{
    const auto root = StrictXmlReader::read (bytes, DocumentLimit::state);
    if (root == nullptr)
        return false;
    QOVantorAudioProcessor processor;
    return root != nullptr && processor.loadStateFromXML (root.get(), false, {});
}

// The most of a stuffing that is still admitted, below a count that is refused: `stuffed`
// makes the document for a count.
template <typename Stuffed>
std::size_t mostAdmitted (Stuffed stuffed, std::size_t refused, const Admits& admits = stateAdmits)
{
    std::size_t admitted = 0;
    while (refused - admitted > 1)
    {
        const auto n = admitted + (refused - admitted) / 2;
        (admits (stuffed (n)) ? admitted : refused) = n;
    }
    return admitted;
}

// One document per count of the limit, as much of it as is still admitted and one more,
// and one per kind of markup the plug-in never writes.
inline std::vector<StuffedDocument> of (const juce::XmlElement& valid, const DocumentLimit& limit, const juce::String& target = {}, Admits admits = {})
{
    if (! admits)
        admits = [&limit] (const std::string& bytes) { return XmlCounts::admits (limit, bytes); };

    // The document with a change to its target element.
    const auto stuffed = [&] (const std::function<void (juce::XmlElement&)>& change)
    {
        juce::XmlElement copy (valid);
        change (*targetIn (copy, target));
        return bytesOf (textOf (copy));
    };

    // Each stuffing grows with n: one more attribute, element, level or byte of a name.
    using Stuffing = std::function<void (juce::XmlElement&, std::size_t n)>;
    const std::tuple<const char*, Stuffing, std::size_t> stuffings[] = {
        { "attributes on one element",
          [] (juce::XmlElement& e, std::size_t n)
          {
              for (std::size_t i = 0; i < n; ++i)
                  e.setAttribute ("junk" + juce::String ((juce::int64) i), "0");
          },
          limit.attributesOnOneElement },
        { "attributes in all", [&] (juce::XmlElement& e, std::size_t n) { addJunkAttributes (e, n, limit.attributesOnOneElement); }, limit.attributes },
        { "elements",
          [] (juce::XmlElement& e, std::size_t n)
          {
              for (std::size_t i = 0; i < n; ++i)
                  e.createNewChildElement ("junk");
          },
          limit.elements },
        { "nesting",
          [] (juce::XmlElement& e, std::size_t n)
          {
              auto* inner = &e;
              for (std::size_t level = 0; level < n; ++level)
                  inner = inner->createNewChildElement ("junk");
          },
          limit.depth },
        { "a very long name", [] (juce::XmlElement& e, std::size_t n) { e.setAttribute (juce::String::repeatedString ("n", (int) n + 1), "0"); }, limit.bytes },
        // JUCE's parser read these in quadratic time: half a minute for 4 MB.
        { "references in one value", [] (juce::XmlElement& e, std::size_t n) { e.setAttribute ("junk", juce::String::repeatedString ("<", (int) n)); },
          limit.bytes / 4 },
    };

    std::vector<StuffedDocument> documents;
    for (const auto& [what, stuffing, most] : stuffings)
    {
        const auto withStuffing = [&, &stuffing = stuffing] (std::size_t n) { return stuffed ([&] (juce::XmlElement& e) { stuffing (e, n); }); };
        // No limit admits a count past its own.
        const auto admitted = mostAdmitted (withStuffing, most + 1, admits);
        documents.push_back ({ juce::String (what) + ", at the limit", true, withStuffing (admitted) });
        documents.push_back ({ juce::String (what) + ", one past", false, withStuffing (admitted + 1) });
    }

    // Markup goes where a marker element stood in the written document.
    const auto marked = bytesOf (stuffed ([] (juce::XmlElement& e) { e.createNewChildElement ("qoMarker"); }));
    const auto marker = marked.find ("<qoMarker/>");
    for (const auto& markup : foreignMarkup())
        documents.push_back ({ markup.what, false, marked.substr (0, marker) + markup.inside + marked.substr (marker + 11) });

    const auto text = bytesOf (textOf (valid));
    const auto body = text.substr (text.find ("?>") + 2);
    documents.push_back ({ "a declaration", false, "<!DOCTYPE junk [<!ENTITY e \"junk\">]>" + body });
    const auto header = text.substr (0, text.size() - body.size());
    documents.push_back ({ "an instruction after the header", false, header + "<?junk?>" + body });
    documents.push_back ({ "a comment before the root", false, header + "<!-- junk -->" + body });
    documents.push_back ({ "a comment after the root", false, text + "<!-- junk -->" });
    documents.push_back ({ "an instruction after the root", false, text + "<?junk?>" });
    documents.push_back ({ "a byte-order mark", false, "\xEF\xBB\xBF" + text });
    documents.push_back ({ "a second root", false, text + "<junk/>" });
    documents.push_back ({ "an ampersand and a byte-order mark's tail, all of it (JUCE hung for ever)", false, "<e l=\"&\xBB\xBF" });
    return documents;
}
} // namespace StuffedDocuments
