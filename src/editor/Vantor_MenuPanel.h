#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"

class QoParamAttacher;
class QOVantorAudioProcessorEditor;

/** The strip along the top of the editor: product name, version, the plug-in menu, the
    current preset's name (opening the preset menu), the preset arrows, "Save", "Save as"
    and the maker's name. Every button acts through the editor; the bar holds no preset logic. */
class Vantor_MenuPanel : public QoGuiBase,
                         private juce::Value::Listener
{
public:
    Vantor_MenuPanel (juce::ValueTree filterMainTree, juce::Value canUndo, juce::Value canRedo, QoParamAttacher& attacher);
    ~Vantor_MenuPanel() override;

    void resized() override;

    // Asks whether "Save" overwrites the current preset or saves a new one.
    void openOverWritePresetWndw();

    juce::SharedResourcePointer<QoCLAF_PresetButton> presetButtonLook;
    juce::SharedResourcePointer<QoCLAF_Base> baseLook;

    juce::TextButton versionLabel, spacerLabel, menuButton, presetButton, prevButton, nextButton, saveButton, saveAsButton,
        productLabel, makerLabel;
    juce::TextButton undoButton, redoButton, browserButton;

private:
    void valueChanged (juce::Value&) override;
    void initButtons();
    void withEditor (const std::function<void (QOVantorAudioProcessorEditor&)>& action);

    juce::Colour barColour;
    juce::Label presetNameLabel;
    juce::Value canUndo, canRedo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vantor_MenuPanel)
};
