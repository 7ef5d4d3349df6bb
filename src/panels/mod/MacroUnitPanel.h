#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "panels/mod/KnobBtnSelButton.h"
#include "widgets/controls/DdItem.h"
#include "widgets/controls/FxModKnob.h"
#include "widgets/controls/MomentaryButton.h"
#include "widgets/controls/QoModulatableKnob.h"

class QoParamAttacher;

/** One macro of a macro unit: power and bipolar switches, a drag handle offering the
    macro as a modulation source, a value played either on a knob or on an on/off button
    (each with two modulation slots), and a name the user can rename. */
class MacroUnitPanel : public QoGuiBase, private juce::Value::Listener
{
public:
    MacroUnitPanel();
    ~MacroUnitPanel() override;

    // head: the macro's property head; name: its source name ("MACRO1" .. "MACRO8");
    // number: 0 .. 7.
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head, juce::String name, int number);
    // Shows the knob or the button, as the selector says.
    void knobBtnSelStateChanged();

    void enablementChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    // Far more than the label shows; keeps every saved state within its document limit.
    static constexpr int maxNameLength = 64;

    juce::TextButton powerButton;
    juce::TextButton bipolarButton;
    juce::Label nameLabel;
    DdItem dragHandle;
    KnobBtnSelButton selector;
    QoModulatableKnob knob { 2 };
    MomentaryButton macroButton { 0 };
    std::array<FxModKnob, 2> buttonSlots;

private:
    void valueChanged (juce::Value&) override;
    void applyPowerState();
    void applyBipolarState();

    juce::SharedResourcePointer<QoCLAF_Label2> labelLook;
    juce::SharedResourcePointer<QoCLAF_SvgButton> svgLook;
    juce::SharedResourcePointer<QoCLAF_LfoButton> lfoButtonLook;
    juce::SharedResourcePointer<QoCLAF_MacroKnob> knobLook;
    juce::SharedResourcePointer<QoCLAF_MacroButton> macroButtonLook;
    juce::DrawablePath border;
    // Carries the button mode: on for momentary.
    juce::TextButton modeHolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MacroUnitPanel)
};
