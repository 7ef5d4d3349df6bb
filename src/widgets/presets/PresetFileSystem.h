#pragma once

#include <JuceHeader.h>

/** The disk steps of a preset write: whether a folder takes new files, writing a document
    to a file, and the rename that puts a written file in another's place. A seam, so tests
    can make a step fail as it would for a user without the rights, whatever rights the
    tests themselves run with. */
class PresetFileSystem
{
public:
    virtual ~PresetFileSystem() = default;

    // The local disk, as the plug-in uses it.
    static const PresetFileSystem& local();

    virtual bool hasWriteAccess (const juce::File& folder) const;
    // The element with its XML header; false when the file could not be opened or written.
    virtual bool writeDocument (const juce::XmlElement& document, const juce::File& file) const;
    // Moves `written` over `target` in one rename.
    virtual bool replace (const juce::File& written, const juce::File& target) const;
};
