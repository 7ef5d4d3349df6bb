/*
 * Checks the strict XML reader's census and the document limit built on it. census walks a text
 * and returns element, attribute, deepest-level and byte counts, or nothing when the text holds
 * anything the plug-in's writer never produces; for accepted text the counts must equal those of
 * the tree JUCE builds with whitespace-only text ignored. DocumentLimit compares a census against
 * its bytes, elements, attributes, attributes-per-element and depth limits, each inclusive, and
 * readFile applies the same test to a file on disk.
 */
#include "plugin/DocumentLimit.h"
#include "plugin/StrictXmlReader.h"
#include "support/StuffedDocuments.h"
#include "support/UniqueTempFolder.h"
#include "support/XmlCounts.h"

#include <gtest/gtest.h>

namespace
{
// Counting with unlimited limits means an empty result can only come from the text being refused.
std::optional<XmlCensus> censusOf (const std::string& text) { return StrictXmlReader::census (text, XmlCounts::unlimited); }

// Bytes are left out because the tree JUCE builds has no byte count; the tests compare bytes with
// the text's size separately.
void expectCounts (const XmlCensus& census, const XmlCensus& expected, const std::string& context)
{
    EXPECT_EQ (census.elements, expected.elements) << context;
    EXPECT_EQ (census.attributes, expected.attributes) << context;
    EXPECT_EQ (census.mostAttributesOnOneElement, expected.mostAttributesOnOneElement) << context;
    EXPECT_EQ (census.depth, expected.depth) << context;
}
} // namespace

// Within the grammar the census is exact: JUCE builds what it counts, text runs included.
TEST (StrictXmlReader, countsExactlyWhatJuceBuilds)
{
    struct Case
    {
        const char* what;
        std::string text;
        XmlCensus counts; // bytes, elements, attributes, most on one, depth
    };
    // In the text-run case a, b, c and d plus the runs "one", "t&o" and "three" make 7 elements,
    // each run bringing one attribute, and "three" inside d gives depth 3; the run of spaces with
    // &#32; counts as nothing.
    const Case cases[] = {
        { "a saved state's shape", "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <R a=\"1\" b=\"2\"><m x=\"0\"/><f/></R>", { 0, 3, 3, 2, 2 } },
        { "a preset file's wrapped lines",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<R a=\"1\"\r\n   b=\"2\">\r\n  <m x=\"0\"/>\r\n</R>\r\n",
          { 0, 2, 3, 2, 2 } },
        { "nesting closes", "<a><b><c/></b><b><c><d/></c></b></a>", { 0, 6, 0, 0, 4 } },
        { "escaped markup in values", "<a v=\"x=&gt;&lt;b/&gt;&quot;\" w='/>\"'/>", { 0, 1, 2, 2, 1 } },
        { "every reference", "<a v=\"&amp;&lt;&gt;&quot;&apos;&#9;&#x10FFFF;&#1114111;\"/>", { 0, 1, 1, 1, 1 } },
        { "spaces inside tags", "<a x = \"1\"  y\n=\n'2' />", { 0, 1, 2, 2, 1 } },
        { "text runs are elements, space alone is not", "<a>one<b/> &#32; <c/>t&amp;o<d>three</d></a>", { 0, 7, 3, 1, 3 } },
        { "names as the plug-in writes them", "<M_A0_ M_A0_0=\"0\" _0=\"1\" 16=\"2\" a.b-c:d=\"3\"/>", { 0, 1, 4, 4, 1 } },
        { "UTF-8 of every length", "<a v=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\xF4\x8F\xBF\xBF\"/>", { 0, 1, 1, 1, 1 } },
    };
    for (const auto& c : cases)
    {
        const auto census = censusOf (c.text);
        ASSERT_TRUE (census.has_value()) << c.what;
        EXPECT_EQ (census->bytes, c.text.size()) << c.what;
        expectCounts (*census, c.counts, c.what);
        juce::XmlDocument parser (juce::String::fromUTF8 (c.text.data(), (int) c.text.size()));
        // Whitespace-only text is ignored here so the built tree counts text runs the way the
        // census does.
        parser.setEmptyTextElementsIgnored (true);
        const auto parsed = parser.getDocumentElement();
        ASSERT_NE (parsed, nullptr) << c.what;
        expectCounts (XmlCounts::built (*parsed), c.counts, c.what);
    }
}

