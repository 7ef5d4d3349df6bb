#pragma once

#include "widgets/presets/PresetFolderScanner.h"

#include <vector>

/** A preset menu and its arrows. The main preset menu shows the preset folder's
    sub-folders only (files directly in the folder are not listed); the editors' preset
    bars list those files too, after the sub-folders. Inside each folder its sub-folders
    come first, then its own presets, so ids run depth first and entry i of
    getPresetFiles() has the menu id i + 1. */
class PresetMenuModel
{
public:
    static constexpr const char* presetExtension = ".qovantfree";

    enum class RootFiles
    {
        hidden,
        listed
    };

    explicit PresetMenuModel (PresetFolderScanner::Limits limits = {}) : scanner (limits) {}
    PresetMenuModel (juce::String fileExtension, RootFiles rootFiles, PresetFolderScanner::Limits limits = {})
        : scanner (limits), extension (std::move (fileExtension)), rootFilesListed (rootFiles == RootFiles::listed)
    {
    }

    // Rebuilds the list of preset files and returns the menu; the current preset is
    // ticked once.
    juce::PopupMenu getMyPresetPopupMenu (const juce::String& folder, const juce::String& currentPath);

    // The id that "<" (next false) or ">" (next true) selects from the current preset,
    // wrapping at both ends; 0 when there is no preset.
    int presetSelectArrow (bool next, const juce::String& currentPath, const juce::String& folder);

    // The listed file of a menu id when it still is a regular file, else juce::File().
    juce::File getFileForLoadingPreset (int id) const;

    const std::vector<juce::String>& getPresetFiles() const { return presetFiles; }

private:
    void addFilesToMenu2 (juce::PopupMenu& menu, const PresetFolderNode& node, const juce::String& currentPath);

    PresetFolderScanner scanner;
    juce::String extension { presetExtension };
    bool rootFilesListed = false;
    std::vector<juce::String> presetFiles;
    bool currentFound = false;
};
