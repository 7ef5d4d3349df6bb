#pragma once

#include "widgets/presets/ProgramLauncher.h"

/** Shows a preset folder in the desktop's file manager. */
struct PresetFolderOpener
{
    enum class Result
    {
        opened,
        folderMissing,
        launchFailed
    };

    // Only an existing folder, given by its absolute path, is handed to xdg-open as one
    // argument; nothing is ever launched as a file or through a shell.
    static Result open (const juce::String& folderPath, ProgramLauncher& launcher);
};
