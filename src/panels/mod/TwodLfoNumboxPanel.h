#pragma once

#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

class QoParamAttacher;

/** Shape and Size of a two-dimensional LFO as number boxes, each with one modulation
    slot at its right. */
class TwodLfoNumboxPanel : public QoGuiBase, private juce::Value::Listener
{
public:
    TwodLfoNumboxPanel();
    ~TwodLfoNumboxPanel() override;

    // Shape on head + "l0", Size on head + "m0"; their slots on "l1", "l2" and "m1", "m2".
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);

    // Shape or Size changed: the figure is redrawn.
    std::function<void()> onValuesChanged;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::Label shapeLabel, sizeLabel;
    QoModulatableKnob shapeKnob { 1 }, sizeKnob { 1 };

private:
    void valueChanged (juce::Value&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoNumboxPanel)
};
