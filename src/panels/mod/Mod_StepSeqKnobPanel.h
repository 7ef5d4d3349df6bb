#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"
#include "widgets/rack/UnitControlTable.h"

class QoParamAttacher;

/** Captioned number boxes of a step sequencer, each bound to one control of the step
    sequencer's table with its own modulation slots. The subclasses lay the boxes out. */
class Mod_StepSeqKnobPanel : public QoGuiBase
{
public:
    // Binds each box to head + its key and its slots to the keys after it.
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
    template <size_t n>
    Mod_StepSeqKnobPanel (const char* const (&keys)[n], Style style) : Mod_StepSeqKnobPanel (keys, (int) n, style)
    {
    }
    ~Mod_StepSeqKnobPanel() override;

private:
    Mod_StepSeqKnobPanel (const char* const* keys, int numKeys, Style style);

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;
    std::vector<const UnitControl*> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqKnobPanel)
};
