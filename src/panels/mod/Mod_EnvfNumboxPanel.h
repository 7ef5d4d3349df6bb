#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

#include <array>

class QoParamAttacher;

/** The envelope follower's number boxes in a 2 x 2 grid: input gain and delay above,
    rise and fall below, two modulation slots each. */
class Mod_EnvfNumboxPanel : public QoGuiBase
{
public:
    enum Knob
    {
        inGain,
        rise,
        fall,
        delay,
        numKnobs
    };

    Mod_EnvfNumboxPanel();
    ~Mod_EnvfNumboxPanel() override;

    // Binds the knobs to head + "d", "e", "f", "g" with their slots.
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<juce::Label, numKnobs> labels;
    std::array<QoModulatableKnob, numKnobs> knobs { QoModulatableKnob (2), QoModulatableKnob (2), QoModulatableKnob (2),
                                                    QoModulatableKnob (2) };

private:
    juce::SharedResourcePointer<QoCLAF_Label> labelLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_EnvfNumboxPanel)
};
