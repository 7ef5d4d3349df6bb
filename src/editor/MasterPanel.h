#pragma once

#include "editor/MasterPanelBg.h"
#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_IconButtons.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/FxKnob.h"
#include "widgets/controls/QoSliderParamAttachment.h"

class QoParamAttacher;

/** The master strip: caption, the host parameters Master In and Master Out on two knobs,
    and the lock that keeps them through preset and state loads. */
class MasterPanel : public QoGuiBase
{
public:
    MasterPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree mainTree, QoParamAttacher& attacher);
    ~MasterPanel() override;

    // Both gains back to their mid value (0 dB); the lock stays as it is.
    void initall();

    void resized() override;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::SharedResourcePointer<QoCLAF_MasterKnob> knobLook;
    juce::SharedResourcePointer<QoCLAF_LockButton> lockLook;

    juce::Label caption;
    FxKnob inKnob, outKnob;
    juce::TextButton lockToggle;

private:
    void initKnob (juce::Slider& knob, const juce::String& name, const juce::String& tooltip);

    MasterPanelBg background;
    const juce::Colour captionColour;
    std::unique_ptr<QoSliderParamAttachment> inAttachment, outAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterPanel)
};
