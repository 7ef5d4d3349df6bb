#pragma once

#include <JuceHeader.h>

/** Holds JUCE's message thread still for its scope, so that a host thread loading or
    saving the state never meets the message thread's timers and value-tree updates on
    the same trees and undo manager. On the message thread itself, or on a thread that
    already holds the lock, it takes nothing; without a message manager, or when the
    message thread no longer takes messages, it goes ahead unlocked rather than hang. */
class ScopedMessageThreadLock
{
public:
    ScopedMessageThreadLock()
    {
        auto* manager = juce::MessageManager::getInstanceWithoutCreating();
        if (manager != nullptr && ! manager->currentThreadHasLockedMessageManager())
            locked = lock.tryEnter();
    }

    ~ScopedMessageThreadLock()
    {
        if (locked)
            lock.exit();
    }

private:
    juce::MessageManager::Lock lock;
    bool locked = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedMessageThreadLock)
};
