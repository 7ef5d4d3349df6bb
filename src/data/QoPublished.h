#pragma once

#include <mutex>

// A value that a writer thread replaces as a whole and the audio thread copies.
// Writers and non-audio readers lock; the audio thread only try-locks, and a reader
// that finds the lock busy keeps what it has and tries again at its next block.
// T must copy without allocating (see QoFixedList).
template <typename T>
class QoPublished
{
public:
    void publish (const T& newValue)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        current = newValue;
    }

    [[nodiscard]] T read() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return current;
    }

    // Audio thread: false, and `destination` untouched, while a writer holds the lock.
    bool tryRead (T& destination) const noexcept
    {
        std::unique_lock<std::mutex> lock (mutex, std::try_to_lock);
        if (! lock.owns_lock())
            return false;
        destination = current;
        return true;
    }

private:
    mutable std::mutex mutex;
    T current {};
};
