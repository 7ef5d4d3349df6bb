#pragma once

#include <atomic>

/** What a filter unit's response display is drawn from. */
struct FilterDisplayValues
{
    int kind = 0, mode = 0;
    float morph = 0.0f, resonance = 0.0f, cutoff = 0.0f;

    bool operator!= (const FilterDisplayValues& o) const noexcept
    {
        return kind != o.kind || mode != o.mode || morph != o.morph || resonance != o.resonance || cutoff != o.cutoff;
    }
};

/** Audio thread -> message thread: the display values of a filter unit. The audio
    thread fills `present` during a block and hands it over; the message thread reads
    the values last handed over. Each value is a relaxed atomic, so a read may mix two
    hand-offs for one timer tick; the next fresh flag brings the consistent set. */
class FilterDisplayHandOff
{
public:
    FilterDisplayValues present;

    /** Audio thread: stores `present` when it changed since the last hand-off or when
        forced. Returns true when it stored. */
    bool handOver (bool force) noexcept
    {
        const bool changed = present != published;
        published = present;
        if (! (changed || force))
            return false;

        kind.store (published.kind, std::memory_order_relaxed);
        mode.store (published.mode, std::memory_order_relaxed);
        morph.store (published.morph, std::memory_order_relaxed);
        resonance.store (published.resonance, std::memory_order_relaxed);
        cutoff.store (published.cutoff, std::memory_order_relaxed);
        return true;
    }

    /** Message thread: the values last handed over. */
    [[nodiscard]] FilterDisplayValues shown() const noexcept
    {
        return { kind.load (std::memory_order_relaxed), mode.load (std::memory_order_relaxed),
                 morph.load (std::memory_order_relaxed), resonance.load (std::memory_order_relaxed),
                 cutoff.load (std::memory_order_relaxed) };
    }

    /** Audio thread: forgets what was handed over, so the next hand-off compares with zeros. */
    void restart() noexcept { present = published = {}; }

private:
    FilterDisplayValues published;
    std::atomic<int> kind { 0 }, mode { 0 };
    std::atomic<float> morph { 0.0f }, resonance { 0.0f }, cutoff { 0.0f };
};
