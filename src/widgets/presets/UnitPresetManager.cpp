/*
 * Drives a rack unit's preset entries. addPresetEntries and addFilesToMenu build the menu and
 * record each listed file's full path in presetFiles, where a file's position plus firstPresetId
 * is its item id; handleMenuId turns a chosen id back into a save, a folder action or a load by
 * that index. Saving asks the Client for the document and PresetUi for questions, file choosers
 * and messages, all answered asynchronously, so each callback holds a weak reference and does
 * nothing once the manager is gone. currentPresetFile is set only by a load that produced a valid
 * tree, and it decides whether Save writes over a file or asks for a new name.
 */
#include "widgets/presets/UnitPresetManager.h"

#include "plugin/PluginSettingState.h"
#include "widgets/presets/PresetFileIo.h"
#include "widgets/presets/PresetFileName.h"
#include "widgets/presets/PresetFolderOpener.h"

namespace
{
// Depth-first, each folder before its own sub-folders; the pointers point into the node tree
// passed in, so they last only as long as that tree (the local root in addFilesToMenu).
void collectFolders (const PresetFolderNode& node, std::vector<const PresetFolderNode*>& folders)
{
    for (const auto& sub : node.subFolders)
    {
        folders.push_back (&sub);
        collectFolders (sub, folders);
    }
}
} // namespace

UnitPresetManager::UnitPresetManager (Client& c, PresetUi& presetUi, ProgramLauncher& programLauncher,
                                      juce::String presetExtension, PresetFolderScanner::Limits limits)
    : client (c), ui (presetUi), launcher (programLauncher), extension (std::move (presetExtension)), scanner (limits)
{
}

UnitPresetManager::~UnitPresetManager() = default;

// Empty when the client has no settings, which addFilesToMenu and openSaveDialog treat as having
// no folder.
juce::String UnitPresetManager::getPresetFolderPath()
{
    if (auto* settings = client.getSettings())
        return settings->modPresetFolderPath;
    return {};
}

void UnitPresetManager::addPresetEntries (juce::PopupMenu& panelMenu)
{
    juce::PopupMenu presets;
    addFilesToMenu (presets);
    panelMenu.addSubMenu ("Preset", presets, true);
    panelMenu.addSeparator();
    panelMenu.addItem (saveId, "Save");
    panelMenu.addItem (saveAsId, "Save as");
    panelMenu.addSeparator();
    panelMenu.addItem (openFolderId, "Open Preset Folder");
    panelMenu.addItem (setFolderId, "Set Preset Folder");
}

void UnitPresetManager::addFilesToMenu (juce::PopupMenu& menu)
{
    // Cleared first so ids from an earlier menu never map to files of this one; a missing or
    // relative folder leaves the submenu empty and the list empty.
    presetFiles.clear();
    const auto folderPath = getPresetFolderPath();
    if (! juce::File::isAbsolutePath (folderPath) || ! juce::File (folderPath).isDirectory())
        return;

    const auto root = scanner.scan (juce::File (folderPath), extension);
    std::vector<const PresetFolderNode*> folders;
    collectFolders (root, folders);
    // Ordered by full path, so a folder's submenu comes right before those of the folders inside
    // it, e.g. "A", then "A/B", then "B".
    std::sort (folders.begin(), folders.end(), [] (auto* a, auto* b) { return a->folder < b->folder; });

    const auto addPresets = [this] (juce::PopupMenu& target, const juce::Array<juce::File>& files)
    {
        for (const auto& file : files)
        {
            // The id is firstPresetId plus the file's index in presetFiles, e.g. the third file
            // listed gets 1011; the item for the current preset file is ticked.
            target.addItem (firstPresetId + presetFiles.size(), file.getFileNameWithoutExtension(), true,
                            PresetFileIo::isSamePath (file.getFullPathName(), currentPresetFile));
            presetFiles.add (file.getFullPathName());
        }
    };
    for (const auto* folder : folders)
    {
        juce::PopupMenu subMenu;
        addPresets (subMenu, folder->presets);
        menu.addSubMenu (folder->folder.getFileName(), subMenu, true);
    }
    addPresets (menu, root.presets);
}

bool UnitPresetManager::handleMenuId (int id)
{
    switch (id)
    {
        case saveId:
            saveFromMenu();
            return true;
        case saveAsId:
            savePreset (saveAsId);
            return true;
        case openFolderId:
            openPresetFolder();
            return true;
        case setFolderId:
            setPresetFolderPath();
            return true;
        default:
            break;
    }
    // Any id from firstPresetId up to one below firstPresetId plus the list size is a preset,
    // mapped back to its index in presetFiles.
    if (id >= firstPresetId && id < firstPresetId + presetFiles.size())
    {
        presetLoadHandler (id - firstPresetId);
        client.localPresetIsChanged();
        return true;
    }
    return false;
}

void UnitPresetManager::saveFromMenu()
{
    // Compared as exact path strings: with no current file, or one not listed in the last-built
    // menu, Save goes straight to the save-as dialog.
    if (! presetFiles.contains (currentPresetFile))
    {
        savePreset (saveAsId);
        return;
    }
    // Only overwrite and saveAsNew act; any other answer saves nothing.
    ui.askOverwrite ("Overwrite existing file?",
                     [weak = juce::WeakReference<UnitPresetManager> (this)] (PresetUi::OverwriteAnswer answer)
                     {
                         if (weak == nullptr)
                             return;
                         if (answer == PresetUi::OverwriteAnswer::overwrite)
                             weak->savePreset (saveId);
                         else if (answer == PresetUi::OverwriteAnswer::saveAsNew)
                             weak->savePreset (saveAsId);
                     });
}

