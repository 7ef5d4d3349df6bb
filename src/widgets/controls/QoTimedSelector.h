#pragma once

#include "foundation/QoGuiBase.h"
#include "widgets/controls/QoSelectorButtons.h"
#include "widgets/controls/QoSliderParamAttachment.h"

class QoParamAttacher;

/** A discrete parameter edited through a strip of joined radio buttons over a hidden
    value slider bound to the parameter. A click writes the button's index into the
    slider; every change of the slider's value, whatever its source (click, automation,
    undo, a load), is mirrored onto the buttons 100 ms after the last one. */
class QoTimedSelector : public QoGuiBase, private juce::Value::Listener, protected juce::MultiTimer
{
public:
    static constexpr int mirrorDelayMs = 100;

    using Choice = QoSelectorButtons::Choice;

    ~QoTimedSelector() override;

    // Binds to a state-tree property through the attacher (edits are undoable); a
    // missing property is created with the default.
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id, float defaultValue = 0.0f);
    // Binds to a host parameter; automation moves the buttons and clicks reach the host as gestures.
    void setAttachment (juce::AudioProcessorValueTreeState& state, juce::String parameterId);
    // Lights button clamp(v) with notification; a newly lit button writes its index.
    void setValue (float v);

    // The index last clicked or mirrored; a stored value beyond the buttons stays as it
    // is here while the last button is lit.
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
    using ButtonFactory = std::function<std::unique_ptr<juce::TextButton> (int index)>;

    // cellRow and cellColumn: a button's share of the inner width in a row, of the inner
    // height in a column. valueMax is the top of the bound range, which some selectors
    // keep one beyond their last button for stored values.
    QoTimedSelector (const Choice* choices, int numChoices, bool vertical, float cellRow, float cellColumn, int valueMax = -1,
                     ButtonFactory makeButton = nullptr);

    // Timer 0 is the mirror; derived selectors may run timers of other ids.
    void timerCallback (int timerId) override;
    // Every change of the bound value, as it arrives.
    virtual void boundValueChanged() {}
    // After a click wrote a new index.
    virtual void indexClicked() {}
    // After every mirror, whether or not it changed the lit button.
    virtual void mirrored() {}

    [[nodiscard]] bool isVertical() const noexcept { return vertical; }
    // The bounds inset by one pixel on every side, never negative.
    [[nodiscard]] juce::Rectangle<int> innerBounds() const;

    juce::OwnedArray<juce::TextButton> buttons;
    juce::Colour fillColour { juce::Colours::transparentBlack };

private:
    void listenAndLight();
    void valueChanged (juce::Value&) override;
    void buttonClicked (juce::Button&);

    const bool vertical;
    const float cellRow, cellColumn;
    const int valueMax;
    int currentIndex = 0;
    std::unique_ptr<QoSliderParamAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoTimedSelector)
};
