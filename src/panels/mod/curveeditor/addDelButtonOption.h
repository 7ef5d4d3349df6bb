#pragma once

#include "foundation/QoGuiBase.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"

#include <array>

class QoParamAttacher;

/** The curve editor's two-way switch of how points are added and deleted: "Double-click"
    (mode 0) or "Right-click" (mode 1). The mode is stored through a hidden slider bound
    to the unit's property (0 to 2, where 2 reads as 1); a change of the stored value
    (an undo) reaches the buttons and the edit panel 100 ms later. */
class addDelButtonOption : public QoGuiBase, private juce::Value::Listener, private juce::MultiTimer
{
public:
    addDelButtonOption();
    ~addDelButtonOption() override;

    void prepareParams (juce::ValueTree tree, QoParamAttacher&, const juce::String& id);
    // Switches on button min(max(mode, 0), 1) and stores it.
    void setValue (float mode);

    void paint (juce::Graphics&) override;
    void resized() override;

    int value = 0;
    std::array<juce::TextButton, 2> buttons;

    static constexpr int followDelayMs = 100;

private:
    void buttonClicked (int index);
    // The slider's own listeners hear only its own moves: an undo reaches its value alone.
    void valueChanged (juce::Value&) override { startTimer (0, followDelayMs); }
    void timerCallback (int timerId) override;

    juce::SharedResourcePointer<QoCLAF_DirButton> look;
    juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (addDelButtonOption)
};
