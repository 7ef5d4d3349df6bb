#pragma once

#include "widgets/presets/PresetFileSystem.h"
#include "widgets/presets/PresetMenuModel.h"
#include "widgets/presets/PresetUi.h"
#include "widgets/presets/ProgramLauncher.h"

class QOVantorAudioProcessor;

/** Saves and loads whole-state presets for the editor: save over the current preset,
    save as through the native dialog, load from the menu, the arrows or a dropped file,
    and open the preset folder. The processor keeps the current preset's path and folder,
    so a reopened editor carries on where the last one stopped. */
class MainPresetManager
{
public:
    MainPresetManager (QOVantorAudioProcessor&, PresetUi&, ProgramLauncher&, const PresetFileSystem& = PresetFileSystem::local());
    ~MainPresetManager();

    // 0 saves over the current preset (or asks for a name when there is none); any
    // other value asks for a new name.
    void savePreset (int asNew);
    // The bar's save popup: 0 overwrite, 1 save as new.
    void calloutBoxButtonIsClicked (int button);
    // Asked before a save lands on an existing preset: the name in double quotes, a
    // blank, then " already exists.".
    static juce::String alreadyExistsQuestion (const juce::String& presetName);

    // Loads a state document; only a "QOVANTORFREE" document becomes the current preset.
    bool loadPresetWithFile (const juce::File& file);
    void loadMyPreset (int id);
    // 0 the previous preset, 1 the next, wrapping at both ends.
    void presetArrow (int next);
    // Only the first file counts; it must be a regular ".qovantfree" file.
    void filesDropped (const juce::StringArray& files);

    juce::PopupMenu getPresetMenu();
    void openPresetFolder();
    // "Set Preset Folder Location": a cancelled chooser keeps the folder.
    void selectPresetFolderLocation();
    // After "Initialize All Param Values": the state is no preset file any more, so
    // "Save" must ask for a name.
    void forgetCurrentPreset();

    PresetMenuModel& getMenuModel() { return menuModel; }

private:
    void openSaveDialog();
    void saveAsChosen (const juce::File& chosen);
    void overwriteCurrent();
    // Writes the state under the file's name; the file becomes current only once written.
    void writePreset (const juce::File& target);
    juce::String presetFolder() const;

    QOVantorAudioProcessor& processor;
    PresetUi& ui;
    ProgramLauncher& launcher;
    const PresetFileSystem& disk;
    PresetMenuModel menuModel;

    JUCE_DECLARE_WEAK_REFERENCEABLE (MainPresetManager)
    JUCE_DECLARE_NON_COPYABLE (MainPresetManager)
};
