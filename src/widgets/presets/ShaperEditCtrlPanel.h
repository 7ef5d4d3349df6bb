#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "widgets/controls/RndButton.h"
#include "widgets/presets/EditorPresetFiles.h"
#include "widgets/presets/NativePresetChoosers.h"

#include <array>

/** The preset bar of an expanded editor: Dice (left click randomises, right click
    initialises the editor's content), the preset menu of the unit-preset folder with
    previous and next arrows, Save (over the current preset, after asking) and Save as.
    The owner editor is found among the parents and sets the file extension. */
class ShaperEditCtrlPanel : public QoGuiBase, private PresetUi
{
public:
    ShaperEditCtrlPanel();
    ~ShaperEditCtrlPanel() override;

    // Call once after construction: ".mshpr" for curve presets, ".mstpsq" for step presets.
    void setFileExtension (const juce::String& extension);

    void triggerCtrlCommand (int command);
    void updatePresetFolderPath();
    void openPresetMenu();
    // 0 the previous preset, any other value the next.
    void presetArrow (int next);
    void savePreset (int command);
    void openOverWritePresetWndw();
    void handleCommandMessage (int command) override { savePreset (command); }

    void paint (juce::Graphics&) override;
    void resized() override;

    // Tests stand in for the editor's windows and dialogs.
    void setPresetUi (PresetUi& ui) { files->setUi (ui); }
    [[nodiscard]] EditorPresetFiles& getFiles() { return *files; }
    [[nodiscard]] const juce::String& getPresetFolder() const { return presetFolder; }

    RndButton diceButton;
    juce::TextButton presetButton;
    std::array<juce::TextButton, 2> arrowButtons;
    std::array<juce::TextButton, 2> saveButtons;

private:
    EditorPresetOwner* findOwner() const;
    juce::Component* findEditor() const;
    void setUpButton (juce::TextButton& button, const juce::String& text, juce::LookAndFeel& look, const juce::String& tooltip, int connectedEdges, bool icon);

    void showPresetMessage (PresetMessage) override;
    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& filePattern, FileAnswer onChosen) override;
    void chooseFolder (const juce::String&, const juce::File&, FileAnswer) override {}
    void askOverwrite (const juce::String& question, OverwriteCallback onAnswer) override;

    juce::SharedResourcePointer<QoCLAF_CtrlPanelButton> ctrlLook;
    juce::SharedResourcePointer<QoCLAF_DirButton> dirLook;
    juce::SharedResourcePointer<QoCLAF_ArrowButton> arrowLook;
    juce::String presetFolder;
    std::unique_ptr<EditorPresetFiles> files;
    NativePresetChoosers choosers { [this] { return findEditor(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperEditCtrlPanel)
};
