#pragma once

#include "engine/mod/GateSeqDirShapeHelper.h"
#include "foundation/QoGuiBase.h"

/** The chooser of a gate sequencer's ten running directions, shown in a call-out
    box: a click writes the direction into the owner's direction slider and closes
    the box. The slider may be gone by then (a state load rebuilds the unit panels):
    the click then only closes the box. */
class GateSeqDirSelPanel : public QoGuiBase
{
public:
    explicit GateSeqDirSelPanel (juce::Slider& directionSlider);

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::OwnedArray<juce::ShapeButton> shapeButtons;

private:
    void choose (int type);

    juce::SharedResourcePointer<GateSeqDirShapeHelper> shapeHelper;
    juce::Component::SafePointer<juce::Slider> directionSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSeqDirSelPanel)
};
