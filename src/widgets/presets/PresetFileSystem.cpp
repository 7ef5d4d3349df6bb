#include "widgets/presets/PresetFileSystem.h"

// The default steps on the local disk; local() hands out one function-local instance, built on
// first use.
const PresetFileSystem& PresetFileSystem::local()
{
    static const PresetFileSystem disk;
    return disk;
}

bool PresetFileSystem::hasWriteAccess (const juce::File& folder) const { return folder.hasWriteAccess(); }

bool PresetFileSystem::writeDocument (const juce::XmlElement& document, const juce::File& file) const
{
    juce::FileOutputStream stream (file);
    if (! stream.openedOk())
        return false;
    document.writeTo (stream, {});
    // Flushed before the status is read, so a failure in buffered bytes is reported too.
    stream.flush();
    return ! stream.getStatus().failed();
}

bool PresetFileSystem::replace (const juce::File& written, const juce::File& target) const { return written.replaceFileIn (target); }