// Markup the writer never puts out is no document of ours, wherever it stands; each of
// these hangs, crashes or fools JUCE's parser, or is byte-level damage.
TEST (StrictXmlReader, refusesWhatTheWriterNeverWrites)
{
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& markup : StuffedDocuments::foreignMarkup())
        cases.emplace_back (markup.what, "<a>" + markup.inside + "</a>");
    const std::pair<const char*, std::string> more[] = {
        { "nothing", "" },
        { "space alone", " \n" },
        { "text alone", "a" },
        { "space before the header", " <?xml version=\"1.0\"?><a/>" },
        { "markup in the header", "<?xml version=\"?><a/>\"?><a/>" },
        { "another instruction first", "<?xml-stylesheet href=\"x\"?><a/>" },
        { "a space after '<'", "< a/>" },
        { "a space in an end tag", "<a></ a>" },
        { "'<' in a value", "<a v=\"<\"/>" },
        { "a raw tab in a value", "<a v=\"\t\"/>" },
        { "a value cut off", "<a v=\"1" },
        { "an element left open", "<a><b/>" },
        { "a reference to NUL", "<a v=\"&#0;\"/>" },
        { "a reference past the last character", "<a v=\"&#x110000;\"/>" },
        { "a reference with too many digits", "<a v=\"&#00000065;\"/>" },
        { "a hex reference in upper case", "<a v=\"&#X41;\"/>" },
        { "a reference without its semicolon", "<a v=\"&#65\"/>" },
        { "an overlong three-byte form", "<a v=\"\xE0\x80\xAF\"/>" },
        { "a raw surrogate", "<a v=\"\xED\xA0\x80\"/>" },
        { "past the last character", "<a v=\"\xF4\x90\x80\x80\"/>" },
        { "a byte no UTF-8 holds", "<a v=\"\xF5\x80\x80\x80\"/>" },
        { "a sequence cut short", "<a v=\"\xE2\x82\"/>" },
        { "a name past ASCII", "<a \xC3\xA9=\"1\"/>" },
        { "text after the root", "<a/>b" },
    };
    for (const auto& [what, text] : more)
        cases.emplace_back (what, text);

    // Every case, foreign markup and the listed ones alike, must give no census at all.
    for (const auto& [what, text] : cases)
        EXPECT_FALSE (censusOf (text).has_value()) << what;
}

TEST (DocumentLimit, admitsUpToEachLimitAndRefusesPastAny)
{
    // The limits in the census order: 200 bytes, 3 elements, 4 attributes, 2 on one element, depth
    // 2.
    const DocumentLimit limit { 200, 3, 4, 2, 2 };
    struct Case
    {
        const char* what;
        std::string text;
        bool admitted;
    };
    // The byte cases are 6 + 192 + 3 = 201 bytes, refused, and 6 + 191 + 3 = 200, admitted, so
    // each limit is inclusive.
    const Case cases[] = {
        { "at every limit", "<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c/></a>", true },
        { "an element too many", "<a><b/><c/><d/></a>", false },
        { "a text run too many", "<a><b/><c/>d</a>", false },
        { "an attribute too many", "<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c z=\"3\"/></a>", false },
        { "too many on one element", "<a x=\"1\" y=\"2\" z=\"3\"/>", false },
        { "one level too deep", "<a><b><c/></b></a>", false },
        { "text one level too deep", "<a><b>c</b></a>", false },
        { "a byte too many", "<a x=\"" + std::string (200 - 8, 'v') + "\"/>", false },
        { "the last byte within", "<a x=\"" + std::string (200 - 9, 'v') + "\"/>", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (limit.admits (std::string_view (c.text)), c.admitted) << c.what;
}

TEST (DocumentLimit, readsNoMoreOfAFileThanOneBytePastTheLimit)
{
    const auto folder = uniqueTempFolder ("qo-limit");
    folder.createDirectory();
    const DocumentLimit limit { 64, 8, 8, 8, 8 };

    const auto small = folder.getChildFile ("small.xml");
    small.replaceWithText ("<a x=\"1\"/>");
    EXPECT_EQ (limit.readFile (small), juce::String ("<a x=\"1\"/>"));

    const auto large = folder.getChildFile ("large.xml");
    large.replaceWithText ("<a x=\"" + juce::String::repeatedString ("v", 64) + "\"/>");
    // 6 + 64 + 3 = 73 bytes is past the 64-byte limit, so readFile gives no text.
    EXPECT_FALSE (limit.readFile (large).has_value());

    const auto stuffed = folder.getChildFile ("stuffed.xml");
    stuffed.replaceWithText ("<a><b/><b/><b/><b/><b/><b/><b/><b/></a>");
    // This file is only 39 bytes but holds 9 elements against a limit of 8, so the element count
    // refuses it.
    EXPECT_FALSE (limit.readFile (stuffed).has_value());
    folder.deleteRecursively();
}
