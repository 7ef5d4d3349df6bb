#pragma once

#include "data/ModId.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/controls/Mslider.h"
#include "widgets/controls/RangeSlider.h"
#include "widgets/controls/StepConnectButtonPanel.h"
#include "widgets/controls/StepShapeMenuPanel.h"
#include "widgets/presets/EditorPresetOwner.h"
#include "widgets/presets/ShaperEditCtrlPanel.h"

class QoParamAttacher;

/** A large editor for one step sequencer: the step range, the step bars, a row of join
    toggles, a row of shape selectors and the preset bar (step presets, ".mstpsq"). It
    edits the same unit properties as the unit panel, so the two stay consistent through
    the unit tree. */
class StepSeq_AdvancedPanel : public QoGuiBase, public EditorPresetOwner, private juce::Value::Listener, private juce::MultiTimer
{
public:
    enum TimerId
    {
        gateTimer,
        rangeTimer,
        outputTimer
    };

    StepSeq_AdvancedPanel (ModId unit, ModDataHandler& handler);
    ~StepSeq_AdvancedPanel() override;

    void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher);
    void stepConnectStateChanged (std::array<bool, Mslider::numJoins> joins);
    void stepShapeIsChanged (int step);
    // 0 randomises, 1 resets the steps; other commands do nothing.
    void handleCtrlPanelCommand (int command) override;
    // The unit preset: every property of the unit tree under the last two characters of
    // its ID, and the preset's name.
    [[nodiscard]] juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) override;
    // A step preset from the bar, for this editor's unit.
    void loadEditorPreset (const juce::ValueTree& presetRoot) override { loadStepSeqStatesFromVt (unit, presetRoot); }
    // Hands a loaded step preset to the unit's panel in the rack, which applies it.
    void loadStepSeqStatesFromVt (ModId unit, juce::ValueTree preset);
    void closeAdvPanel();

    void paint (juce::Graphics&) override;
    void resized() override;

    RangeSlider rangeSlider;
    Mslider mslider;
    StepConnectButtonPanel connectPanel;
    StepShapeMenuPanel shapePanel;
    juce::TextButton biButton;
    juce::Slider gateSlider, outputSlider;
    juce::TextButton closeButton;
    ShaperEditCtrlPanel ctrlPanel;

private:
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    juce::SharedResourcePointer<QoCLAF_RangeSlider> rangeLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;
    ModId unit;
    juce::String head;
    juce::ValueTree unitTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeq_AdvancedPanel)
};
