#pragma once

#include <JuceHeader.h>

#include <optional>

/** Names and paths as the file system holds them: any bytes but NUL. JUCE's text reads
    bytes that are no UTF-8 leniently. Most such names it holds byte for byte (a surrogate,
    a value past U+10FFFF), and they save and load again like any other. Bytes it reads as
    fewer or other bytes (an overlong form, a lead or continuation byte alone) it cannot
    hold: its own string operations then write past a string's end, and what it would save
    names no file. A name or path of such bytes is not taken. */
struct FileSystemText
{
    // The bytes (up to their NUL) as JUCE's text, or nothing when it cannot hold them.
    [[nodiscard]] static std::optional<juce::String> textOf (const char* bytes);

    // Whether JUCE's text holds the path as the file system gave it.
    [[nodiscard]] static bool holds (const juce::String& path);
};
