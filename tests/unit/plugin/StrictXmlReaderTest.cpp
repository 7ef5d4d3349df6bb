/*
 * Checks the strict reader and the file loader against hand-written documents. Text the reader
 * admits must build the same tree as `juce::parseXML`, and foreign or damaged markup must give
 * null. A limit must admit a document exactly at each count and refuse one past any.
 * `DocumentFile::read` reports an outcome and a document together, judging size on what it read
 * and opening only regular files. Each file test owns a `FileCase` folder that lives exactly as
 * long as the test.
 */
#include "plugin/DocumentFile.h"
#include "plugin/DocumentLimit.h"
#include "plugin/StrictXmlReader.h"
#include "support/StuffedDocuments.h"
#include "support/UniqueTempFolder.h"
#include "support/XmlCounts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

// What the plug-in's writer puts out, the reader builds as JUCE's parser builds it.
TEST (StrictXmlReader, buildsWhatJuceBuildsOfWhatTheWriterPutsOut)
{
    // The label only names the case in a failure message; the bytes are what is read.
    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        { "a saved state's shape", "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <R a=\"1\" b=\"2\"><m x=\"0\"/><f/></R>" },
        { "a preset file's wrapped lines", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<R a=\"1\"\r\n   b=\"2\">\r\n  <m x=\"0\"/>\r\n</R>\r\n" },
        { "nesting closes", "<a><b><c/></b><b><c><d/></c></b></a>" },
        { "escaped markup in values", "<a v=\"x=&gt;&lt;b/&gt;&quot;\" w='/>\"'/>" },
        { "every reference", "<a v=\"&amp;&lt;&gt;&quot;&apos;&#9;&#x10FFFF;&#1114111;&#x1f3b5;\"/>" },
        // JUCE's text holds bytes that are no UTF-8 as these values, and writes them so.
        { "references to what JUCE reads of bytes no UTF-8 holds", "<a v=\"&#1;&#127;&#55296;&#57343;&#1114112;&#2129920;&#4194303;&#x3fffff;\"/>" },
        { "references among characters", "<a v=\"x&#233;y\xC3\xA9z&amp;\" w=\"&lt;\" e=\"\"/>" },
        { "spaces inside tags", "<a x = \"1\"  y\n=\n'2' />" },
        // An earlier edition's unit presets named a shaper's points by their last two digits.
        { "names as the plug-in writes them", "<M_A0_ M_A0_0=\"0\" _0=\"1\" 16=\"2\" a.b-c=\"3\" A1_a0=\"-0.30000001192092896\"/>" },
        { "UTF-8 of every length", "<a v=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB5\xF4\x8F\xBF\xBF\"/>" },
    };
    // Every case must pass three checks: the strict reader admits it, JUCE's parser admits it, and
    // both trees match.
    for (const auto& c : cases)
    {
        const auto ours = XmlCounts::read (c.text);
        ASSERT_NE (ours, nullptr) << c.what;
        // JUCE's parser takes a `String`, so the same bytes are decoded as UTF-8 first.
        const auto juce = juce::parseXML (juce::String::fromUTF8 (c.text.data(), (int) c.text.size()));
        ASSERT_NE (juce, nullptr) << c.what;
        // With `false`, attributes must also stand in the same order in both trees; both trees are
        // printed so a mismatch shows where they part.
        EXPECT_TRUE (ours->isEquivalentTo (juce.get(), false)) << c.what << "\n" << ours->toString() << "\n" << juce->toString();
    }
}