void UnitPresetManager::calloutBoxButtonIsClicked (int button)
{
    if (button == 0)
        savePreset (saveId);
    else if (button == 1)
        savePreset (saveAsId);
}

void UnitPresetManager::savePreset (int mode)
{
    // Any mode but saveId, or no file loaded yet, opens the chooser. Otherwise the file must still
    // exist and its folder be writable; a current file that has since been removed gets
    // permissionDenied and is not recreated here.
    if (mode != saveId || currentPresetFile.isEmpty())
    {
        openSaveDialog();
        return;
    }
    const juce::File target (currentPresetFile);
    if (target.existsAsFile() && PresetFileIo::canWriteInto (target.getParentDirectory()))
        writePreset (target);
    else
        ui.showPresetMessage (PresetMessage::permissionDenied);
}

void UnitPresetManager::openSaveDialog()
{
    const auto folderPath = getPresetFolderPath();
    // A relative or empty path, as when the client has no settings, does nothing and shows no
    // message.
    if (! juce::File::isAbsolutePath (folderPath))
        return;
    // The default folder does not exist on a fresh install; the first save makes it.
    const juce::File folder (folderPath);
    if (! folder.isDirectory() && ! folder.createDirectory().wasOk())
    {
        ui.showPresetMessage (PresetMessage::permissionDenied);
        return;
    }
    ui.chooseFileToSave ("save preset as...", folder, "*" + extension,
                         [weak = juce::WeakReference<UnitPresetManager> (this)] (const juce::File& chosen)
                         {
                             if (weak != nullptr)
                                 weak->saveAsChosen (chosen);
                         });
}

void UnitPresetManager::saveAsChosen (const juce::File& chosen)
{
    // A cancelled chooser hands back the default File; nothing is written.
    if (chosen == juce::File())
        return;

    // forChosenFile may add the extension; a default File back means the name is unusable,
    // reported as emptyName.
    const auto target = PresetFileName::forChosenFile (chosen, extension, PresetFileName::ExtensionRule::appendWhenMissing);
    if (target == juce::File())
    {
        ui.showPresetMessage (PresetMessage::emptyName);
        return;
    }
    if (! PresetFileIo::canWriteInto (target.getParentDirectory()))
    {
        ui.showPresetMessage (PresetMessage::permissionDenied);
        return;
    }
    // Asked here only when the name was changed from the chosen file and the changed file exists;
    // saveAsNew opens the chooser again.
    if (target != chosen && target.exists())
    {
        ui.askOverwrite ("Overwrite existing file?",
                         [weak = juce::WeakReference<UnitPresetManager> (this), target] (PresetUi::OverwriteAnswer answer)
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

void UnitPresetManager::writePreset (const juce::File& target)
{
    // The preset's name is the file name without extension; any write failure is reported as
    // writeFailed.
    const auto document = client.getXmlStateForSaveingPreset (target.getFileNameWithoutExtension());
    if (! PresetFileIo::writeAtomically (document, target))
        ui.showPresetMessage (PresetMessage::writeFailed);
}

void UnitPresetManager::presetLoadHandler (int index)
{
    // Checked against the current list, so an index from a list rebuilt since does nothing.
    if (! juce::isPositiveAndBelow (index, presetFiles.size()))
        return;
    const auto path = presetFiles[index];
    const auto root = PresetFileIo::readChosen (juce::File (path), DocumentLimit::unitPreset, ui);
    // A file that cannot be read or parsed leaves both currentPresetFile and the unit as they
    // were.
    if (root == nullptr)
        return;
    const auto preset = juce::ValueTree::fromXml (*root);
    if (! preset.isValid())
        return;
    // Recorded before the client applies the tree, so a later Save targets this file.
    currentPresetFile = path;
    client.loadUnitStateFromVt (preset);
}

void UnitPresetManager::openPresetFolder()
{
    // A missing folder has nothing to show; the menu simply does nothing.
    if (PresetFolderOpener::open (getPresetFolderPath(), launcher) == PresetFolderOpener::Result::launchFailed)
        ui.showPresetMessage (PresetMessage::folderNotOpened);
}

void UnitPresetManager::setPresetFolderPath()
{
    const auto current = getPresetFolderPath();
    // The chooser opens at the parent of the current folder, or at the default File when there is
    // no absolute path.
    const auto start = juce::File::isAbsolutePath (current) ? juce::File (current).getParentDirectory() : juce::File();
    ui.chooseFolder ("Select Preset Folder", start,
                     [weak = juce::WeakReference<UnitPresetManager> (this)] (const juce::File& chosen)
                     {
                         // A cancelled chooser keeps the folder the user had.
                         if (weak == nullptr || chosen == juce::File())
                             return;
                         // Settings are fetched again inside the callback, as the editor above the
                         // panel may be gone by the time the folder is chosen.
                         if (auto* settings = weak->client.getSettings())
                         {
                             settings->modPresetFolderPath = chosen.getFullPathName();
                             settings->updateAndSaveSettingFile();
                         }
                     });
}
