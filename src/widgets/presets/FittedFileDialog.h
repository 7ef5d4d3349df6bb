#pragma once

#include "widgets/presets/PresetUi.h"

/** JUCE's own file or folder dialog, for desktops without a native one, kept inside the
    component it opens over: JUCE's usual 600 x 500 where the parent has room for it,
    otherwise as much as fits, centred, so the title, the file list, the name box and both
    buttons stay in sight however small the editor is. Modal; a cancelled dialog answers
    juce::File(), and one deleted while open does not answer. */
class FittedFileDialog : private juce::ComponentListener
{
public:
    // `flags` as juce::FileChooser::launchAsync takes them; with no parent the dialog
    // opens as a window of its own at JUCE's usual size.
    FittedFileDialog (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, int flags, juce::Component* parent,
                      PresetUi::FileAnswer onChosen);
    ~FittedFileDialog() override;

private:
    void componentMovedOrResized (juce::Component& resizedParent, bool wasMoved, bool wasResized) override;
    void fitInto (const juce::Component& area);

    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    juce::FileChooserDialogBox box;
    const juce::Component::SafePointer<juce::Component> parent;

    JUCE_DECLARE_NON_COPYABLE (FittedFileDialog)
};
