#pragma once

#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "foundation/lookandfeel/QoCLAF_NumboxLooks.h"
#include "panels/mod/MathOpButton.h"
#include "panels/mod/ModMathSourcePanel.h"
#include "panels/mod/Mod_UnitPanelBase.h"

#include <array>

/** The panel of one math unit: three source slots joined by two operators ("+", "-",
    "*"), then the smoothing and the output level of the result. */
class Mod_MathPanel : public Mod_UnitPanelBase
{
public:

    Mod_MathPanel (ModId, ModDataHandler&);
    ~Mod_MathPanel() override;

    void prepareParams (juce::ValueTree rackTree, QoParamAttacher&) override;
    void onoffButtonStateChange() override;

    void resized() override;

    std::array<ModMathSourcePanel, ModMathSourcePanel::numSlots> slots;
    std::array<MathOpButton, 2> operators;
    juce::Label smoothLabel, levelLabel;
    juce::Slider smoothBox, levelBox;

private:
    juce::SharedResourcePointer<QoCLAF_Numbox> numboxLook;
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::DrawablePath separator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_MathPanel)
};