// Markup the writer never puts out is no document of ours, wherever it stands; each of
// these hangs, crashes or fools JUCE's parser or its value trees, or is byte-level damage.
TEST (StrictXmlReader, refusesWhatTheWriterNeverWrites)
{
    // Each foreign piece is wrapped in a root element, so it is refused for what it is inside a
    // document and not for being a whole document.
    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& markup : StuffedDocuments::foreignMarkup())
        cases.emplace_back (markup.what, "<a>" + markup.inside + "</a>");
    // These stand as whole documents, since some fault lies in the header, before the root or
    // after it.
    const std::pair<const char*, std::string> more[] = {
        { "nothing", "" },
        { "space alone", " \n" },
        { "text alone", "a" },
        { "text in an element", "<a>t</a>" },
        { "a reference as text", "<a>&#32;</a>" },
        { "a form feed between elements", "<a>\x0C<b/></a>" },
        { "a no-break space between elements", "<a>\xC2\xA0<b/></a>" },
        { "space before the header", " <?xml version=\"1.0\"?><a/>" },
        { "markup in the header", "<?xml version=\"?><a/>\"?><a/>" },
        { "another instruction first", "<?xml-stylesheet href=\"x\"?><a/>" },
        { "a comment before the root", "<!-- x --><a/>" },
        { "a comment after the root", "<a/><!-- x -->" },
        { "an instruction after the root", "<a/><?x?>" },
        { "a space after '<'", "< a/>" },
        { "a space in an end tag", "<a></ a>" },
        { "'<' in a value", "<a v=\"<\"/>" },
        { "a raw tab in a value", "<a v=\"\t\"/>" },
        { "a value cut off", "<a v=\"1" },
        { "an element left open", "<a><b/>" },
        { "a reference to NUL", "<a v=\"&#0;\"/>" },
        { "a reference past what JUCE's text holds", "<a v=\"&#x400000;\"/>" },
        { "a decimal reference past what JUCE's text holds", "<a v=\"&#4194304;\"/>" },
        { "a reference with too many digits", "<a v=\"&#00000065;\"/>" },
        { "a hex reference in upper case", "<a v=\"&#X41;\"/>" },
        { "a reference without its semicolon", "<a v=\"&#65\"/>" },
        { "an overlong three-byte form", "<a v=\"\xE0\x80\xAF\"/>" },
        { "a raw surrogate", "<a v=\"\xED\xA0\x80\"/>" },
        { "past the last character", "<a v=\"\xF4\x90\x80\x80\"/>" },
        { "a byte no UTF-8 holds", "<a v=\"\xF5\x80\x80\x80\"/>" },
        { "a six-byte lead", "<a v=\"\xFC\x84\x80\x80\x80\x80\"/>" },
        { "a sequence cut short", "<a v=\"\xE2\x82\"/>" },
        { "a name past ASCII", "<a \xC3\xA9=\"1\"/>" },
        { "a tag with a colon", "<a:b/>" },
        { "text after the root", "<a/>b" },
    };
    for (const auto& [what, text] : more)
        cases.emplace_back (what, text);

    // A refusal must be a null tree.
    for (const auto& [what, text] : cases)
        EXPECT_TRUE (XmlCounts::read (text) == nullptr) << what;
}

TEST (StrictXmlReader, admitsUpToEachLimitAndRefusesPastAny)
{
    // Only `bytes` is named elsewhere. The cases bear out 200 bytes, 3 elements, 4 attributes in
    // all, 2 on one element and 2 levels of nesting.
    const DocumentLimit limit { 200, 3, 4, 2, 2 };
    struct Case
    {
        const char* what;
        std::string text;
        bool admitted;
    };
    // The markup around a value, `<a x="` and `"/>`, is 9 bytes. So 191 `v`s make 200 bytes and
    // are admitted, while 192 make 201 and are refused.
    const Case cases[] = {
        { "at every limit", "<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c/></a>", true },
        { "an element too many", "<a><b/><c/><d/></a>", false },
        { "an attribute too many", "<a x=\"1\" y=\"2\"><b x=\"1\" y=\"2\"/><c z=\"3\"/></a>", false },
        { "too many on one element", "<a x=\"1\" y=\"2\" z=\"3\"/>", false },
        { "one level too deep", "<a><b><c/></b></a>", false },
        { "a byte too many", "<a x=\"" + std::string (200 - 8, 'v') + "\"/>", false },
        { "the last byte within", "<a x=\"" + std::string (200 - 9, 'v') + "\"/>", true },
    };
    // `admits` runs the reader under the given limit rather than the default one.
    for (const auto& c : cases)
        EXPECT_EQ (XmlCounts::admits (limit, c.text), c.admitted) << c.what;
}

