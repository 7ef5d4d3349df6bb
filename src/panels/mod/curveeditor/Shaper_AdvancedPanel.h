#pragma once

#include "data/ModId.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "panels/mod/curveeditor/ShapeEditPanel.h"
#include "panels/mod/curveeditor/addDelButtonOption.h"
#include "panels/mod/shaper/ShaperPosPanel.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/presets/EditorPresetOwner.h"
#include "widgets/presets/ShaperEditCtrlPanel.h"

class ModDataHandler;
class QoParamAttacher;

/** The expanded curve editor of one shaper unit: the edit panel with the play-position
    bar under it, the add/delete switch and its help text, the preset bar and a Close
    toggle that shares the unit's Open property. Built by itself: the window needs its
    ModId, the data handler, then prepareParams with the unit's tree. */
class Shaper_AdvancedPanel : public QoGuiBase, public EditorPresetOwner
{
public:
    Shaper_AdvancedPanel (ModId, ModDataHandler&);
    ~Shaper_AdvancedPanel() override;

    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&);

    void handleCtrlPanelCommand (int command) override;
    void trigRndRstStepSeq (int command) { handleCtrlPanelCommand (command); }
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) override;
    // A curve preset's root, or a shaper unit preset whose "editorvt" child holds the curve.
    void loadEditorPreset (const juce::ValueTree& presetRoot) override;

    void closeAdvPanel();
    void addDelOptButtonChanged();

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::Label infoLabel;
    ShapeEditPanel editPanel;
    juce::TextButton closeButton;
    ShaperEditCtrlPanel ctrlPanel;
    ShaperPosPanel posPanel;
    addDelButtonOption addDelOption;

private:
    juce::SharedResourcePointer<ParamHeadHandler> headHandler;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> buttonLook;
    const ModId modId;
    const juce::String paramHead;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Shaper_AdvancedPanel)
};
