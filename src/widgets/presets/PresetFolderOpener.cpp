/*
 * Checks a folder path and asks the launcher to open it with xdg-open.
 */
#include "widgets/presets/PresetFolderOpener.h"

PresetFolderOpener::Result PresetFolderOpener::open (const juce::String& folderPath, ProgramLauncher& launcher)
{
    // A relative path is refused before any juce::File is built from it.
    if (! juce::File::isAbsolutePath (folderPath) || ! juce::File (folderPath).isDirectory())
        return Result::folderMissing;
    const auto started = launcher.start ({ "xdg-open", juce::File (folderPath).getFullPathName() });
    return started ? Result::opened : Result::launchFailed;
}
