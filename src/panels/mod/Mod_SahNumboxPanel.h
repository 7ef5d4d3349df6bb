#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

#include <array>

class QoParamAttacher;

/** The random unit's number boxes: smoothing and output level, one modulation slot each. */
class Mod_SahNumboxPanel : public QoGuiBase
{
public:
    enum Knob
    {
        smooth,
        output,
        numKnobs
    };

    Mod_SahNumboxPanel();
    ~Mod_SahNumboxPanel() override;

    // Binds the knobs to head + "l" and head + "m" with their slots.
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<juce::Label, numKnobs> labels;
    std::array<QoModulatableKnob, numKnobs> knobs { QoModulatableKnob (1), QoModulatableKnob (1) };

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_SahNumboxPanel)
};
