/*
 * Writes documents through a PresetFileSystem, so each disk step can be made to fail, and reads
 * them through DocumentFile, mapping its outcome to a document, a refusal or nothing; readChosen
 * adds the user's notice for a refusal.
 */
#include "widgets/presets/PresetFileIo.h"

#include "plugin/DocumentFile.h"

#include <cstring>

#include <sys/stat.h>

bool PresetFileIo::writeAtomically (const juce::XmlElement& document, const juce::File& target, const PresetFileSystem& disk)
{
    // An empty File or a folder has no file to replace.
    if (target == juce::File() || target.isDirectory())
        return false;
    if (! target.getParentDirectory().createDirectory().wasOk())
        return false;

    // The temporary sits beside the target, so the rename stays within one folder; its destructor
    // removes it if the write or rename failed.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    if (! disk.writeDocument (document, temporary.getFile()))
        return false;
    // One rename: readers see the old file or the new one, never a half-written one.
    return disk.replace (temporary.getFile(), target);
}

PresetFileIo::Read PresetFileIo::readDocument (const juce::File& file, const DocumentLimit& limit)
{
    auto read = DocumentFile::read (file, limit);
    switch (read.outcome)
    {
        case DocumentFile::Outcome::admitted: return { std::move (read.document) };
        case DocumentFile::Outcome::refused: return { nullptr, true };
        // Missing and non-regular files are not refused: both fall through to an empty Read.
        case DocumentFile::Outcome::missing:
        case DocumentFile::Outcome::notRegular: break;
    }
    return {};
}

std::unique_ptr<juce::XmlElement> PresetFileIo::readChosen (const juce::File& file, const DocumentLimit& limit, PresetUi& ui)
{
    auto read = readDocument (file, limit);
    if (read.refused)
        ui.showPresetMessage (PresetMessage::documentRefused);
    return std::move (read.document);
}

bool PresetFileIo::isSamePath (const juce::String& a, const juce::String& b)
{
    return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) == 0;
}

bool PresetFileIo::isRegularFile (const juce::File& file)
{
    struct stat info;
    return file != juce::File()
           && ::stat (file.getFullPathName().toRawUTF8(), &info) == 0
           && S_ISREG (info.st_mode);
}

bool PresetFileIo::canWriteInto (const juce::File& folder, const PresetFileSystem& disk)
{
    // Climbs until a path exists, ending at the root, which is its own parent: a missing /a/b/c
    // under an existing /a is judged by /a.
    auto existing = folder;
    while (! existing.exists() && existing != existing.getParentDirectory())
        existing = existing.getParentDirectory();
    return existing.isDirectory() && disk.hasWriteAccess (existing);
}
