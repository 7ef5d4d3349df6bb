#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

class QoParamAttacher;

/** A column of captioned number boxes of a step sequencer, each bound to one unit
    property with its own modulation slots. The subclasses lay the boxes out. */
class Mod_StepSeqKnobPanel : public QoGuiBase
{
public:
    struct Row
    {
        const char* caption;
        char letter;
        double minimum;
        float defaultValue;
        int slots;
        bool percent;
        const char* tooltip;
    };

    // Binds each box to head + letter + "0" and its slots to digits 1-4.
    virtual void prepareParams (juce::ValueTree unitTree, QoParamAttacher& attacher, juce::String head);

    void paint (juce::Graphics&) override;

    std::vector<std::unique_ptr<juce::Label>> labels;
    std::vector<std::unique_ptr<QoModulatableKnob>> knobs;

protected:
    struct Style
    {
        float labelFontSize;
        const char* labelFace;
        float knobFontSize;
    };
    Mod_StepSeqKnobPanel (const Row* rows, int numRows, Style style);
    ~Mod_StepSeqKnobPanel() override;

    const Row* rows;

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqKnobPanel)
};
