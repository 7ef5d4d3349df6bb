#pragma once

#include <JuceHeader.h>

#include <memory>

// Lets the message loop run, so timers and asynchronous updates fire.
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs the message loop until `done` holds, or the time allowed has passed: the parameter
// state writes host parameters into its tree on a timer that slows down when idle, and
// timers run late on a loaded machine. The time allowed only bounds a failing wait, so it
// is far longer than any wait takes under a sanitizer on a busy machine.
template <typename Predicate>
bool pumpUntil (Predicate done, juce::uint32 allowedMs = 60000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + allowedMs;
    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        pump (10);
    return done();
}

// Runs the loop until every message posted so far has been handled, in the order they were
// posted: a triggered click, a change of a property reaching the controls bound to it (such
// a control may hold the old value until then). What those post in turn, and timers, may
// still be waiting.
inline bool awaitPostedMessages()
{
    const auto handled = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return pumpUntil ([handled] { return *handled; });
}
