#pragma once

#include "foundation/QoGuiBase.h"
#include "widgets/controls/QoSelectorButtons.h"

class QoParamAttacher;

/** A mode selector whose buttons follow its bound value through an async update: a
    click stores the first lit button's index; every change of the value, whatever its
    source, lights the matching button once the message loop runs, a burst of changes
    costing one update. A value outside the buttons lights none. */
class QoAsyncSelector : public QoGuiBase, private juce::Button::Listener, private juce::Value::Listener, private juce::AsyncUpdater
{
public:
    using Choice = QoSelectorButtons::Choice;

    ~QoAsyncSelector() override;

    // Binds to a state-tree property through the attacher (edits are undoable); a
    // missing property is created as 0.
    void prepareParams (juce::ValueTree tree, QoParamAttacher& attacher, juce::String id);
    // Writes the value; the buttons follow with the next update.
    void setWaveform (int index);
    // The index shown, always one of the buttons.
    [[nodiscard]] int getCurWaveformIndex() const noexcept { return currentIndex; }

    // The selector's fill and every button's off colour.
    void setBgColor (juce::Colour);

    [[nodiscard]] int getNumButtons() const noexcept { return buttons.size(); }
    juce::TextButton& getButton (int i) { return *buttons[juce::jlimit (0, buttons.size() - 1, i)]; }

    void paint (juce::Graphics&) override;

    // The value slider; owners may listen to its value.
    juce::Slider valueSlider;
    // Runs after every update of the buttons from the value.
    std::function<void()> onIndexChanged;

protected:
    // setNotification: how setWaveform notifies the slider's own listeners.
    QoAsyncSelector (const Choice* choices, int numChoices, juce::NotificationType setNotification);

    // The bounds inset by one pixel on every side, never negative.
    [[nodiscard]] juce::Rectangle<int> innerBounds() const;

    // One row of cells, each the given share of the inner width, centred.
    void layOutRow (float cellShare);

    juce::OwnedArray<juce::TextButton> buttons;
    juce::Colour fillColour;
    // A value beyond the buttons lights the nearest one, as binding does, instead of
    // none: the slider keeps an out-of-range value whose constrained value equals its
    // last one, so a load can leave one there.
    bool lightsNearestButton = false;

private:
    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;
    void handleAsyncUpdate() override;

    const juce::NotificationType setNotification;
    int currentIndex = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoAsyncSelector)
};
