#pragma once

#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/DdItem.h"
#include "widgets/controls/QoModulatableKnob.h"

class QoParamAttacher;

/** X and Y of an XY unit as number boxes with two modulation slots each, and a drag
    handle per output from which the unit's X or Y source is dragged onto a slot. */
class Mod_XyNumboxPanel : public QoGuiBase, private juce::Value::Listener
{
public:
    Mod_XyNumboxPanel();
    ~Mod_XyNumboxPanel() override;

    // Binds X to head + "c0" and Y to head + "d0" (slots "c1" to "c4", "d1" to "d4");
    // the handles offer the sources named sourceIds.
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head, std::array<juce::String, 2> sourceIds);

    // X or Y changed, from the pad, a number-box drag, an undo or a preset.
    std::function<void()> onValuesChanged;

    void paint (juce::Graphics&) override;
    void resized() override;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    juce::Label xLabel, yLabel;
    QoModulatableKnob xKnob { 2 }, yKnob { 2 };
    DdItem xHandle, yHandle;

private:
    void valueChanged (juce::Value&) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_XyNumboxPanel)
};
