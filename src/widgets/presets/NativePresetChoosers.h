#pragma once

#include "widgets/presets/PresetUi.h"

#include <functional>

/** The native file and folder dialogs behind PresetUi's chooser calls, for the editor
    and the unit panels to forward to. One dialog per owner: a new one replaces (and
    closes) the previous one. */
class NativePresetChoosers
{
public:
    // Finds the component that a dialog is shown over (null for none) when it opens: the
    // editor window, never a small panel that would clip the dialog and its buttons.
    using ParentFinder = std::function<juce::Component*()>;

    explicit NativePresetChoosers (ParentFinder parentFinder) : findParent (std::move (parentFinder)) {}

    // A save dialog that warns before the chosen file is overwritten.
    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern,
                           PresetUi::FileAnswer onChosen);
    void chooseFolder (const juce::String& title, const juce::File& startFolder, PresetUi::FileAnswer onChosen);

private:
    void launch (std::unique_ptr<juce::FileChooser> newChooser, int flags, PresetUi::FileAnswer onChosen);

    const ParentFinder findParent;
    std::unique_ptr<juce::FileChooser> chooser;
};
