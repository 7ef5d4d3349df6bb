#pragma once

#include <JuceHeader.h>

// The notices that preset handling can raise; the window that shows them takes its
// texts from presetMessageText so every caller says the same thing.
enum class PresetMessage
{
    folderNotFound,
    folderNotOpened,
    permissionDenied,
    writeFailed,
    emptyName,
    documentRefused
};

struct PresetMessageText
{
    juce::String title;
    juce::String message;
};

PresetMessageText presetMessageText (PresetMessage);
