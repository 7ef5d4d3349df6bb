#pragma once

#include "widgets/presets/PresetFolderScanner.h"
#include "widgets/presets/PresetUi.h"
#include "widgets/presets/ProgramLauncher.h"

class PluginSettingState;

/** The unit-preset side of a rack unit panel: the "Preset" submenu and the preset
    entries of the panel menu, save and save as, loading a listed file, and opening or
    choosing the unit-preset folder (the setting "presetLocation_mod", shared by all
    unit kinds). The panel supplies the document and applies a loaded one. */
class UnitPresetManager
{
public:
    enum MenuId
    {
        saveId = 1000,
        saveAsId = 1001,
        openFolderId = 1002,
        setFolderId = 1003,
        firstPresetId = 1009
    };

    class Client
    {
    public:
        virtual ~Client() = default;
        // The processor's settings, or null while the panel has no editor above it.
        virtual PluginSettingState* getSettings() = 0;
        virtual juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) = 0;
        virtual void loadUnitStateFromVt (const juce::ValueTree& preset) = 0;
        // After a preset entry of the menu was chosen, whether or not its file loaded.
        virtual void localPresetIsChanged() {}
    };

    UnitPresetManager (Client&, PresetUi&, ProgramLauncher&, juce::String extension,
                       PresetFolderScanner::Limits limits = {});
    ~UnitPresetManager();

    // Adds the "Preset" submenu, "Save", "Save as", "Open Preset Folder" and
    // "Set Preset Folder" with their separators.
    void addPresetEntries (juce::PopupMenu& panelMenu);
    // Fills the "Preset" submenu: every sub-folder, however deep, as a submenu of its
    // own in full-path order, then the presets lying directly in the folder.
    void addFilesToMenu (juce::PopupMenu& menu);

    // Carries out a preset entry of the panel menu; false for ids that are not one.
    bool handleMenuId (int id);
    // 1000 saves over the current preset file, anything else saves as a new file.
    void savePreset (int mode);
    // The overwrite question's answer: 0 overwrite, 1 save as new.
    void calloutBoxButtonIsClicked (int button);
    void presetLoadHandler (int index);
    void openPresetFolder();
    void setPresetFolderPath();

    juce::String getPresetFolderPath();
    const juce::String& getCurrentPresetFile() const { return currentPresetFile; }
    const juce::StringArray& getPresetFiles() const { return presetFiles; }

private:
    void saveFromMenu();
    void openSaveDialog();
    void saveAsChosen (const juce::File& chosen);
    void writePreset (const juce::File& target);

    Client& client;
    PresetUi& ui;
    ProgramLauncher& launcher;
    const juce::String extension;
    PresetFolderScanner scanner;
    juce::StringArray presetFiles;
    juce::String currentPresetFile;

    JUCE_DECLARE_WEAK_REFERENCEABLE (UnitPresetManager)
    JUCE_DECLARE_NON_COPYABLE (UnitPresetManager)
};
