#pragma once

#include <cstddef>

// Counts heap allocations and frees made by the calling thread while a
// ScopedAllocationCounting is alive on it. Global operator new/delete are
// replaced once for the whole test binary; other threads are never counted.
class AllocationCounter
{
public:
    struct Counts
    {
        std::size_t allocations = 0;
        std::size_t frees = 0;
    };

    class ScopedAllocationCounting
    {
    public:
        ScopedAllocationCounting() noexcept;
        ~ScopedAllocationCounting();
        ScopedAllocationCounting (const ScopedAllocationCounting&) = delete;
        ScopedAllocationCounting& operator= (const ScopedAllocationCounting&) = delete;

        [[nodiscard]] Counts counts() const noexcept;

    private:
        Counts atStart;
    };

    static void noteAllocation() noexcept;
    static void noteFree() noexcept;
};
