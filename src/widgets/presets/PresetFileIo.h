#pragma once

#include "plugin/DocumentLimit.h"
#include "widgets/presets/PresetFileSystem.h"
#include "widgets/presets/PresetUi.h"

/** Reads and writes whole preset documents. Writes go to a temporary file beside the
    target that then replaces it in one rename, so a failed write never costs the old
    preset; reads accept only regular files within their kind's limit, written as the
    plug-in writes them. */
struct PresetFileIo
{
    struct Read
    {
        std::unique_ptr<juce::XmlElement> document;
        // Past the limit or no document of ours: nothing of it may be loaded.
        bool refused = false;
    };

    // Creates missing folders, writes the element with its XML header and replaces the
    // target. False when anything failed; the target is then as it was.
    static bool writeAtomically (const juce::XmlElement& document, const juce::File& target, const PresetFileSystem& disk = PresetFileSystem::local());

    // The document element of a readable preset file within the limit. A file past it, or
    // one that is not XML as the plug-in writes it, is refused; one that is no regular
    // file gives neither.
    static Read readDocument (const juce::File& file, const DocumentLimit& limit);
    // The same for a preset the user chose; a refused one tells the user so.
    static std::unique_ptr<juce::XmlElement> readChosen (const juce::File& file, const DocumentLimit& limit, PresetUi& ui);

    // Whether two paths name one file: only when their bytes match. JUCE compares text by
    // its characters, and a byte that is no UTF-8 reads as the character of its own value,
    // so the Latin-1 name "Caf\xE9" and the UTF-8 name "Café" beside it compare equal.
    static bool isSamePath (const juce::String& a, const juce::String& b);

    // A regular file (after links), not a folder, device or pipe.
    static bool isRegularFile (const juce::File& file);

    // Whether a file can be created in the folder, or in the nearest existing folder
    // above it when it does not exist yet.
    static bool canWriteInto (const juce::File& folder, const PresetFileSystem& disk = PresetFileSystem::local());
};
