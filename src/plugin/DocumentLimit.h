#pragma once

#include "plugin/XmlCensus.h"

/** The most a document of one kind may hold. Every document the plug-in reads comes from
    outside (a host's session, a shared preset, a file in a preset folder), and one
    stuffed with names no real document holds would cost minutes to parse and to save
    again. Each limit is a generous multiple of the largest document of its kind that the
    plug-in writes itself; a document past any of them, or one that is not XML as the
    plug-in writes it, is refused whole by the reader that builds it (StrictXmlReader). */
struct DocumentLimit
{
    std::size_t bytes;
    std::size_t elements;
    std::size_t attributes;
    std::size_t attributesOnOneElement;
    std::size_t depth;

    [[nodiscard]] bool admits (const XmlCensus&) const noexcept;

    // The host's state chunk, its text form and main presets (one document).
    static const DocumentLimit state;
    // A unit preset of either rack, any kind, and the expanded editors' step and curve
    // presets (a step sequencer's unit preset and a shaper's curve).
    static const DocumentLimit unitPreset;
    // The settings file.
    static const DocumentLimit settings;
};
