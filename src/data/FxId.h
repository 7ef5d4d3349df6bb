#pragma once

// Identifier of a rack unit: 0 the main filter, 1-40 the effects.
using FxId = int;

namespace FxIds
{
    constexpr FxId mainFilter = 0;
    constexpr int numUnits = 41;
    constexpr FxId none = 41;

    constexpr bool isValid (FxId id) noexcept { return id >= 0 && id < numUnits; }
} // namespace FxIds
