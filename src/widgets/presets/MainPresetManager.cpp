/*
 * Handles whole-state presets. Saving either goes straight over the processor's current path or
 * passes through a save dialog, a name check, a write-permission check and an overwrite question
 * before one atomic write. Loading reads a document, checks its tag and hands it to the processor.
 * The current path and folder are written into the processor only after a save or load succeeds.
 * Dialog and question answers return later through weak references, so one that arrives after this
 * manager is gone is dropped.
 */
#include "widgets/presets/MainPresetManager.h"

#include "plugin/QOVantorAudioProcessor.h"
#include "widgets/presets/PresetFileIo.h"
#include "widgets/presets/PresetFileName.h"
#include "widgets/presets/PresetFolderOpener.h"

namespace
{
juce::String extension()
{
    return PresetMenuModel::presetExtension;
}
} // namespace

MainPresetManager::MainPresetManager (QOVantorAudioProcessor& p, PresetUi& presetUi, ProgramLauncher& programLauncher, const PresetFileSystem& presetDisk)
    : processor (p), ui (presetUi), launcher (programLauncher), disk (presetDisk)
{
}

MainPresetManager::~MainPresetManager() = default;

// Read from the processor on every call, so the menu, the arrows and the dialogs follow a folder
// set there.
juce::String MainPresetManager::presetFolder() const
{
    return processor.presetFolderValue.toString();
}

void MainPresetManager::savePreset (int asNew)
{
    if (asNew != 0 || processor.curPresetPath.isEmpty())
        openSaveDialog();
    else
        overwriteCurrent();
}

void MainPresetManager::calloutBoxButtonIsClicked (int button)
{
    // The button number passes on as asNew: 0 overwrites and 1 saves as new, while other numbers
    // do nothing.
    if (button == 0 || button == 1)
        savePreset (button);
}

juce::String MainPresetManager::alreadyExistsQuestion (const juce::String& presetName)
{
    return "\"" + presetName + "\" " + " already exists.";
}

void MainPresetManager::openSaveDialog()
{
    // Starts in the folder of the last save or load, else in the preset folder; a relative path
    // gives the dialog no start folder.
    const auto start = processor.curPresetFolder.isNotEmpty() ? processor.curPresetFolder : presetFolder();
    const auto startFolder = juce::File::isAbsolutePath (start) ? juce::File (start) : juce::File();
    ui.chooseFileToSave ("Save preset as...", startFolder, {},
                         [weak = juce::WeakReference<MainPresetManager> (this)] (const juce::File& chosen)
                         {
                             if (weak != nullptr)
                                 weak->saveAsChosen (chosen);
                         });
}

void MainPresetManager::saveAsChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = PresetFileName::forChosenFile (chosen, extension(), PresetFileName::ExtensionRule::collapseRepeats);
    if (target == juce::File())
    {
        ui.showPresetMessage (PresetMessage::emptyName);
        return;
    }
    if (! PresetFileIo::canWriteInto (target.getParentDirectory(), disk))
    {
        ui.showPresetMessage (PresetMessage::permissionDenied);
        return;
    }
    // The dialog only warned about the name the user typed; a different file that the
    // added extension lands on must be confirmed here.
    if (target != chosen && target.exists())
    {
        // The question names the file the extension produced, not the one typed.
        const auto question = alreadyExistsQuestion (target.getFileNameWithoutExtension());
        // Overwrite writes, save as new reopens the dialog, and any other answer drops the save.
        ui.askOverwrite (question, [weak = juce::WeakReference<MainPresetManager> (this), target] (PresetUi::OverwriteAnswer answer)
                         {
                             if (weak == nullptr)
                                 return;
                             if (answer == PresetUi::OverwriteAnswer::overwrite)
                                 weak->writePreset (target);
                             else if (answer == PresetUi::OverwriteAnswer::saveAsNew)
                                 weak->openSaveDialog();
                         });
        return;
    }
    writePreset (target);
}

