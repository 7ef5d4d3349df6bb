/*
 * Shows save and folder dialogs for presets. Launch picks the platform's native chooser when one
 * exists and no ScopedFittedDialogs is alive; otherwise it uses a FittedFileDialog over the parent
 * the finder returns. Only one dialog is held at a time, and each answer receives the chosen file,
 * or juce::File() on cancel.
 */
#include "widgets/presets/NativePresetChoosers.h"

namespace
{
// Message thread only, as every dialog.
int fittedDialogsForced = 0;
} // namespace

// A count rather than a flag, so nested scopes keep fitted dialogs on until the last one ends.
NativePresetChoosers::ScopedFittedDialogs::ScopedFittedDialogs() { ++fittedDialogsForced; }

NativePresetChoosers::ScopedFittedDialogs::~ScopedFittedDialogs() { --fittedDialogsForced; }

NativePresetChoosers::NativePresetChoosers (ParentFinder parentFinder) : findParent (std::move (parentFinder)) {}

NativePresetChoosers::~NativePresetChoosers() = default;

void NativePresetChoosers::chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern,
                                             PresetUi::FileAnswer onChosen)
{
    launch (title, startFolder, filePattern,
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting,
            std::move (onChosen));
}

void NativePresetChoosers::chooseFolder (const juce::String& title, const juce::File& startFolder, PresetUi::FileAnswer onChosen)
{
    launch (title, startFolder, "", juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories, std::move (onChosen));
}

void NativePresetChoosers::launch (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, int flags,
                                   PresetUi::FileAnswer onChosen)
{
    // A new launch drops any dialog still held, and a fitted dialog deleted while open never
    // answers.
    nativeChooser.reset();
    fittedDialog.reset();
    // A cancelled dialog gives juce::File(), which every caller reads as "keep what was".
    if (fittedDialogsForced == 0 && juce::FileChooser::isPlatformDialogAvailable())
    {
        // Native dialog on and file packages not browsed as folders, opened over the parent the
        // finder gives.
        nativeChooser = std::make_unique<juce::FileChooser> (title, startFolder, filePattern, true, false, findParent());
        nativeChooser->launchAsync (flags, [answer = std::move (onChosen)] (const juce::FileChooser& closed) { answer (closed.getResult()); });
        return;
    }
    // The parent may be null, in which case the fitted dialog opens as a window of its own.
    fittedDialog = std::make_unique<FittedFileDialog> (title, startFolder, filePattern, flags, findParent(),
                                                       [this, answer = std::move (onChosen)] (const juce::File& chosen)
                                                       {
                                                           // Its file browser scans folders on a thread of its
                                                           // own, which goes with the closed dialog.
                                                           fittedDialog.reset();
                                                           answer (chosen);
                                                       });
}
