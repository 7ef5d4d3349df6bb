#pragma once

#include "widgets/presets/PresetMessage.h"

#include <functional>

/** What preset handling needs from the window around it: notices, the file and folder
    choosers and the overwrite question. The editor and the unit panels implement it with
    their message windows, NativePresetChoosers and call-out boxes; every answer arrives
    later on the message thread, and a cancelled chooser answers juce::File(). */
class PresetUi
{
public:
    enum class OverwriteAnswer
    {
        overwrite,
        saveAsNew,
        dismissed
    };

    using FileAnswer = std::function<void (const juce::File&)>;
    using OverwriteCallback = std::function<void (OverwriteAnswer)>;

    virtual ~PresetUi() = default;

    virtual void showPresetMessage (PresetMessage) = 0;
    virtual void chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                   const juce::String& filePattern, FileAnswer onChosen) = 0;
    virtual void chooseFolder (const juce::String& title, const juce::File& startFolder, FileAnswer onChosen) = 0;
    // Offers "Overwrite" and "Save as new" below the question.
    virtual void askOverwrite (const juce::String& question, OverwriteCallback onAnswer) = 0;
};
