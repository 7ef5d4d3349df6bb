#pragma once

#include "widgets/controls/QoTimedSelector.h"

// The choice a selector shows when a change of its bound value reaches it. Listening to
// the same value, this hears of the change in the message that hands it to the selector,
// inside which no timer runs: what shows then precedes the selector's delayed mirror.
// A later look cannot tell: JUCE's timers may fire early by as much as their thread
// slept before they were started, and late on a loaded machine.
class ShownWhenChangeArrives : private juce::Value::Listener
{
public:
    explicit ShownWhenChangeArrives (QoTimedSelector& s) : selector (s) { selector.valueSlider.getValueObject().addListener (this); }
    ~ShownWhenChangeArrives() override { selector.valueSlider.getValueObject().removeListener (this); }

    // The index lit when the first change arrived; -1 until one has.
    [[nodiscard]] int index() const { return shown; }

private:
    void valueChanged (juce::Value&) override
    {
        if (shown < 0)
            shown = selector.getCurrentIndex();
    }

    QoTimedSelector& selector;
    int shown = -1;
};
