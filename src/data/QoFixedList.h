#pragma once

#include <array>
#include <cstddef>

// A list with its capacity fixed at compile time: copying it never allocates, so the
// audio thread can take a copy of a rack order or a lane's ranges.
template <typename T, int Capacity>
class QoFixedList
{
public:
    static constexpr int capacity = Capacity;

    // False, and nothing stored, when the list is full.
    bool push_back (const T& item) noexcept
    {
        if (count >= Capacity)
            return false;
        items[static_cast<size_t> (count++)] = item;
        return true;
    }

    void clear() noexcept { count = 0; }

    [[nodiscard]] int size() const noexcept { return count; }
    [[nodiscard]] bool empty() const noexcept { return count == 0; }

    [[nodiscard]] bool contains (const T& item) const noexcept
    {
        for (const auto& existing : *this)
            if (existing == item)
                return true;
        return false;
    }

    const T& operator[] (int index) const noexcept { return items[static_cast<size_t> (index)]; }

    const T* begin() const noexcept { return items.data(); }
    const T* end() const noexcept { return items.data() + static_cast<size_t> (count); }

    bool operator== (const QoFixedList& other) const noexcept
    {
        if (count != other.count)
            return false;
        for (int i = 0; i < count; ++i)
            if (! (items[static_cast<size_t> (i)] == other.items[static_cast<size_t> (i)]))
                return false;
        return true;
    }

private:
    std::array<T, static_cast<size_t> (Capacity)> items {};
    int count = 0;
};
