#pragma once

#include "widgets/presets/PresetUi.h"

/** The native file and folder dialogs behind PresetUi's chooser calls, for the editor
    and the unit panels to forward to. One dialog per owner: a new one replaces (and
    closes) the previous one. */
class NativePresetChoosers
{
public:
    // The component that dialogs are shown over, or null for none.
    explicit NativePresetChoosers (juce::Component* parentComponent) : parent (parentComponent) {}

    // A save dialog that warns before the chosen file is overwritten.
    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern,
                           PresetUi::FileAnswer onChosen);
    void chooseFolder (const juce::String& title, const juce::File& startFolder, PresetUi::FileAnswer onChosen);

private:
    void launch (std::unique_ptr<juce::FileChooser> newChooser, int flags, PresetUi::FileAnswer onChosen);

    juce::Component* const parent;
    std::unique_ptr<juce::FileChooser> chooser;
};
