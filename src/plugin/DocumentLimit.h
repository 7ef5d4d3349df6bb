#pragma once

#include "plugin/XmlCensus.h"

#include <JuceHeader.h>

#include <optional>
#include <string_view>

/** The most a document of one kind may hold. Every document the plug-in reads comes from
    outside (a host's session, a shared preset, a file in a preset folder), and one
    stuffed with names no real document holds would cost minutes to parse and to save
    again. Each limit is a generous multiple of the largest document of its kind that the
    plug-in writes itself; a document past any of them, or one that is not XML as the
    plug-in writes it (StrictXmlReader), is refused whole before a parser sees it. */
struct DocumentLimit
{
    std::size_t bytes;
    std::size_t elements;
    std::size_t attributes;
    std::size_t attributesOnOneElement;
    std::size_t depth;

    [[nodiscard]] bool admits (const XmlCensus&) const noexcept;
    [[nodiscard]] bool admits (std::string_view utf8) const;
    [[nodiscard]] bool admits (const juce::String& text) const;

    // The text of an admitted document, made from exactly the bytes that were read, so the
    // parser reads what was weighed; nothing when the bytes are refused.
    [[nodiscard]] std::optional<juce::String> admittedText (std::string_view utf8) const;

    // The same for a file: no more than one byte past the limit is read. The caller makes
    // sure it is a file.
    [[nodiscard]] std::optional<juce::String> readFile (const juce::File&) const;

    // The host's state chunk, its text form and main presets (one document).
    static const DocumentLimit state;
    // A unit preset of either rack, any kind, and the expanded editors' step and curve
    // presets (a step sequencer's unit preset and a shaper's curve).
    static const DocumentLimit unitPreset;
    // The settings file.
    static const DocumentLimit settings;
};
