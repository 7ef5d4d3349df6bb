/*
 * Walks folders depth first; the entry budget and the folders on the current route are shared
 * across the recursion and reset by scan, so a scanner can be reused.
 */
#include "widgets/presets/PresetFolderScanner.h"

#include <climits>
#include <cstdlib>

namespace
{
// The folder's path with every link resolved, so two routes to one folder compare equal.
juce::String realPathOf (const juce::File& folder)
{
    char resolved[PATH_MAX];
    if (::realpath (folder.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return folder.getFullPathName();
    return juce::String::fromUTF8 (resolved);
}
} // namespace

PresetFolderNode PresetFolderScanner::scan (const juce::File& root, const juce::String& presetExtension)
{
    extension = presetExtension;
    entriesLeft = limits.maxEntries;
    foldersBeingWalked.clear();

    PresetFolderNode node { root, {}, {} };
    if (root.isDirectory())
        scanInto (node, 0);
    return node;
}

void PresetFolderScanner::scanInto (PresetFolderNode& node, int depth)
{
    // Only the current route is held, and this folder leaves it at the end, so a folder linked
    // from two sibling branches is walked under both.
    const auto realPath = realPathOf (node.folder);
    foldersBeingWalked.add (realPath);

    juce::Array<juce::File> folders;
    for (const auto& entry : juce::RangedDirectoryIterator (node.folder, false, "*", juce::File::findFilesAndDirectories))
    {
        // Hidden and non-preset entries also spend the budget: with 3 left, the fourth entry ends
        // the loop.
        if (--entriesLeft < 0)
            break;
        if (entry.isHidden())
            continue;
        const auto& file = entry.getFile();
        if (entry.isDirectory())
            folders.add (file);
        else if (file.getFileName().endsWith (extension))
            node.presets.add (file);
    }
    folders.sort();
    node.presets.sort();

    // The root is depth 0, so a folder at maxDepth lists its presets but no sub-folders.
    if (depth < limits.maxDepth)
        for (const auto& folder : folders)
        {
            if (entriesLeft <= 0)
                break;
            if (foldersBeingWalked.contains (realPathOf (folder)))
                continue;
            node.subFolders.push_back ({ folder, {}, {} });
            scanInto (node.subFolders.back(), depth + 1);
        }

    foldersBeingWalked.removeString (realPath);
}
