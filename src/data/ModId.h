#pragma once

#include <array>
#include <cstddef>

// Identifier of a modulation source and its channel in the modulation-signal block.
// A unit is named by the first identifier of its kind plus its index within the kind;
// a modulation slot stores the channel plus one, 0 meaning none.
using ModId = int;

// The kinds of modulation unit, in ModId order.
enum class ModKind
{
    lfo,
    rnd,
    envf,
    xy,
    stepSeq,
    shaper,
    twodLfo,
    macro,
    gateSeq,
    math
};

constexpr int numModKinds = 10;

enum class ModPolarity
{
    switchable, // each output follows its bipolar switch
    unipolar,
    bipolar
};

/** One kind of modulation unit: the letter of its property heads ("M_A0_"), its first
    channel, how many units the rack offers, the channels each unit feeds, its polarity
    and the name its sources are listed by. A kind's channels follow each other, units
    in order and the outputs of a unit together. */
struct ModUnitKind
{
    char letter;
    ModId firstId;
    int numUnits;
    int outputsPerUnit;
    ModPolarity polarity;
    const char* name;

    [[nodiscard]] constexpr int numChannels() const noexcept { return numUnits * outputsPerUnit; }
    [[nodiscard]] constexpr ModId endId() const noexcept { return firstId + numChannels(); }
    [[nodiscard]] constexpr bool holds (ModId id) const noexcept { return id >= firstId && id < endId(); }
};

// By ModKind: a missing row does not compile.
inline constexpr std::array<ModUnitKind, numModKinds> modUnitKinds { {
    { 'A', 0, 8, 1, ModPolarity::switchable, "LFO" },
    { 'B', 8, 4, 1, ModPolarity::switchable, "RND" },
    { 'C', 12, 4, 1, ModPolarity::unipolar, "ENV" },
    { 'D', 16, 4, 2, ModPolarity::bipolar, "XY" },       // pads 16-19, channels X and Y of each
    { 'E', 24, 4, 1, ModPolarity::switchable, "STPSQ" },
    { 'F', 28, 4, 1, ModPolarity::switchable, "SHAPER" },
    { 'G', 32, 4, 2, ModPolarity::bipolar, "TDLFO" },    // units 32-35, channels X and Y of each
    { 'H', 40, 2, 4, ModPolarity::switchable, "MACRO" }, // units 40-41, four macros each
    { 'I', 48, 4, 1, ModPolarity::unipolar, "GATESEQ" },
    { 'J', 52, 4, 1, ModPolarity::bipolar, "MATH" },
} };

constexpr const ModUnitKind& modUnitKind (ModKind kind) noexcept
{
    return modUnitKinds[static_cast<std::size_t> (kind)];
}

namespace ModIds
{
    namespace detail
    {
        constexpr bool kindsFollowEachOther() noexcept
        {
            for (std::size_t k = 0; k < modUnitKinds.size(); ++k)
            {
                const auto& kind = modUnitKinds[k];
                if (kind.letter != char ('A' + k) || kind.firstId != (k == 0 ? 0 : modUnitKinds[k - 1].endId()))
                    return false;
            }
            return true;
        }
    } // namespace detail

    static_assert (detail::kindsFollowEachOther(), "kinds must take consecutive letters and contiguous channels");

    constexpr ModId firstLfo = modUnitKind (ModKind::lfo).firstId;
    constexpr ModId firstRnd = modUnitKind (ModKind::rnd).firstId;
    constexpr ModId firstEnvf = modUnitKind (ModKind::envf).firstId;
    constexpr ModId firstXy = modUnitKind (ModKind::xy).firstId;
    constexpr ModId firstStepSeq = modUnitKind (ModKind::stepSeq).firstId;
    constexpr ModId firstShaper = modUnitKind (ModKind::shaper).firstId;
    constexpr ModId firstTwodLfo = modUnitKind (ModKind::twodLfo).firstId;
    constexpr ModId firstMacro = modUnitKind (ModKind::macro).firstId;
    constexpr ModId firstGateSeq = modUnitKind (ModKind::gateSeq).firstId;
    constexpr ModId firstMath = modUnitKind (ModKind::math).firstId;

    constexpr int numSources = modUnitKinds.back().endId();
    static_assert (numSources == 56, "stored slot sources and the host's layouts count 56 channels");

    constexpr ModId none = numSources;

    // Range of a slot's stored source: channel plus one, 0 for none.
    constexpr int maxSlotSource = numSources;

    constexpr bool isValid (ModId id) noexcept { return id >= 0 && id < numSources; }

    // The kind whose channels hold id; id must be valid.
    constexpr ModKind kindOf (ModId id) noexcept
    {
        std::size_t k = 0;
        while (k + 1 < modUnitKinds.size() && ! modUnitKinds[k].holds (id))
            ++k;
        return static_cast<ModKind> (k);
    }

    // The unit that feeds channel id (its first identifier plus its index); id must be valid.
    constexpr ModId unitOf (ModId id) noexcept
    {
        const auto& kind = modUnitKind (kindOf (id));
        return kind.firstId + (id - kind.firstId) / kind.outputsPerUnit;
    }
} // namespace ModIds