namespace
{
// The destructor deletes the folder even when an `ASSERT` leaves the test early, so the pipe,
// links and files go too.
struct FileCase
{
    juce::File folder = uniqueTempFolder ("qo-document-file");

    FileCase() { folder.createDirectory(); }
    ~FileCase() { folder.deleteRecursively(); }

    juce::File write (const char* name, const std::string& bytes) const
    {
        const auto file = folder.getChildFile (name);
        // `replaceWithData` overwrites, so reusing `doc.xml` in a loop gives each case only its
        // own bytes.
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }
};
} // namespace

// A file is read once, to one byte past the limit, and what was read is what is built:
// a document that ends cleanly within the limit but whose file goes on is refused whole.
TEST (DocumentFile, buildsWhatItReadsUpToOneBytePastTheLimit)
{
    FileCase files;
    // 64 − 9 = 55 `v`s make a 64-byte document, which the assertion below confirms.
    const DocumentLimit limit { 64, 8, 8, 8, 8 };
    const auto atTheLimit = "<a x=\"" + std::string (64 - 9, 'v') + "\"/>";
    ASSERT_EQ (atTheLimit.size(), limit.bytes);

    using Outcome = DocumentFile::Outcome;
    // A trailing space makes 65 bytes. That is one past the limit, so it is refused even though
    // the document closes at byte 64. The stuffed case has 9 elements against a limit of 8.
    const std::tuple<const char*, std::string, Outcome> cases[] = {
        { "small", "<a x=\"1\"/>", Outcome::admitted },
        { "at the limit", atTheLimit, Outcome::admitted },
        { "a whole document at the limit, then one byte", atTheLimit + " ", Outcome::refused },
        { "far past the limit", "<a x=\"" + std::string (4096, 'v') + "\"/>", Outcome::refused },
        { "stuffed", "<a><b/><b/><b/><b/><b/><b/><b/><b/></a>", Outcome::refused },
    };
    for (const auto& [what, bytes, outcome] : cases)
    {
        const auto read = DocumentFile::read (files.write ("doc.xml", bytes), limit);
        EXPECT_EQ (read.outcome, outcome) << what;
        // A document comes back exactly when the outcome is `admitted`, never with a refusal.
        EXPECT_EQ (read.document != nullptr, outcome == Outcome::admitted) << what;
    }
    // The admitted tree holds the attribute's value as written.
    EXPECT_EQ (DocumentFile::read (files.write ("doc.xml", "<a x=\"1\"/>"), limit).document->getStringAttribute ("x"), "1");
}

// Only a regular file is opened: a pipe with no writer would hold the reader for ever.
TEST (DocumentFile, opensNothingButARegularFile)
{
    FileCase files;
    const auto pipe = files.folder.getChildFile ("pipe.xml");
    // A FIFO with no writer; opening it to read would block.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto device = files.folder.getChildFile ("device.xml");
    // A link to a device; the check looks at the link's target, not the link.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (device, false));
    const auto folder = files.folder.getChildFile ("folder.xml");
    ASSERT_TRUE (folder.createDirectory());
    const auto linked = files.folder.getChildFile ("linked.xml");
    // A link to a regular file must be admitted, so following links is allowed.
    ASSERT_TRUE (files.write ("target.xml", "<a/>").createSymbolicLink (linked, false));

    using Outcome = DocumentFile::Outcome;
    const std::tuple<juce::File, Outcome> cases[] = {
        { pipe, Outcome::notRegular },
        { device, Outcome::notRegular },
        { folder, Outcome::notRegular },
        { files.folder.getChildFile ("missing.xml"), Outcome::missing },
        { files.folder.getChildFile ("missing/inside.xml"), Outcome::missing },
        { linked, Outcome::admitted },
    };
    for (const auto& [file, outcome] : cases)
        EXPECT_EQ (DocumentFile::read (file, DocumentLimit::unitPreset).outcome, outcome) << file.getFileName();
}
