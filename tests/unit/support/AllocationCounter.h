#pragma once

#include <cstddef>

// Counts the heap allocations and frees that the calling thread makes while a counter
// is alive on it, to prove that code meant for the audio thread neither allocates nor
// frees. The test binary's global operator new/delete (and, outside sanitizer builds,
// malloc and friends, which JUCE's HeapBlock uses) are replaced once, here; other
// threads are never counted.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    /** Allocations since this counter was created. */
    [[nodiscard]] std::size_t count() const noexcept;
    /** Frees since this counter was created. */
    [[nodiscard]] std::size_t frees() const noexcept;

private:
    std::size_t allocationsAtStart, freesAtStart;
};
