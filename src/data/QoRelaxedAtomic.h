#pragma once

#include <atomic>

// A value that one thread writes and the audio thread reads once per block.
// Relaxed ordering is enough: each field stands alone, and a reader that sees a
// record half-updated for one block is accepted. Copyable so that whole records
// can be copied field by field (defaults, unit resets).
template <typename T>
class QoRelaxedAtomic
{
public:
    static_assert (std::atomic<T>::is_always_lock_free, "the audio thread must never wait on a field");

    constexpr QoRelaxedAtomic (T initial = T{}) noexcept : value (initial) {}
    QoRelaxedAtomic (const QoRelaxedAtomic& other) noexcept : value (other.load()) {}

    QoRelaxedAtomic& operator= (const QoRelaxedAtomic& other) noexcept
    {
        store (other.load());
        return *this;
    }

    QoRelaxedAtomic& operator= (T newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    operator T() const noexcept { return load(); }

    [[nodiscard]] T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

private:
    std::atomic<T> value;
};
