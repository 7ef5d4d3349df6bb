#pragma once

#include <JuceHeader.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

// Names as a Linux file system holds them: any bytes but '/' and NUL. JUCE's text reads
// bytes that are no UTF-8 leniently, and its writer puts what it read out as numeric
// references, past U+10FFFF too.
namespace FileSystemNames
{
struct Name
{
    const char* what;
    std::string bytes;
};

// Names JUCE's text holds byte for byte, each beside the plain name "Probe".
inline std::vector<Name> noUtf8()
{
    return {
        { "a surrogate", "Probe\xED\xA0\x80" },
        { "a value past U+10FFFF", "Probe\xF4\x90\x80\x80" },
        { "a lead byte past F4", "Probe\xF8\x88\x80\x80" },
        { "the largest value JUCE's text reads", "Probe\xFF\xBF\xBF\xBF" },
        { "an ampersand, an apostrophe and a note beside a surrogate", "Probe &'\xF0\x9F\x8E\xB5\xED\xBF\xBF" },
    };
}

// Names whose bytes JUCE's text reads as fewer (an overlong form, a lead byte with no
// continuation, a lone continuation byte), each with a long tail, which overran the text
// JUCE made of them while it sized its text by that reading.
inline std::vector<Name> readAsFewerBytes()
{
    const std::string tail (200, 'x');
    return {
        { "an overlong form", "Probe\xE0\x80\x81" + tail },
        { "an overlong zero", "Probe\xC0\x80" + tail },
        { "a lead byte alone", "Probe\xE0" + tail },
        { "a continuation byte alone", "Probe\x80" + tail },
    };
}

inline juce::String textOf (const std::string& bytes) { return juce::String::fromUTF8 (bytes.data(), (int) bytes.size()); }

inline std::string bytesOf (const juce::String& text) { return text.toRawUTF8(); }

// The file of this name in the folder, its path made without JUCE reading the name.
inline juce::File child (const juce::File& folder, const std::string& name)
{
    return juce::File (juce::File::addTrailingSeparator (folder.getFullPathName()) + textOf (name));
}

// A name of 1 to maxLength bytes from 1 to 255 but '/', half of them bytes that are no
// UTF-8 alone and many dots.
inline std::string randomBytes (juce::Random& random, int maxLength)
{
    std::string bytes;
    for (auto n = 1 + random.nextInt (maxLength); n-- > 0;)
    {
        const auto pick = random.nextInt (10);
        const auto byte = pick < 5 ? 0x80 + random.nextInt (0x80) : pick < 7 ? '.' : 1 + random.nextInt (0x7f);
        bytes += (char) (byte == '/' ? '.' : byte);
    }
    return bytes;
}

// Writes the file at this path, making its folders, without JUCE reading the path.
inline bool writeFile (const std::string& path, const std::string& content)
{
    for (auto slash = path.find ('/', 1); slash != std::string::npos; slash = path.find ('/', slash + 1))
        ::mkdir (path.substr (0, slash).c_str(), 0700);
    std::ofstream out (path, std::ios::binary);
    out << content;
    return out.good();
}

// The file's content, read without JUCE reading the path; empty when there is none.
inline std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}
} // namespace FileSystemNames
