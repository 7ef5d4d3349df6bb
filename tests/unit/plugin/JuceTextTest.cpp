// JUCE's text as the plug-in builds it (cmake/QoJuceCoreText.cmake): text made from a
// bare UTF-8 pointer holds the bytes, whatever they are, as JUCE's folder walk makes every
// file name, its file browser's among them; a byte that does not begin a complete
// shortest-form sequence reads as one character of its own value, and every way JUCE
// steps through text agrees with its reading, so paths keep their bytes and their names.
#include "support/FileSystemNames.h"
#include "support/UniqueTempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using Characters = std::vector<juce::juce_wchar>;

// Each character's first byte, and the character, as a walk through the text finds them.
struct Walk
{
    std::vector<size_t> offsets;
    Characters characters;
};

Walk walkWithGetAndAdvance (const juce::String& text)
{
    Walk walk;
    auto p = text.getCharPointer();
    while (! p.isEmpty())
    {
        walk.offsets.push_back ((size_t) (p.getAddress() - text.toRawUTF8()));
        walk.characters.push_back (p.getAndAdvance());
    }
    return walk;
}

Walk walkWithIncrement (const juce::String& text)
{
    Walk walk;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        walk.offsets.push_back ((size_t) (p.getAddress() - text.toRawUTF8()));
        walk.characters.push_back (*p);
    }
    return walk;
}

// Offsets found stepping back from the end over as many characters as length() counts.
// A text that begins with continuation bytes is read one byte before its start, which in
// JUCE's text is its own allocation's (and never a lead byte).
std::vector<size_t> offsetsSteppingBack (const juce::String& text)
{
    auto p = text.getCharPointer().findTerminatingNull();
    std::vector<size_t> offsets (text.getCharPointer().length());
    for (auto i = offsets.size(); i-- > 0;)
        offsets[i] = (size_t) ((--p).getAddress() - text.toRawUTF8());
    return offsets;
}

// Checks that every way JUCE reads and steps through text of these bytes agrees, and
// returns what it reads.
Walk expectEveryWayAgrees (const std::string& bytes)
{
    const auto text = FileSystemNames::textOf (bytes);
    const auto walk = walkWithGetAndAdvance (text);
    const auto incremented = walkWithIncrement (text);
    EXPECT_EQ (incremented.offsets, walk.offsets);
    EXPECT_EQ (incremented.characters, walk.characters);
    EXPECT_EQ (offsetsSteppingBack (text), walk.offsets);
    return walk;
}

std::string hexOf (const std::string& bytes)
{
    return juce::String::toHexString (bytes.data(), (int) bytes.size()).toStdString();
}

// Code points as UTF-8, values past U+10FFFF and surrogates as JUCE writes them.
std::string encode (const Characters& characters)
{
    std::string bytes;
    for (const auto c : characters)
    {
        char buffer[8] = {};
        juce::CharPointer_UTF8 writer (buffer);
        writer.write (c);
        bytes += buffer;
    }
    return bytes;
}

// A code point of each encoded length, surrogates and values JUCE holds past U+10FFFF
// among them, never zero or '/'.
juce::juce_wchar randomCodePoint (juce::Random& random)
{
    static constexpr juce::juce_wchar ranges[][2] = { { 1, 0x7f }, { 0x80, 0x7ff }, { 0x800, 0xffff }, { 0xd800, 0xdfff }, { 0x10000, 0x10ffff }, { 0x110000, 0x3fffff } };
    const auto& range = ranges[random.nextInt ((int) std::size (ranges))];
    const auto c = range[0] + random.nextInt (range[1] - range[0] + 1);
    return c == '/' ? 'x' : c;
}

} // namespace

TEST (JuceText, aNameInBytesJuceReadsAsFewerIsMadeAndListedAsItsBytes)
{
    const auto folder = uniqueTempFolder ("qo-juce-text");
    ASSERT_TRUE (folder.createDirectory());
    const auto root = folder.getFullPathName().toStdString() + "/";
    const auto names = FileSystemNames::readAsFewerBytes();
    for (const auto& name : names)
    {
        EXPECT_EQ (FileSystemNames::bytesOf (juce::String (juce::CharPointer_UTF8 (name.bytes.c_str()))), name.bytes) << name.what;
        ASSERT_EQ (::mkdir ((root + name.bytes).c_str(), 0700), 0) << name.what;
    }

    std::vector<std::string> listed;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findDirectories))
        listed.push_back (FileSystemNames::bytesOf (entry.getFile().getFileName()));
    std::sort (listed.begin(), listed.end());
    std::vector<std::string> expected;
    for (const auto& name : names)
        expected.push_back (name.bytes);
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (listed, expected);
    folder.deleteRecursively();
}

