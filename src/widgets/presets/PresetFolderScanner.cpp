#include "widgets/presets/PresetFolderScanner.h"

#include "widgets/presets/FileSystemText.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dirent.h>

namespace
{
// The folder's path with every link resolved, so two routes to one folder compare equal.
juce::String realPathOf (const juce::File& folder)
{
    char resolved[PATH_MAX];
    if (::realpath (folder.getFullPathName().toRawUTF8(), resolved) == nullptr)
        return folder.getFullPathName();
    return FileSystemText::textOf (resolved).value_or (folder.getFullPathName());
}

// Hands the name of each entry of the folder to `visit` until it returns false. JUCE's
// directory iterator makes every name into text first, which overruns the text for some
// names (FileSystemText).
template <typename Visit>
void forEachEntryName (const juce::File& folder, Visit&& visit)
{
    const std::unique_ptr<DIR, int (*) (DIR*)> dir (::opendir (folder.getFullPathName().toRawUTF8()), ::closedir);
    if (dir == nullptr)
        return;
    while (const auto* entry = ::readdir (dir.get()))
        if (std::strcmp (entry->d_name, ".") != 0 && std::strcmp (entry->d_name, "..") != 0 && ! visit (entry->d_name))
            return;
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
    const auto realPath = realPathOf (node.folder);
    foldersBeingWalked.add (realPath);

    juce::Array<juce::File> folders;
    const auto prefix = juce::File::addTrailingSeparator (node.folder.getFullPathName());
    forEachEntryName (node.folder,
                      [&] (const char* name)
                      {
                          if (--entriesLeft < 0)
                              return false;
                          const auto text = FileSystemText::textOf (name);
                          if (name[0] == '.' || ! text.has_value())
                              return true;
                          const juce::File file (prefix + *text);
                          if (file.isDirectory())
                              folders.add (file);
                          else if (text->endsWith (extension))
                              node.presets.add (file);
                          return true;
                      });
    folders.sort();
    node.presets.sort();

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
