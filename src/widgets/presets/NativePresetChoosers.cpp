#include "widgets/presets/NativePresetChoosers.h"

void NativePresetChoosers::chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                             const juce::String& filePattern, PresetUi::FileAnswer onChosen)
{
    launch (std::make_unique<juce::FileChooser> (title, startFolder, filePattern, true, false, findParent()),
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                | juce::FileBrowserComponent::warnAboutOverwriting,
            std::move (onChosen));
}

void NativePresetChoosers::chooseFolder (const juce::String& title, const juce::File& startFolder, PresetUi::FileAnswer onChosen)
{
    launch (std::make_unique<juce::FileChooser> (title, startFolder, "", true, false, findParent()),
            juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
            std::move (onChosen));
}

void NativePresetChoosers::launch (std::unique_ptr<juce::FileChooser> newChooser, int flags, PresetUi::FileAnswer onChosen)
{
    chooser = std::move (newChooser);
    // A cancelled dialog gives juce::File(), which every caller reads as "keep what was".
    chooser->launchAsync (flags, [answer = std::move (onChosen)] (const juce::FileChooser& closed) { answer (closed.getResult()); });
}
