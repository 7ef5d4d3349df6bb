/*
 * Counts each heap allocation and free that the calling thread makes while a
 * ScopedAllocationCounter is alive on it, by replacing the global operator new/delete and, outside
 * AddressSanitizer builds, the C allocator as well. Every entry point first notes the event in
 * per-thread tallies, then forwards to glibc's own allocator (or std::malloc/std::free under the
 * sanitizer). A counter snapshots the tallies when it is built and reports the growth since.
 * Counters can nest, since counting stays on while the depth is above zero, and other threads are
 * never counted.
 */
#include "unit/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
 // The sanitizer supplies its own malloc, so only new/delete are replaced there.
 #define QO_COUNT_MALLOC 0
#else
 #define QO_COUNT_MALLOC 1
#endif

#if QO_COUNT_MALLOC
// JUCE's HeapBlock and AudioBuffer allocate through malloc rather than new, so
// the C allocator is replaced too, forwarding to glibc's own entry points.
extern "C"
{
// The replaced operators call these glibc entry points directly rather than malloc, so one
// operator new is noted once and not again through the replaced malloc.
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void* __libc_memalign (std::size_t, std::size_t);
void __libc_free (void*);
}
#define QO_RAW_MALLOC __libc_malloc
#define QO_RAW_FREE __libc_free
#else
#define QO_RAW_MALLOC std::malloc
#define QO_RAW_FREE std::free
#endif

namespace
{
// Nesting depth of live counters on this thread; events are tallied only while it is positive.
thread_local int countingDepth = 0;
thread_local std::size_t threadAllocations = 0;
thread_local std::size_t threadFrees = 0;

void noteAllocation() noexcept
{
    if (countingDepth > 0)
        ++threadAllocations;
}

void noteFree() noexcept
{
    if (countingDepth > 0)
        ++threadFrees;
}

// A zero-byte request is served as one byte so that each new returns a distinct non-null pointer;
// the allocation is noted even when it then fails.
void* allocateOrThrow (std::size_t size)
{
    noteAllocation();
    if (void* p = QO_RAW_MALLOC (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    noteAllocation();
    const auto align = static_cast<std::size_t> (alignment);
    // Rounds the size up to a whole multiple of the alignment, e.g. 10 bytes at alignment 16
    // becomes 16, as aligned_alloc requires.
    const auto rounded = ((size == 0 ? 1 : size) + align - 1) / align * align;
#if QO_COUNT_MALLOC
    if (void* p = __libc_memalign (align, rounded))
#else
    if (void* p = std::aligned_alloc (align, rounded))
#endif
        return p;
    throw std::bad_alloc();
}

// Null pointers are passed on but not counted as frees.
void release (void* p) noexcept
{
    if (p != nullptr)
        noteFree();
    QO_RAW_FREE (p);
}
} // namespace

#if QO_COUNT_MALLOC
extern "C"
{
void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (p, size);
}

void* aligned_alloc (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* memalign (std::size_t alignment, std::size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** out, std::size_t alignment, std::size_t size)
{
    noteAllocation();
    *out = __libc_memalign (alignment, size);
    // Returns 0 on success and ENOMEM when the allocation fails.
    return *out != nullptr ? 0 : 12; // ENOMEM
}

void free (void* p)
{
    release (p);
}
}
#endif

// Starts from the thread's running totals, so events before this counter, or under an enclosing
// one, are excluded from its results.
ScopedAllocationCounter::ScopedAllocationCounter() noexcept
    : allocationsAtStart (threadAllocations), freesAtStart (threadFrees)
{
    ++countingDepth;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    --countingDepth;
}

std::size_t ScopedAllocationCounter::count() const noexcept
{
    return threadAllocations - allocationsAtStart;
}

std::size_t ScopedAllocationCounter::frees() const noexcept
{
    return threadFrees - freesAtStart;
}

void* operator new (std::size_t size) { return allocateOrThrow (size); }
void* operator new[] (std::size_t size) { return allocateOrThrow (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAlignedOrThrow (size, a); }

// Failure is turned into nullptr by catching the bad_alloc thrown by allocateOrThrow.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocateOrThrow (size); } catch (...) { return nullptr; }
}

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
