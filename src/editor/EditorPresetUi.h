#pragma once

#include "foundation/lookandfeel/QoCLAF_Base.h"
#include "widgets/presets/NativePresetChoosers.h"
#include "widgets/presets/PresetUi.h"

class QOVantorAudioProcessorEditor;

/** What the main presets need from the editor: its message windows, the file and folder
    choosers over the editor, and the overwrite question as a small menu.
    Every answer arrives later; it is dropped when the editor has gone meanwhile. */
class EditorPresetUi : public PresetUi
{
public:
    explicit EditorPresetUi (QOVantorAudioProcessorEditor& editor);
    ~EditorPresetUi() override;

    void showPresetMessage (PresetMessage) override;
    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern,
                           FileAnswer onChosen) override;
    void chooseFolder (const juce::String& title, const juce::File& startFolder, FileAnswer onChosen) override;
    void askOverwrite (const juce::String& question, OverwriteCallback onAnswer) override;

private:
    juce::SharedResourcePointer<QoCLAF_Base> menuLook;
    QOVantorAudioProcessorEditor& editor;
    NativePresetChoosers choosers;

    JUCE_DECLARE_NON_COPYABLE (EditorPresetUi)
};
