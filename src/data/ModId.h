#pragma once

// Identifier of a modulation source and its channel in the modulation-signal block.
// A unit is named by the first identifier of its kind; a modulation slot stores the
// channel plus one, 0 meaning none.
using ModId = int;

namespace ModIds
{
    constexpr ModId firstLfo = 0;
    constexpr ModId firstRnd = 8;
    constexpr ModId firstEnvf = 12;
    constexpr ModId firstXy = 16;      // pads 16-19, channels 16-23
    constexpr ModId firstStepSeq = 24;
    constexpr ModId firstShaper = 28;
    constexpr ModId firstTwodLfo = 32; // units 32-35, channels 32-39
    constexpr ModId firstMacro = 40;   // units 40-41, macros 40-47
    constexpr ModId firstGateSeq = 48;
    constexpr ModId firstMath = 52;

    constexpr int numSources = 56;
    constexpr ModId none = 56;

    // Range of a slot's stored source: channel plus one, 0 for none.
    constexpr int maxSlotSource = numSources;

    constexpr bool isValid (ModId id) noexcept { return id >= 0 && id < numSources; }
} // namespace ModIds
