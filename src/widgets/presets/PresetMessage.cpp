/*
 * Maps each preset notice to the title and body the message window shows; folderNotFound has a
 * title only.
 */
#include "widgets/presets/PresetMessage.h"

PresetMessageText presetMessageText (PresetMessage message)
{
    switch (message)
    {
        case PresetMessage::folderNotFound:
            return { "Preset folder not found", {} };
        case PresetMessage::folderNotOpened: return { "Preset folder not opened.", "xdg-open could not be started." };
        case PresetMessage::permissionDenied:
            return { "Folder permission denied.", "Please check the folder permissions." };
        case PresetMessage::writeFailed:
            return { "Preset not saved.", "The file could not be written; the previous file is unchanged." };
        case PresetMessage::emptyName:
            return { "Preset not saved.", "Please enter a preset name." };
        case PresetMessage::documentRefused: return { "Preset not loaded.", "The file is damaged, or holds far more than any preset of this kind; nothing was changed." };
    }
    // Reached only for a value outside the enumerators; both texts are then empty.
    return {};
}
