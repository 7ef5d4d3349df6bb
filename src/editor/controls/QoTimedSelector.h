#pragma once

#include "editor/QoGuiBase.h"

class QoParamAttacher;

// A discrete parameter edited through a strip of joined radio buttons over a hidden
// value slider bound to the parameter. A click writes the button's index into the
// slider; every change of the slider's value, whatever its source (click, automation,
// undo, a load), is mirrored onto the buttons 100 ms after the last one.
class QoTimedSelector : public QoGuiBase, private juce::Value::Listener, private juce::MultiTimer
{
public:
    struct Choice
    {
        const char* text;
        const char* tooltip;
    };

    ~QoTimedSelector() override;

    // Binds to a state-tree property through the attacher (edits are undoable).
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id);
    // Binds to a host parameter; automation moves the buttons and clicks reach the host as gestures.
    void setAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterId);
    // Lights button clamp(v) with notification; a newly lit button writes its index.
    void setValue (float v);

    [[nodiscard]] int getCurrentIndex() const noexcept { return currentIndex; }
    [[nodiscard]] int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton& getButton (int i) { return *buttons[juce::jlimit (0, buttons.size() - 1, i)]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    // The value slider; owners may listen to its value.
    juce::Slider valueSlider;
    // Runs after the lit button changes, by a click or by the mirror of an outside change.
    std::function<void()> onIndexChanged;

protected:
    // cellRow and cellColumn: a button's share of the inner width in a row, of the inner height in a column.
    QoTimedSelector (const Choice* choices, int numChoices, bool vertical, float cellRow, float cellColumn);

    juce::OwnedArray<juce::TextButton> buttons;
    juce::Colour fillColour { juce::Colours::transparentBlack };

private:
    void listenAndLight();
    void valueChanged (juce::Value&) override;
    void timerCallback (int) override;
    void buttonClicked (juce::Button&);

    const bool vertical;
    const float cellRow, cellColumn;
    int currentIndex = 0;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoTimedSelector)
};
