/*
 * Lists, loads and saves an editor's presets. The menu model lists the folder and assigns ids.
 * Loading maps a menu index to a file, reads it and hands the tree to whichever owner the finder
 * returns at that moment. Saving either writes over the current path or goes through a save dialog
 * and an overwrite question. Callbacks hold weak references, so an answer that arrives after this
 * object is gone does nothing, and the current path changes on each load attempt and each
 * successful write.
 */
#include "widgets/presets/EditorPresetFiles.h"

#include "widgets/presets/PresetFileIo.h"
#include "widgets/presets/PresetFileName.h"

EditorPresetFiles::EditorPresetFiles (juce::String fileExtension, PresetUi& presetUi, OwnerFinder finder)
    : extension (std::move (fileExtension)), ui (&presetUi), findOwner (std::move (finder)), menuModel (extension, PresetMenuModel::RootFiles::listed)
{
}

EditorPresetFiles::~EditorPresetFiles() = default;

juce::PopupMenu EditorPresetFiles::getMenu (const juce::String& folder) { return menuModel.getMyPresetPopupMenu (folder, currentPresetPath); }

int EditorPresetFiles::presetSelectArrow (bool next, const juce::String& folder) { return menuModel.presetSelectArrow (next, currentPresetPath, folder); }

void EditorPresetFiles::presetLoadHandler (int index)
{
    // Model ids start at 1, so index 0 asks for id 1; an unknown id gives juce::File() and nothing
    // happens.
    const auto file = menuModel.getFileForLoadingPreset (index + 1);
    if (file == juce::File())
        return;

    // The path becomes current before the read, so it stays current even when a step below returns
    // early.
    currentPresetPath = file.getFullPathName();
    const auto root = PresetFileIo::readChosen (file, DocumentLimit::unitPreset, *ui);
    if (root == nullptr)
        return;
    const auto tree = juce::ValueTree::fromXml (*root);
    if (! tree.isValid())
        return;
    if (auto* owner = findOwner())
        owner->loadEditorPreset (tree);
}

void EditorPresetFiles::savePreset (int command, const juce::String& folder)
{
    // Without a current path the overwrite command falls through to save as.
    if (command == overwriteCommand && currentPresetPath.isNotEmpty())
    {
        const juce::File target (currentPresetPath);
        if (PresetFileIo::canWriteInto (target.getParentDirectory(), *disk))
            writePreset (target);
        else
            ui->showPresetMessage (PresetMessage::permissionDenied);
        return;
    }

    // A relative or missing folder opens no dialog.
    if (! juce::File::isAbsolutePath (folder) || ! juce::File (folder).isDirectory())
        return;
    ui->chooseFileToSave ("save preset as...", juce::File (folder), "*" + extension,
                          [weak = juce::WeakReference<EditorPresetFiles> (this)] (const juce::File& chosen)
                          {
                              if (weak != nullptr)
                                  weak->saveAsChosen (chosen);
                          });
}

void EditorPresetFiles::saveAsChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = PresetFileName::forChosenFile (chosen, extension, PresetFileName::ExtensionRule::appendWhenMissing);
    if (target == juce::File())
    {
        ui->showPresetMessage (PresetMessage::emptyName);
        return;
    }
    if (! PresetFileIo::canWriteInto (target.getParentDirectory(), *disk))
    {
        ui->showPresetMessage (PresetMessage::permissionDenied);
        return;
    }
    // The dialog asked about the name typed, not about the one with the extension added.
    if (target != chosen && target.exists())
    {
        ui->askOverwrite ("Overwrite existing file?",
                          [weak = juce::WeakReference<EditorPresetFiles> (this), target] (PresetUi::OverwriteAnswer answer)
                          {
                              // Any answer other than overwrite drops the save.
                              if (weak != nullptr && answer == PresetUi::OverwriteAnswer::overwrite)
                                  weak->writePreset (target);
                          });
        return;
    }
    writePreset (target);
}

void EditorPresetFiles::writePreset (const juce::File& target)
{
    // With no owner there is nothing to save, and the current path is kept.
    auto* owner = findOwner();
    if (owner == nullptr)
        return;

    const auto document = owner->getXmlStateForSaveingPreset (target.getFileNameWithoutExtension());
    // The current path moves only after a successful write.
    if (PresetFileIo::writeAtomically (document, target, *disk))
        currentPresetPath = target.getFullPathName();
    else
        ui->showPresetMessage (PresetMessage::writeFailed);
}
