#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"
#include "widgets/controls/RateCtrlPanel.h"

class QoParamAttacher;

/** The control strip of a shaper unit panel: the rate control and the Smooth and Output
    knobs with two modulation slots each. */
class Mod_ShaperCtrlPanel : public QoGuiBase
{
public:
    Mod_ShaperCtrlPanel();
    ~Mod_ShaperCtrlPanel() override;

    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);

    void paint (juce::Graphics&) override;
    void resized() override;

    RateCtrlPanel rateCtrlPanel;
    juce::Label smoothLabel, outputLabel;
    QoModulatableKnob smoothKnob { 2 }, outputKnob { 2 };

    // Free-rate top in hertz.
    static constexpr float maxRateHz = 10.005f;

private:
    void setUpLabel (juce::Label& label, const juce::String& text);
    void setUpKnob (QoModulatableKnob& knob, const juce::String& tooltip);

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_ShaperCtrlPanel)
};
