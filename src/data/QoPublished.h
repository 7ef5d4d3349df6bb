#pragma once

#include <JuceHeader.h>

#include <atomic>

// A value that a writer thread replaces as a whole and the audio thread copies.
// Writers and non-audio readers take the lock; the audio thread only tries it, and a
// reader that finds it busy keeps what it has and tries again at its next block.
// A spin lock, because its release is a plain store: the audio thread never enters
// the kernel to wake a waiting writer. T must copy without allocating (QoFixedList).
template <typename T>
class QoPublished
{
public:
    void publish (const T& newValue)
    {
        const juce::SpinLock::ScopedLockType lock (spinLock);
        current = newValue;
    }

    [[nodiscard]] T read() const
    {
        const juce::SpinLock::ScopedLockType lock (spinLock);
        return current;
    }

    // Audio thread: false, and `destination` untouched, while a writer holds the lock.
    bool tryRead (T& destination) const noexcept
    {
        const juce::SpinLock::ScopedTryLockType lock (spinLock);
        if (! lock.isLocked())
            return false;
        destination = current;
        return true;
    }

    // Audio thread: takes the value when `changed` is raised. A busy lock re-raises the
    // flag, so the change is taken at the next block rather than lost.
    bool tryTakeChanged (std::atomic<bool>& changed, T& destination) const noexcept
    {
        if (! changed.exchange (false, std::memory_order_acq_rel))
            return false;
        if (tryRead (destination))
            return true;
        changed.store (true, std::memory_order_release);
        return false;
    }

private:
    mutable juce::SpinLock spinLock;
    T current {};
};
