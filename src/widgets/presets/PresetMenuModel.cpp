/*
 * Builds each menu from a fresh scan, filling presetFiles in id order; the arrows rebuild that
 * list to pick a neighbour, and loading maps an id back to its path.
 */
#include "widgets/presets/PresetMenuModel.h"

#include "widgets/presets/PresetFileIo.h"

juce::PopupMenu PresetMenuModel::getMyPresetPopupMenu (const juce::String& folder, const juce::String& currentPath)
{
    presetFiles.clear();
    currentFound = false;

    juce::PopupMenu menu;
    // A relative folder gives an empty menu and list, so the arrows then answer 0.
    if (! juce::File::isAbsolutePath (folder))
        return menu;

    const auto root = scanner.scan (juce::File (folder), extension);
    if (rootFilesListed)
    {
        addFilesToMenu2 (menu, root, currentPath);
        return menu;
    }
    // Presets directly in the root are left out of the list too, so the arrows never reach them.
    for (const auto& sub : root.subFolders)
    {
        juce::PopupMenu subMenu;
        addFilesToMenu2 (subMenu, sub, currentPath);
        menu.addSubMenu (sub.folder.getFileName(), subMenu, true);
    }
    return menu;
}

void PresetMenuModel::addFilesToMenu2 (juce::PopupMenu& menu, const PresetFolderNode& node, const juce::String& currentPath)
{
    for (const auto& sub : node.subFolders)
    {
        juce::PopupMenu subMenu;
        addFilesToMenu2 (subMenu, sub, currentPath);
        menu.addSubMenu (sub.folder.getFileName(), subMenu, true);
    }
    for (const auto& file : node.presets)
    {
        const auto path = file.getFullPathName();
        const auto ticked = ! currentFound && PresetFileIo::isSamePath (path, currentPath);
        currentFound = currentFound || ticked;
        menu.addItem ((int) presetFiles.size() + 1, file.getFileNameWithoutExtension(), true, ticked);
        presetFiles.push_back (path);
    }
}

int PresetMenuModel::presetSelectArrow (bool next, const juce::String& currentPath, const juce::String& folder)
{
    getMyPresetPopupMenu (folder, currentPath);
    const auto n = (int) presetFiles.size();
    if (n == 0)
        return 0;
    if (currentPath.isEmpty())
        return next ? 1 : n;

    const auto found = std::find_if (presetFiles.begin(), presetFiles.end(), [&] (const auto& path) { return PresetFileIo::isSamePath (path, currentPath); });
    const auto i = (int) std::distance (presetFiles.begin(), found);
    // A path not in the list gives i == n. Example with n = 5: from id 5 next wraps to 1, from id
    // 1 previous wraps to 5, and an unlisted path goes to 1 or 5.
    if (next)
        return i + 1 < n ? i + 2 : 1;
    return i > 0 ? i : n;
}

juce::File PresetMenuModel::getFileForLoadingPreset (int id) const
{
    if (id < 1 || id > (int) presetFiles.size())
        return {};
    const juce::File file (presetFiles[(size_t) id - 1]);
    // The file may have gone or turned into something else since the menu was built.
    return PresetFileIo::isRegularFile (file) ? file : juce::File();
}
