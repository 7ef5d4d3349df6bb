#pragma once

#include <JuceHeader.h>

// Sets a slider's value as one begin-change-end gesture, as a drag would: a host records a
// program change (initialise, a state load) like a user's edit. The notification is
// synchronous so the change falls inside the gesture.
inline void setValueAsGesture (juce::Slider& slider, double value)
{
    const juce::Slider::ScopedDragNotification gesture (slider);
    slider.setValue (value, juce::sendNotificationSync);
}
