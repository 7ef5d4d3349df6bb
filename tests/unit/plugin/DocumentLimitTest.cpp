#include "plugin/DocumentLimit.h"
#include "support/UniqueTempFolder.h"

#include <gtest/gtest.h>

namespace
{
XmlCensus censusOf (const std::string& text) { return XmlCensus::of (text.data(), text.size()); }

struct Built
{
    std::size_t elements = 0, attributes = 0, mostOnOne = 0, depth = 0;
};

// What JUCE's parser builds from the text: elements (text elements aside), attributes,
// the most attributes one element has, and the depth.
void countBuilt (const juce::XmlElement& e, std::size_t level, Built& built)
{
    if (e.isTextElement())
        return;
    ++built.elements;
    built.attributes += (std::size_t) e.getNumAttributes();
    built.mostOnOne = std::max (built.mostOnOne, (std::size_t) e.getNumAttributes());
    built.depth = std::max (built.depth, level);
    for (auto* child : e.getChildIterator())
        countBuilt (*child, level + 1, built);
}
} // namespace

TEST (XmlCensus, countsWhatTheTextHolds)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::size_t elements, attributes, mostOnOne, depth;
        bool declaration;
    };
    const Case cases[] = {
        { "a saved state's shape", "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <R a=\"1\" b=\"2\"><m x=\"0\"/><f/></R>", 3, 3, 2, 2, false },
        { "nesting closes", "<a><b><c/></b><b><c><d/></c></b></a>", 6, 0, 0, 4, false },
        { "markup inside quoted values", "<a v=\"x=&gt;<b/>\" w='/>'/>", 1, 2, 2, 1, false },
        { "comments, CDATA and instructions are skipped", "<a><!-- <b c=\"1\"/> --><![CDATA[<b c='1'/>]]><?pi <b/>?></a>", 1, 0, 0, 1, false },
        { "spaces before a self-closing end", "<a x = \"1\" / ><b/>", 2, 1, 1, 1, false },
        { "a declaration", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", 1, 0, 0, 1, true },
        { "unclosed to the end", "<a><b x=\"1", 2, 1, 1, 2, false },
        { "empty", "", 0, 0, 0, 0, false },
    };
    for (const auto& c : cases)
    {
        const auto census = censusOf (c.text);
        EXPECT_EQ (census.bytes, c.text.size()) << c.what;
        EXPECT_EQ (census.elements, c.elements) << c.what;
        EXPECT_EQ (census.attributes, c.attributes) << c.what;
        EXPECT_EQ (census.mostAttributesOnOneElement, c.mostOnOne) << c.what;
        EXPECT_EQ (census.depth, c.depth) << c.what;
        EXPECT_EQ (census.hasDeclaration, c.declaration) << c.what;
    }
}

// However a document is written, the census never counts less than JUCE's parser builds:
// a document it admits cannot be heavier than it looks.
TEST (XmlCensus, neverCountsLessThanTheParserBuilds)
{
    const std::string texts[] = {
        "<a b='1' c=\"2\"   d\n=\n'3'><e f=\"&lt;g h='4'/&gt;\"/>text<i/></a>",
        "<?xml version=\"1.0\"?><!-- c --><a><?x y?><b><c d=\"1\"/></b><![CDATA[x]]></a>",
        "<a><b></b><b/><b>x</b></a>",
        "< a b=\"1\"><c/></a>",
        "<a b=\"1\" b=\"2\" b=\"3\"/>",
        "<a>\n  <b x=\"1\" y=\"2\"/>\n  <!-- <b z=\"3\"/> -->\n  <b\n    w=\"4\"\n  />\n</a>",
    };
    for (const auto& text : texts)
    {
        const auto parsed = juce::parseXML (juce::String (text));
        ASSERT_NE (parsed, nullptr) << text;
        Built built;
        countBuilt (*parsed, 1, built);
        const auto census = censusOf (text);
        EXPECT_GE (census.elements, built.elements) << text;
        EXPECT_GE (census.attributes, built.attributes) << text;
        EXPECT_GE (census.mostAttributesOnOneElement, built.mostOnOne) << text;
        EXPECT_GE (census.depth, built.depth) << text;
    }
}

TEST (DocumentLimit, admitsUpToEachLimitAndRefusesPastAny)
{
    const DocumentLimit limit { 200, 3, 4, 2, 2 };
    struct Case
    {
        const char* what;
        std::string text;
        bool admitted;
    };
    const Case cases[] = {
        { "at every limit", "<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c/></a>", true },
        { "an element too many", "<a><b/><c/><d/></a>", false },
        { "an attribute too many", "<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c z=\"3\"/></a>", false },
        { "too many on one element", "<a x=\"1\" y=\"2\" z=\"3\"/>", false },
        { "one level too deep", "<a><b><c/></b></a>", false },
        { "a byte too many", "<a x=\"" + std::string (200 - 8, 'v') + "\"/>", false },
        { "the last byte within", "<a x=\"" + std::string (200 - 9, 'v') + "\"/>", true },
        { "a declaration", "<!DOCTYPE a><a/>", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (limit.admits (c.text.data(), c.text.size()), c.admitted) << c.what;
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
    EXPECT_FALSE (limit.readFile (large).has_value());

    const auto stuffed = folder.getChildFile ("stuffed.xml");
    stuffed.replaceWithText ("<a><b/><b/><b/><b/><b/><b/><b/><b/></a>");
    EXPECT_FALSE (limit.readFile (stuffed).has_value());
    folder.deleteRecursively();
}
