#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_LabelLooks.h"
#include "widgets/controls/QoModulatableKnob.h"

#include <array>

class QoParamAttacher;

/** The LFO's extra parameters, shown on demand: start phase, offset, smoothing and output
    level, each a number box with one modulation slot. */
class Mod_LfoExpansionPanel : public QoGuiBase, private juce::Value::Listener
{
public:
    enum Knob
    {
        phase,
        offset,
        smooth,
        level,
        numKnobs
    };

    Mod_LfoExpansionPanel();
    ~Mod_LfoExpansionPanel() override;

    // Binds the knobs to head + "l", "m", "n", "o" with their slots.
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<juce::Label, numKnobs> labels;
    std::array<QoModulatableKnob, numKnobs> knobs { QoModulatableKnob (1), QoModulatableKnob (1), QoModulatableKnob (1),
                                                    QoModulatableKnob (1) };
    // Phase, offset and level change the drawn wave.
    std::function<void()> onWaveChanged;

private:
    void valueChanged (juce::Value&) override;

    juce::SharedResourcePointer<QoCLAF_Label> labelLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_LfoExpansionPanel)
};
