#include "widgets/presets/PresetFileIo.h"

#include <sys/stat.h>

bool PresetFileIo::writeAtomically (const juce::XmlElement& document, const juce::File& target)
{
    if (target == juce::File() || target.isDirectory())
        return false;
    if (! target.getParentDirectory().createDirectory().wasOk())
        return false;

    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileOutputStream stream (temporary.getFile());
        if (! stream.openedOk())
            return false;
        document.writeTo (stream, {});
        stream.flush();
        if (stream.getStatus().failed())
            return false;
    }
    // One rename: readers see the old file or the new one, never a half-written one.
    return temporary.getFile().replaceFileIn (target);
}

std::unique_ptr<juce::XmlElement> PresetFileIo::readDocument (const juce::File& file)
{
    if (! isRegularFile (file) || file.getSize() > maxDocumentBytes)
        return nullptr;
    // Parsed from text, so the document cannot pull in other files as external entities.
    return juce::XmlDocument::parse (file.loadFileAsString());
}

bool PresetFileIo::isRegularFile (const juce::File& file)
{
    struct stat info;
    return file != juce::File()
           && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}

bool PresetFileIo::canWriteInto (const juce::File& folder)
{
    auto existing = folder;
    while (! existing.exists() && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();
    return existing.isDirectory() && existing.hasWriteAccess();
}
