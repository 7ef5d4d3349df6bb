#pragma once

// The main filter's engines, numbered as "A0_e0" stores them.
enum class FilterType
{
    svf,
    threeBand,
    dual,
    crossover,
    formant,
    resonator
};

constexpr int filterTypeCount = 6;

// Names as the host shows them, by type: a missing name does not compile.
inline constexpr const char* filterTypeNames[filterTypeCount] { "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" };

constexpr bool everyFilterTypeIsNamed() noexcept
{
    for (const auto* name : filterTypeNames)
        if (name == nullptr)
            return false;
    return true;
}
static_assert (everyFilterTypeIsNamed());

// Where an engine's drive sits, as "A1_g0" and "A2_n0" store it.
enum class DrivePosition
{
    pre,
    post
};

// How the 3BP engine routes its two LFOs to its bands, as "A2_a0" stores it.
enum class ThreeBandLfoMode
{
    lfo1OnAllBands,          // LFO 1 on every band
    lfo2OnBand2,             // LFO 2 on band 2, LFO 1 on the others
    lfo1InvertedLfo2OnBand3  // LFO 1 inverted on band 2, LFO 2 on band 3
};
