#pragma once

#include <JuceHeader.h>

#include <vector>

/** One folder of a preset scan: its sub-folders and its preset files, each sorted by
    full path. */
struct PresetFolderNode
{
    juce::File folder;
    std::vector<PresetFolderNode> subFolders;
    juce::Array<juce::File> presets;
};

/** Walks a preset folder. Links to folders are followed, but a folder that is already
    being walked (a link cycle) or lies more than maxDepth below the root is left out,
    and the walk stops after maxEntries directory entries, so a stray link to "/" or a
    huge folder cannot hang the editor. Hidden folders and files are skipped. */
class PresetFolderScanner
{
public:
    struct Limits
    {
        int maxDepth = 12;
        int maxEntries = 20000;
    };

    explicit PresetFolderScanner (Limits scanLimits) : limits (scanLimits) {}
    PresetFolderScanner() : PresetFolderScanner (Limits {}) {}

    // Preset files are those whose name ends in the extension (letter case counts).
    PresetFolderNode scan (const juce::File& root, const juce::String& extension);

private:
    void scanInto (PresetFolderNode& node, int depth);

    const Limits limits;
    juce::String extension;
    juce::StringArray foldersBeingWalked;
    int entriesLeft = 0;
};
