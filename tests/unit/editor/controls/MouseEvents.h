#pragma once

#include <JuceHeader.h>

// A mouse event on `target` at `at`, for a gesture that pressed at `downAt`.
inline juce::MouseEvent mouseAt (juce::Component& target, juce::Point<float> at, juce::ModifierKeys mods = {},
                                 juce::Point<float> downAt = {}, bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0, 0, 0, 0, 0, &target,
                             &target, now, downAt, now, 1, dragged);
}

inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };
