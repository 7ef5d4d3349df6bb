#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_OptionToggles.h"

#include <array>

class QoParamAttacher;

/** The four output switches of an LFO unit: bipolar, inverted, squared, saturated. */
class LfoCtrlButtonPanel : public QoGuiBase, private juce::Value::Listener
{
public:
    enum Switch
    {
        bipolar,
        invert,
        exp,
        sat,
        numSwitches
    };

    LfoCtrlButtonPanel();
    ~LfoCtrlButtonPanel() override;

    // Binds the switches to head + "c0", "d0", "e0", "f0".
    void prepareParams (juce::ValueTree unitTree, QoParamAttacher&, juce::String head);
    void getButtonStates (std::array<bool, numSwitches>& states) const;

    void paint (juce::Graphics&) override;
    void resized() override;

    std::array<juce::TextButton, numSwitches> buttons;
    // "Bi" changes only the display's background; the others change the wave.
    std::function<void()> onBipolarChanged, onShapeChanged;

private:
    void valueChanged (juce::Value&) override;

    juce::SharedResourcePointer<QoCLAF_LfoButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoCtrlButtonPanel)
};
