#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_KnobLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

/** The main filter's pan and level knobs, stacked in the column right of the engine
    panels. */
class Filter_PanLevPanel : public QoGuiBase
{
public:
    explicit Filter_PanLevPanel (juce::ValueTree filterTree);
    ~Filter_PanLevPanel() override;

    void setAttachment (juce::AudioProcessorValueTreeState& apvts, QoParamAttacher& attacher);
    void initall();
    void resized() override;

    QoModulatableKnob panKnob { 2 };
    QoModulatableKnob levelKnob { 2 };

private:
    void setUpKnob (QoModulatableKnob& knob, const juce::String& name);

    juce::ValueTree tree;
    juce::SharedResourcePointer<QoCLAF_NormKnob> normKnobLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_PanLevPanel)
};
