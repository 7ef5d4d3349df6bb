#pragma once

#include "data/ModId.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "plugin/ParamHeadHandler.h"
#include "widgets/controls/Mslider.h"
#include "widgets/controls/RangeSlider.h"
#include "widgets/controls/StepConnectButtonPanel.h"
#include "widgets/controls/StepShapeMenuPanel.h"

class QoParamAttacher;

/** A large editor for one step sequencer: the step range, the step bars, a row of join
    toggles and a row of shape selectors. It edits the same unit properties as the unit
    panel, so the two stay consistent through the unit tree. */
class StepSeq_AdvancedPanel : public QoGuiBase, private juce::Value::Listener, private juce::MultiTimer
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
    void handleCtrlPanelCommand (int command);
    // The unit preset: every property of the unit tree under the last two characters of
    // its ID, and the preset's name.
    [[nodiscard]] juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) const;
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

private:
    void valueChanged (juce::Value&) override;
    void timerCallback (int timerId) override;

    juce::SharedResourcePointer<ParamHeadHandler> paramHeads;
    juce::SharedResourcePointer<QoCLAF_RangeSlider> rangeLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;
    ModId unit;
    juce::String head;
    juce::ValueTree unitTree;
    juce::UndoManager* undoManager = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSeq_AdvancedPanel)
};