TEST (JuceText, aByteThatBeginsNoCompleteShortestSequenceReadsAsItsOwnValue)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        Characters read;
    };
    const Case cases[] = {
        { "a lone continuation byte, once read as '/'", "x.\xAF", { 'x', '.', 0xaf } },
        { "lone continuation bytes, once read as \"..\"", "\xAE\xAE", { 0xae, 0xae } },
        { "a lone continuation byte, once read as the end", "a\x80z", { 'a', 0x80, 'z' } },
        { "a lead byte alone, once read as a tab", "Caf\xE9", { 'C', 'a', 'f', 0xe9 } },
        { "a four-byte lead alone at the end", "Bank\xF0", { 'B', 'a', 'n', 'k', 0xf0 } },
        { "a lead byte cut short", "\xE2\x82x", { 0xe2, 0x82, 'x' } },
        { "an overlong '.'", "\xC0\xAE", { 0xc0, 0xae } },
        { "an overlong zero", "\xC0\x80!", { 0xc0, 0x80, '!' } },
        { "an overlong three-byte form", "\xE0\x80\x81", { 0xe0, 0x80, 0x81 } },
        { "an overlong four-byte form", "\xF0\x8F\xBF\xBF", { 0xf0, 0x8f, 0xbf, 0xbf } },
        { "a continuation byte after a complete sequence", "\xC3\xA9\xA9", { 0xe9, 0xa9 } },
        { "continuation bytes first", "\xBF\xBF\xBF\xBF\xC3\xA9", { 0xbf, 0xbf, 0xbf, 0xbf, 0xe9 } },
        { "a surrogate, held as before", "\xED\xA0\x80", { 0xd800 } },
        { "a value past U+10FFFF, held as before", "\xF4\x90\x80\x80", { 0x110000 } },
        { "the largest value JUCE reads, held as before", "\xFF\xBF\xBF\xBF", { 0x3fffff } },
        { "UTF-8", "Caf\xC3\xA9 \xF0\x9F\x8E\xB5", { 'C', 'a', 'f', 0xe9, ' ', 0x1f3b5 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (expectEveryWayAgrees (c.bytes).characters, c.read);
    }
}

// Random bytes: every reading and step agrees, a character reads as ASCII only where its
// byte is that character, and JUCE's text and path functions keep to the text's bytes
// (the sanitizer build sees any read past them).
TEST (JuceText, anyBytesReadAsTheCharactersEveryStepAgreesOnAndPathsKeepThem)
{
    juce::Random random (20261216);
    for (int i = 0; i < 20000; ++i)
    {
        const auto bytes = FileSystemNames::randomBytes (random, 24);
        SCOPED_TRACE (hexOf (bytes));
        const auto walk = expectEveryWayAgrees (bytes);
        for (size_t k = 0; k < walk.offsets.size(); ++k)
            ASSERT_TRUE (walk.characters[k] >= 0x80 || walk.characters[k] == (juce::juce_wchar) bytes[walk.offsets[k]]) << "ASCII read at " << walk.offsets[k];

        const auto text = FileSystemNames::textOf (bytes);
        EXPECT_EQ (text.length(), (int) walk.characters.size());
        EXPECT_EQ (FileSystemNames::bytesOf (text.dropLastCharacters (1)), bytes.substr (0, walk.offsets.back()));
        EXPECT_EQ (text.lastIndexOfChar ('.'), (int) (std::find (walk.characters.rbegin(), walk.characters.rend(), '.').base() - walk.characters.begin()) - 1);

        if (bytes == "." || bytes == "..")
            continue;
        const juce::File file ("/folder/" + text);
        EXPECT_EQ (FileSystemNames::bytesOf (file.getFullPathName()), "/folder/" + bytes);
        EXPECT_EQ (FileSystemNames::bytesOf (file.getFileName()), bytes);
        EXPECT_EQ (file.getParentDirectory().getFullPathName(), "/folder");
        // A child's path that begins with '~' is one in a home folder, as JUCE documents.
        if (bytes[0] != '~')
        {
            EXPECT_EQ (FileSystemNames::bytesOf (juce::File ("/folder").getChildFile (text).getFullPathName()), "/folder/" + bytes);
        }
    }
}

// Valid UTF-8 (and the complete forms JUCE held before: surrogates and values past
// U+10FFFF) reads and steps as it always did: one character per encoded code point.
TEST (JuceText, completeSequencesReadAndStepAsTheirCodePoints)
{
    juce::Random random (1216);
    for (int i = 0; i < 20000; ++i)
    {
        Characters codePoints (1 + (size_t) random.nextInt (12));
        for (auto& c : codePoints)
            c = randomCodePoint (random);
        const auto bytes = encode (codePoints);
        SCOPED_TRACE (hexOf (bytes));

        const auto walk = expectEveryWayAgrees (bytes);
        ASSERT_EQ (walk.characters, codePoints);
        for (size_t k = 1; k < codePoints.size(); ++k)
            ASSERT_EQ (walk.offsets[k], encode (Characters (codePoints.begin(), codePoints.begin() + (long) k)).size());

        const auto text = FileSystemNames::textOf (bytes);
        const auto cut = random.nextInt ((int) codePoints.size() + 1);
        const Characters head (codePoints.begin(), codePoints.begin() + cut), tail (codePoints.begin() + cut, codePoints.end());
        EXPECT_EQ (FileSystemNames::bytesOf (text.substring (0, cut)), encode (head));
        EXPECT_EQ (FileSystemNames::bytesOf (text.substring (cut)), encode (tail));
        EXPECT_EQ (FileSystemNames::bytesOf (text.dropLastCharacters ((int) tail.size())), encode (head));
        EXPECT_EQ (FileSystemNames::bytesOf (text.getLastCharacters ((int) tail.size())), encode (tail));
        const auto last = codePoints.back();
        EXPECT_EQ (text.lastIndexOfChar (last), (int) (std::find (codePoints.rbegin(), codePoints.rend(), last).base() - codePoints.begin()) - 1);
        EXPECT_EQ (FileSystemNames::bytesOf (juce::File ("/folder/" + text).getFileName()), bytes);
    }
}

// Paths JUCE once parsed into other paths, crashed on or never finished parsing.
TEST (JuceText, aPathKeepsItsBytesAndItsName)
{
    struct Case
    {
        const char* what;
        std::string path, parsed, fileName;
    };
    const Case cases[] = {
        { "'/' read in a folder's name", "/p/x.\xAF/P.qovantfree", "/p/x.\xAF/P.qovantfree", "P.qovantfree" },
        { "\"/.\" read twice", "/p/Dots.\xAF\xAF/P", "/p/Dots.\xAF\xAF/P", "P" },
        { "a folder read as \"..\"", "/p/Bank/\xAE\xAE/P.qovantfree", "/p/Bank/\xAE\xAE/P.qovantfree", "P.qovantfree" },
        { "an overlong \"..\"", "/p/Bank/\xC0\xAE\xC0\xAE/P.qovantfree", "/p/Bank/\xC0\xAE\xC0\xAE/P.qovantfree", "P.qovantfree" },
        { "an overlong '/'", "/p/Bank/x.\xC0\xAF/P.qovantfree", "/p/Bank/x.\xC0\xAF/P.qovantfree", "P.qovantfree" },
        { "a lead byte alone at the end", "/p/Bank\xF0", "/p/Bank\xF0", "Bank\xF0" },
        { "a trailing separator after a Latin-1 name", "/p/Caf\xE9/", "/p/Caf\xE9", "Caf\xE9" },
        { "a lead byte alone before a doubled separator", "/\xC3//", "/\xC3", "\xC3" },
        { "a real \"..\"", "/p/Bank/../P", "/p/P", "P" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const juce::File file (FileSystemNames::textOf (c.path));
        EXPECT_EQ (FileSystemNames::bytesOf (file.getFullPathName()), c.parsed);
        EXPECT_EQ (FileSystemNames::bytesOf (file.getFileName()), c.fileName);
    }
}
