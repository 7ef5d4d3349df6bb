#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

/** The running units of a rack, in rack order: pointers into a pool of units built and
    prepared up front, so a rebuild on the audio thread only re-lists pointers and
    neither allocates nor frees. Shared by the modulation rack and the effect rack. */
template <typename Unit, std::size_t capacity>
class UnitChain
{
public:
    /** Lists the units an order names, each once and in order, up to the capacity.
        unitFor maps an identifier to its unit or to nullptr (no unit: skipped); a unit
        that was not running is handed to onEnter before it joins. */
    template <typename Order, typename UnitFor, typename OnEnter>
    void rebuild (const Order& order, UnitFor&& unitFor, OnEnter&& onEnter) noexcept
    {
        std::array<Unit*, capacity> rebuilt {};
        std::size_t count = 0;
        for (const auto id : order)
        {
            if (count == capacity)
                break;
            Unit* unit = unitFor (id);
            if (unit == nullptr || contains (rebuilt, count, unit))
                continue;
            if (! contains (units, numUnits, unit))
                onEnter (*unit);
            rebuilt[count++] = unit;
        }
        units = rebuilt;
        numUnits = count;
    }

    [[nodiscard]] int size() const noexcept { return static_cast<int> (numUnits); }
    [[nodiscard]] bool contains (const Unit* unit) const noexcept { return contains (units, numUnits, unit); }
    /** The unit at a position, nullptr outside the chain. */
    [[nodiscard]] Unit* at (int position) const noexcept
    {
        return position >= 0 && static_cast<std::size_t> (position) < numUnits ? units[static_cast<std::size_t> (position)] : nullptr;
    }

    [[nodiscard]] auto begin() const noexcept { return units.begin(); }
    [[nodiscard]] auto end() const noexcept { return units.begin() + static_cast<std::ptrdiff_t> (numUnits); }

private:
    static bool contains (const std::array<Unit*, capacity>& list, std::size_t count, const Unit* unit) noexcept
    {
        return std::find (list.begin(), list.begin() + static_cast<std::ptrdiff_t> (count), unit)
               != list.begin() + static_cast<std::ptrdiff_t> (count);
    }

    std::array<Unit*, capacity> units {};
    std::size_t numUnits = 0;
};
