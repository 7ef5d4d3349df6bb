#pragma once

#include "widgets/presets/EditorPresetOwner.h"
#include "widgets/presets/PresetFileSystem.h"
#include "widgets/presets/PresetMenuModel.h"
#include "widgets/presets/PresetUi.h"

#include <functional>

/** The files behind an editor preset bar: the menu of one folder's presets (sub-folders
    first, then files, at every level), the arrows, loading a listed file into the owner,
    and saving the owner's preset over the current file or as a new one. Every write goes
    through a temporary file that then replaces the target, and nothing is written while
    no owner exists. */
class EditorPresetFiles
{
public:
    static constexpr int overwriteCommand = 1000, saveAsCommand = 1001;

    using OwnerFinder = std::function<EditorPresetOwner*()>;

    EditorPresetFiles (juce::String extension, PresetUi&, OwnerFinder);
    ~EditorPresetFiles();

    void setUi (PresetUi& newUi) { ui = &newUi; }
    void setFileSystem (const PresetFileSystem& newDisk) { disk = &newDisk; }

    // Rebuilds the list of files; the current preset is ticked. Ids start at 1.
    juce::PopupMenu getMenu (const juce::String& folder);
    // The id that "<" (next false) or ">" (next true) selects, wrapping; 0 for none.
    int presetSelectArrow (bool next, const juce::String& folder);
    // Loads entry `index` of the last list into the owner and makes it the current
    // preset; a file that is no XML document loads nothing.
    void presetLoadHandler (int index);
    // overwriteCommand saves over the current preset (save as when there is none); any
    // other command asks for a new file in the folder.
    void savePreset (int command, const juce::String& folder);

    [[nodiscard]] const juce::String& getCurrentPresetPath() const { return currentPresetPath; }
    [[nodiscard]] const std::vector<juce::String>& getPresetFiles() const { return menuModel.getPresetFiles(); }

private:
    void saveAsChosen (const juce::File& chosen);
    void writePreset (const juce::File& target);

    const juce::String extension;
    PresetUi* ui;
    const PresetFileSystem* disk = &PresetFileSystem::local();
    OwnerFinder findOwner;
    PresetMenuModel menuModel;
    juce::String currentPresetPath;

    JUCE_DECLARE_WEAK_REFERENCEABLE (EditorPresetFiles)
    JUCE_DECLARE_NON_COPYABLE (EditorPresetFiles)
};
