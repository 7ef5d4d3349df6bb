#pragma once

#include <JuceHeader.h>

// Lets the message loop run, so timers and asynchronous updates fire.
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs the message loop until `done` holds, or the time allowed has passed: the parameter
// state writes host parameters into its tree on a timer that slows down when idle, and
// timers run late on a loaded machine.
template <typename Predicate>
bool pumpUntil (Predicate done, juce::uint32 allowedMs = 5000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + allowedMs;
    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        pump (10);
    return done();
}
