#pragma once

#include <JuceHeader.h>

/** The settings file in JUCE's properties-file form as XML: a root "PROPERTIES" and one
    "VALUE" element per key with its "name" and "val". It is read once, within the settings
    limit (DocumentFile), and only the keys asked for are kept; it is written whole,
    through a temporary file, with those keys alone. A file that is refused (past the
    limit, damaged, in JUCE's binary or compressed form, or a folder, pipe or device in
    its place) is moved aside beside itself and the settings start afresh; one that cannot
    be moved aside is neither read nor written over. */
class SettingsFile
{
public:
    using Mover = bool (*) (const juce::File& from, const juce::File& to);

    SettingsFile (juce::File location, juce::StringArray keys, Mover = moveFile);

    // Reads the file when it exists; a second call reads nothing.
    void load();
    // Writes the file, its keys in the order asked for, when a value changed since it was
    // read or written, or when there is none yet. False when writing failed or is not
    // allowed.
    bool saveIfNeeded();

    [[nodiscard]] juce::PropertySet& values() noexcept { return store; }
    [[nodiscard]] const juce::File& getFile() const noexcept { return file; }

    // Where a refused file goes: beside it, under a name no file has yet.
    [[nodiscard]] juce::File setAsideLocation() const;

private:
    static bool moveFile (const juce::File& from, const juce::File& to) { return from.moveFileTo (to); }

    void read();

    struct TrackedValues : juce::PropertySet
    {
        void propertyChanged() override { changed = true; }
        bool changed = false;
    };

    juce::File file;
    juce::StringArray keys;
    Mover mover;
    TrackedValues store;
    bool loaded = false;
    // A refused file that stayed where it was: nothing may replace it.
    bool mayWrite = true;
};
