#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstring>

/** Block copies between a plain buffer and a ring of `length` slots, from slot `start`
    onwards and wrapping at most once: how the plate reverb's block passes read and write
    their delay lines. */
namespace QoRingCopy
{
/** A slot index from a position at most one length outside the ring. */
[[nodiscard]] inline int wrap (int position, int length) noexcept
{
    return position < 0 ? position + length : (position >= length ? position - length : position);
}

inline void read (const float* ring, int length, int start, float* out, int n) noexcept
{
    jassert (start >= 0 && start < length && n <= length);
    const auto first = std::min (n, length - start);
    std::memcpy (out, ring + start, (size_t) first * sizeof (float));
    std::memcpy (out + first, ring, (size_t) (n - first) * sizeof (float));
}

inline void write (float* ring, int length, int start, const float* in, int n) noexcept
{
    jassert (start >= 0 && start < length && n <= length);
    const auto first = std::min (n, length - start);
    std::memcpy (ring + start, in, (size_t) first * sizeof (float));
    std::memcpy (ring, in + first, (size_t) (n - first) * sizeof (float));
}
} // namespace QoRingCopy
