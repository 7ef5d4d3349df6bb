#include "widgets/presets/FileSystemText.h"

#include <cstring>

namespace
{
// Whether each character JUCE reads from the bytes is written back as the very bytes it
// was read from, so every one of its string operations agrees on where characters end.
bool isHeldAsItIs (const char* bytes)
{
    for (juce::CharPointer_UTF8 read (bytes); ! read.isEmpty();)
    {
        const auto* start = read.getAddress();
        char written[4];
        juce::CharPointer_UTF8 writer (written);
        writer.write (read.getAndAdvance());
        const auto length = (std::size_t) (writer.getAddress() - written);
        if (length != (std::size_t) (read.getAddress() - start) || std::memcmp (written, start, length) != 0)
            return false;
    }
    return true;
}
} // namespace

std::optional<juce::String> FileSystemText::textOf (const char* bytes)
{
    // From the bytes and their count: JUCE sizes text made from a bare pointer by its
    // reading of the bytes, not by the bytes it then copies.
    if (! isHeldAsItIs (bytes))
        return std::nullopt;
    return juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
}

bool FileSystemText::holds (const juce::String& path) { return isHeldAsItIs (path.toRawUTF8()); }
