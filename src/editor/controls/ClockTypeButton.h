#pragma once

#include "editor/QoGuiBase.h"
#include "lookandfeel/QoCLAF_TextButtons.h"

class QoParamAttacher;

// The clock type of a rate control (normal, triplet or dotted note values) as a
// strip of three joined radio buttons over a hidden value slider bound to the
// state. Every change of the value, from any source, is mirrored onto the
// buttons 100 ms after the last one.
class ClockTypeButton : public QoGuiBase, private juce::Value::Listener, private juce::MultiTimer
{
public:
    explicit ClockTypeButton (bool vertical);
    ~ClockTypeButton() override;

    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id);
    // Lights button clamp(v) with notification; a newly lit button writes its
    // index.
    void setValue (float v);
    void setBgColor (juce::Colour);

    [[nodiscard]] int getCurrentIndex() const noexcept { return currentIndex; }
    juce::TextButton& getButton (int i) { return buttons[(size_t) juce::jlimit (0, numButtons - 1, i)]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int numButtons = 3;
    // The value slider; owners listen to its value to follow the clock type.
    juce::Slider valueSlider;

private:
    void valueChanged (juce::Value&) override;
    void timerCallback (int) override;
    void buttonClicked (juce::Button&);
    void light (int index);

    juce::SharedResourcePointer<QoCLAF_DirButton> look;
    juce::Colour bgColor { juce::Colours::transparentBlack };
    const bool vertical;
    int currentIndex = 0;
    std::array<juce::TextButton, numButtons> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};
