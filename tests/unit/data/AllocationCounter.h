#pragma once

#include <cstddef>

// Counts the heap allocations that the current thread makes while a scope is alive,
// to prove that code meant for the audio thread allocates nothing.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    [[nodiscard]] std::size_t count() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