void MainPresetManager::overwriteCurrent()
{
    // The path as it stands: a save-as may have kept an extension in other letter case,
    // and another file may carry the lower-case one.
    const juce::File target (processor.curPresetPath);
    // A current file that has disappeared reports folderNotFound rather than being written anew.
    if (! target.existsAsFile())
        ui.showPresetMessage (PresetMessage::folderNotFound);
    else if (! PresetFileIo::canWriteInto (target.getParentDirectory(), disk))
        ui.showPresetMessage (PresetMessage::permissionDenied);
    else
        writePreset (target);
}

void MainPresetManager::writePreset (const juce::File& target)
{
    // The name goes into the document, so it is set first and taken back on failure.
    const auto previousName = processor.filterMainTree.getProperty ("presetname");
    processor.setPresetName (target.getFileNameWithoutExtension());
    if (! PresetFileIo::writeAtomically (processor.getXmlStateForSaveingPreset ({}), target, disk))
    {
        processor.filterMainTree.setProperty ("presetname", previousName, nullptr);
        ui.showPresetMessage (PresetMessage::writeFailed);
        return;
    }
    // Folder and path follow only a successful write, so a failed save leaves the previous preset
    // current.
    processor.curPresetFolder = target.getParentDirectory().getFullPathName();
    processor.setCurPresetPath (target.getFullPathName());
}

bool MainPresetManager::loadPresetWithFile (const juce::File& file)
{
    const auto root = PresetFileIo::readChosen (file, DocumentLimit::state, ui);
    // An unreadable document, or one with another root tag, returns false without a message here.
    if (root == nullptr || ! root->hasTagName (processor.stateType))
        return false;
    // A refused state leaves the current path and folder as they were.
    if (! processor.loadStateFromXML (root.get(), false, file.getFileNameWithoutExtension()))
    {
        ui.showPresetMessage (PresetMessage::documentRefused);
        return false;
    }
    processor.setCurPresetPath (file.getFullPathName());
    processor.curPresetFolder = file.getParentDirectory().getFullPathName();
    return true;
}

void MainPresetManager::loadMyPreset (int id)
{
    const auto file = menuModel.getFileForLoadingPreset (id);
    if (file != juce::File())
        loadPresetWithFile (file);
}

void MainPresetManager::presetArrow (int next)
{
    const auto id = menuModel.presetSelectArrow (next != 0, processor.curPresetPath, presetFolder());
    // Only listed ids load: with five files, ids 1 to 5 load and 0 does nothing.
    if (id >= 1 && id <= (int) menuModel.getPresetFiles().size())
        loadMyPreset (id);
}

void MainPresetManager::filesDropped (const juce::StringArray& files)
{
    if (files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return;
    const juce::File file (files[0]);
    // The extension, dot included, must match exactly, letter case too.
    if (file.getFileExtension() == extension())
        loadPresetWithFile (file);
}

juce::PopupMenu MainPresetManager::getPresetMenu()
{
    return menuModel.getMyPresetPopupMenu (presetFolder(), processor.curPresetPath);
}

void MainPresetManager::openPresetFolder()
{
    switch (PresetFolderOpener::open (presetFolder(), launcher))
    {
        case PresetFolderOpener::Result::opened: return;
        case PresetFolderOpener::Result::folderMissing: ui.showPresetMessage (PresetMessage::folderNotFound); return;
        case PresetFolderOpener::Result::launchFailed: ui.showPresetMessage (PresetMessage::folderNotOpened); return;
    }
}

void MainPresetManager::selectPresetFolderLocation()
{
    const auto current = presetFolder();
    // Opens in the parent of the present folder, so that folder shows among its siblings; a
    // relative path gives no start folder.
    const auto start = juce::File::isAbsolutePath (current) ? juce::File (current).getParentDirectory() : juce::File();
    ui.chooseFolder ("Select Preset Folder of QO-Vantor free", start,
                     [weak = juce::WeakReference<MainPresetManager> (this)] (const juce::File& chosen)
                     {
                         if (weak != nullptr && chosen != juce::File())
                             weak->processor.setPresetFolderPath (chosen.getFullPathName());
                     });
}

void MainPresetManager::forgetCurrentPreset()
{
    // An empty path makes the next savePreset (0) open the dialog.
    processor.setCurPresetPath ({});
    processor.setPresetName ("Preset");
}
