#pragma once

#include "widgets/presets/FittedFileDialog.h"

#include <functional>

/** The file and folder dialogs behind PresetUi's chooser calls, for the editor and the
    unit panels to forward to: the desktop's own dialog where there is one (zenity or
    kdialog), otherwise JUCE's dialog fitted inside the editor. One dialog per owner: a
    new one replaces (and closes) the previous one. */
class NativePresetChoosers
{
public:
    // Finds the component that a dialog is shown over (null for none) when it opens: the
    // editor window, never a small panel that would clip the dialog and its buttons.
    using ParentFinder = std::function<juce::Component*()>;

    explicit NativePresetChoosers (ParentFinder parentFinder);
    ~NativePresetChoosers();

    // While one lives, every owner opens JUCE's dialog fitted inside the editor, even where
    // the desktop has its own: the tests of that dialog run on any machine.
    struct ScopedFittedDialogs
    {
        ScopedFittedDialogs();
        ~ScopedFittedDialogs();
        JUCE_DECLARE_NON_COPYABLE (ScopedFittedDialogs)
    };

    // A save dialog that warns before the chosen file is overwritten.
    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, PresetUi::FileAnswer onChosen);
    void chooseFolder (const juce::String& title, const juce::File& startFolder, PresetUi::FileAnswer onChosen);

private:
    void launch (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, int flags, PresetUi::FileAnswer onChosen);

    const ParentFinder findParent;
    std::unique_ptr<juce::FileChooser> nativeChooser;
    std::unique_ptr<FittedFileDialog> fittedDialog;
};
