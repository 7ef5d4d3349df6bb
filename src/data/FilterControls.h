#pragma once

#include "data/FilterEngineData.h"
#include "data/FilterType.h"

#include <optional>
#include <variant>

// The main filter's controls, one table per group of property IDs ("A0_" common,
// "A1_" to "A6_" one per engine): which letter, and for a few which digit, of an ID
// fills which field of FilterEngineData, and the field's default. The data handler
// binds IDs and sets its defaults from these rows, the default state tree takes its
// values from them, the unit-state write-back walks them in row order, and the
// editor's panels bind their controls by them. A new control is one row here.
namespace FilterControls
{
    using Field = std::variant<MyParam<float>*, QoRelaxedAtomic<bool>*, QoRelaxedAtomic<int32_t>*, QoRelaxedAtomic<float>*>;
    using ConstField = std::variant<const MyParam<float>*, const QoRelaxedAtomic<bool>*, const QoRelaxedAtomic<int32_t>*, const QoRelaxedAtomic<float>*>;

    // Where a row's field lives in a FilterEngineData.
    struct FieldRef
    {
        Field (*get) (FilterEngineData&) noexcept;
        ConstField (*read) (const FilterEngineData&) noexcept;
    };

    // A member of the handler.
    template <auto member>
    constexpr FieldRef field() noexcept
    {
        return { [] (FilterEngineData& d) noexcept -> Field { return &(d.*member); },
                 [] (const FilterEngineData& d) noexcept -> ConstField { return &(d.*member); } };
    }

    // A member of entry `index` of one of the handler's record arrays.
    template <auto records, size_t index, auto member>
    constexpr FieldRef fieldOf() noexcept
    {
        return { [] (FilterEngineData& d) noexcept -> Field { return &((d.*records)[index].*member); },
                 [] (const FilterEngineData& d) noexcept -> ConstField { return &((d.*records)[index].*member); } };
    }

    // Entry `entry` of an array member of entry `index` of a record array.
    template <auto records, size_t index, auto member, size_t entry>
    constexpr FieldRef entryOf() noexcept
    {
        return { [] (FilterEngineData& d) noexcept -> Field { return &((d.*records)[index].*member)[entry]; },
                 [] (const FilterEngineData& d) noexcept -> ConstField { return &((d.*records)[index].*member)[entry]; } };
    }

    // Rows whose value is stored by more than the field's type.
    enum class Rule
    {
        plain,
        rangeLow,  // 3BP range: the low end pushes the high end up
        rangeHigh, // 3BP range: the high end pushes the low end down
        bandFlag   // Xover mute and solo: set above 0, and they exclude each other
    };

    constexpr int anyDigit = -1;

    struct Control
    {
        char letter;
        FieldRef field;
        float defaultValue;
        int digit = anyDigit;              // anyDigit: a parameter takes the digit as its field, others ignore it
        Rule rule = Rule::plain;
        std::optional<float> treeDefault {}; // where the default tree holds another value than the field
        bool inUnitPreset = true;          // written by the unit-state write-back
    };

    using D = FilterEngineData;

    inline constexpr Control common[] {
        { 'a', field<&D::filterOn>(), 1.0f, anyDigit, Rule::plain, {}, false },
        { 'e', field<&D::filterType>(), 0.0f },
        { 'c', field<&D::filterPan>(), 0.5f },
        { 'd', field<&D::filterLevel>(), 1.0f },
        { 'f', field<&D::filterMix>(), 0.0f },
        { 'h', field<&D::masterIn>(), 0.5f, anyDigit, Rule::plain, {}, false },
        { 'i', field<&D::masterOut>(), 0.5f, anyDigit, Rule::plain, {}, false },
    };

    inline constexpr Control svf[] {
        { 'a', field<&D::svfCutoff>(), 1.0f },
        { 'b', field<&D::svfReso>(), 0.0f },
        { 'c', field<&D::svfMorph>(), 0.0f },
        { 'd', field<&D::svfDrive>(), 0.0f },
        { 'e', field<&D::svfOffset>(), 0.5f },
        { 'f', field<&D::svfSmooth>(), 0.3f },
        { 'g', field<&D::svfDrivePos>(), 0.0f },
        { 'h', field<&D::svfOffsetRange>(), 0.0f },
    };

    inline constexpr Control threeBand[] {
        // filter
        { 'a', field<&D::bp3Mode>(), 0.0f },
        { 'b', field<&D::bp3Freq1>(), 0.5f },
        { 'c', field<&D::bp3Freq2>(), 0.33f },
        { 'd', field<&D::bp3Freq3>(), 0.66f },
        { 'e', field<&D::bp3Reso>(), 0.0f },
        { 'f', field<&D::bp3Drive>(), 0.0f },
        { 'g', field<&D::bp3Spread>(), 0.5f },
        { 'm', field<&D::bp3Smooth>(), 0.3f },
        { 'n', field<&D::bp3DrivePos>(), 0.0f },
        // LFO
        { 'r', field<&D::bp3LfoShape>(), 0.0f },
        { 'h', field<&D::bp3LfoSync>(), 0.0f },
        { 'i', field<&D::bp3LfoClockType>(), 0.0f },
        { 'j', field<&D::bp3LfoSyncRate>(), 10.0f, anyDigit, Rule::plain, 11.0f },
        { 'k', field<&D::bp3LfoFreeRate>(), 0.3f },
        { 'p', field<&D::bp3LfoAmount>(), 0.5f },
        { 'y', field<&D::bp3LfoBipolar>(), 0.0f },
        // envelope
        { 'v', field<&D::bp3EnvAmount>(), 0.5f },
        { 's', field<&D::bp3EnvAttack>(), 0.0f },
        { 't', field<&D::bp3EnvRelease>(), 0.3f },
        { 'u', field<&D::bp3EnvInGain>(), 0.5f },
        // range of the display and the modulation
        { 'w', field<&D::bp3RangeLow>(), 0.116784f, anyDigit, Rule::rangeLow, 0.1158f },
        { 'x', field<&D::bp3RangeHigh>(), 0.8824f, anyDigit, Rule::rangeHigh, 0.8843f },
    };

    inline constexpr Control dual[] {
        { 'a', fieldOf<&D::dualFilter, 0, &DualFilterParams::on>(), 1.0f },
        { 'b', fieldOf<&D::dualFilter, 0, &DualFilterParams::kind>(), 0.0f },
        { 'c', fieldOf<&D::dualFilter, 0, &DualFilterParams::mode>(), 0.0f },
        { 'd', fieldOf<&D::dualFilter, 0, &DualFilterParams::param1>(), 1.0f },
        { 'e', fieldOf<&D::dualFilter, 0, &DualFilterParams::param2>(), 0.0f },
        { 'f', fieldOf<&D::dualFilter, 0, &DualFilterParams::param3>(), 0.0f },
        { 'g', fieldOf<&D::dualFilter, 0, &DualFilterParams::param4>(), 0.0f },
        { 'h', fieldOf<&D::dualFilter, 1, &DualFilterParams::on>(), 1.0f },
        { 'i', fieldOf<&D::dualFilter, 1, &DualFilterParams::kind>(), 0.0f },
        { 'j', fieldOf<&D::dualFilter, 1, &DualFilterParams::mode>(), 0.0f },
        { 'k', fieldOf<&D::dualFilter, 1, &DualFilterParams::param1>(), 1.0f },
        { 'l', fieldOf<&D::dualFilter, 1, &DualFilterParams::param2>(), 0.0f },
        { 'm', fieldOf<&D::dualFilter, 1, &DualFilterParams::param3>(), 0.0f },
        { 'n', fieldOf<&D::dualFilter, 1, &DualFilterParams::param4>(), 0.0f },
        { 'o', field<&D::dualShared1>(), 0.5f },
        { 'p', field<&D::dualShared2>(), 0.3f },
        { 'q', field<&D::dualRouting>(), 0.0f },
        { 'r', field<&D::dualShared3>(), 0.5f },
    };

    inline constexpr Control crossover[] {
        { 'a', fieldOf<&D::xoverBand, 0, &XoverBandParams::drive>(), 0.0f },
        { 'b', fieldOf<&D::xoverBand, 0, &XoverBandParams::pan>(), 0.5f },
        { 'c', fieldOf<&D::xoverBand, 0, &XoverBandParams::level>(), 1.0f },
        { 'd', fieldOf<&D::xoverBand, 0, &XoverBandParams::haas>(), 0.0f },
        { 'e', fieldOf<&D::xoverBand, 0, &XoverBandParams::mix>(), 1.0f },
        { 'f', fieldOf<&D::xoverBand, 1, &XoverBandParams::drive>(), 0.0f },
        { 'g', fieldOf<&D::xoverBand, 1, &XoverBandParams::pan>(), 0.5f },
        { 'h', fieldOf<&D::xoverBand, 1, &XoverBandParams::level>(), 1.0f },
        { 'i', fieldOf<&D::xoverBand, 1, &XoverBandParams::haas>(), 0.0f },
        { 'j', fieldOf<&D::xoverBand, 1, &XoverBandParams::mix>(), 1.0f },
        { 'k', fieldOf<&D::xoverBand, 2, &XoverBandParams::drive>(), 0.0f },
        { 'l', fieldOf<&D::xoverBand, 2, &XoverBandParams::pan>(), 0.5f },
        { 'm', fieldOf<&D::xoverBand, 2, &XoverBandParams::level>(), 1.0f },
        { 'n', fieldOf<&D::xoverBand, 2, &XoverBandParams::haas>(), 0.0f },
        { 'o', fieldOf<&D::xoverBand, 2, &XoverBandParams::mix>(), 1.0f },
        { 'p', field<&D::xoverSplit1>(), 0.333333f },
        { 'q', field<&D::xoverSplit2>(), 0.666666f },
        { 'r', fieldOf<&D::xoverBand, 0, &XoverBandParams::mute>(), 0.0f, 0, Rule::bandFlag },
        { 'r', fieldOf<&D::xoverBand, 0, &XoverBandParams::solo>(), 0.0f, 1, Rule::bandFlag },
        { 'r', fieldOf<&D::xoverBand, 0, &XoverBandParams::thirdFlag>(), 0.0f, 2, Rule::bandFlag },
        { 's', fieldOf<&D::xoverBand, 1, &XoverBandParams::mute>(), 0.0f, 0, Rule::bandFlag },
        { 's', fieldOf<&D::xoverBand, 1, &XoverBandParams::solo>(), 0.0f, 1, Rule::bandFlag },
        { 's', fieldOf<&D::xoverBand, 1, &XoverBandParams::thirdFlag>(), 0.0f, 2, Rule::bandFlag },
        { 't', fieldOf<&D::xoverBand, 2, &XoverBandParams::mute>(), 0.0f, 0, Rule::bandFlag },
        { 't', fieldOf<&D::xoverBand, 2, &XoverBandParams::solo>(), 0.0f, 1, Rule::bandFlag },
        { 't', fieldOf<&D::xoverBand, 2, &XoverBandParams::thirdFlag>(), 0.0f, 2, Rule::bandFlag },
    };

    inline constexpr Control formant[] {
        { 'a', fieldOf<&D::formantVowel, 0, &FormantVowelParams::vowel>(), 0.0f },
        { 'b', fieldOf<&D::formantVowel, 1, &FormantVowelParams::vowel>(), 1.0f },
        { 'c', fieldOf<&D::formantVowel, 2, &FormantVowelParams::vowel>(), 2.0f },
        { 'd', fieldOf<&D::formantVowel, 3, &FormantVowelParams::vowel>(), 3.0f },
        { 'e', fieldOf<&D::formantVowel, 0, &FormantVowelParams::morphPos>(), 0.0f },
        { 'f', fieldOf<&D::formantVowel, 1, &FormantVowelParams::morphPos>(), 0.0f },
        { 'g', fieldOf<&D::formantVowel, 2, &FormantVowelParams::morphPos>(), 0.0f },
        { 'h', fieldOf<&D::formantVowel, 3, &FormantVowelParams::morphPos>(), 0.0f },
        { 'i', field<&D::formantX>(), 0.5f },
        { 'j', field<&D::formantY>(), 0.5f },
        // Per vowel record: morph switch, its three vowels, voice.
        { 'p', fieldOf<&D::formantVowel, 0, &FormantVowelParams::morphOn>(), 0.0f, 0 },
        { 'q', entryOf<&D::formantVowel, 0, &FormantVowelParams::morphVowels, 0>(), 0.0f, 0 },
        { 'q', entryOf<&D::formantVowel, 0, &FormantVowelParams::morphVowels, 1>(), 1.0f, 1 },
        { 'q', entryOf<&D::formantVowel, 0, &FormantVowelParams::morphVowels, 2>(), 3.0f, 2 },
        { 'u', fieldOf<&D::formantVowel, 0, &FormantVowelParams::voice>(), 0.0f, 0 },
        { 'p', fieldOf<&D::formantVowel, 1, &FormantVowelParams::morphOn>(), 0.0f, 1 },
        { 'r', entryOf<&D::formantVowel, 1, &FormantVowelParams::morphVowels, 0>(), 0.0f, 0 },
        { 'r', entryOf<&D::formantVowel, 1, &FormantVowelParams::morphVowels, 1>(), 1.0f, 1 },
        { 'r', entryOf<&D::formantVowel, 1, &FormantVowelParams::morphVowels, 2>(), 3.0f, 2 },
        { 'u', fieldOf<&D::formantVowel, 1, &FormantVowelParams::voice>(), 0.0f, 1 },
        { 'p', fieldOf<&D::formantVowel, 2, &FormantVowelParams::morphOn>(), 0.0f, 2 },
        { 's', entryOf<&D::formantVowel, 2, &FormantVowelParams::morphVowels, 0>(), 0.0f, 0 },
        { 's', entryOf<&D::formantVowel, 2, &FormantVowelParams::morphVowels, 1>(), 1.0f, 1 },
        { 's', entryOf<&D::formantVowel, 2, &FormantVowelParams::morphVowels, 2>(), 3.0f, 2 },
        { 'u', fieldOf<&D::formantVowel, 2, &FormantVowelParams::voice>(), 0.0f, 2 },
        { 'p', fieldOf<&D::formantVowel, 3, &FormantVowelParams::morphOn>(), 0.0f, 3 },
        { 't', entryOf<&D::formantVowel, 3, &FormantVowelParams::morphVowels, 0>(), 0.0f, 0 },
        { 't', entryOf<&D::formantVowel, 3, &FormantVowelParams::morphVowels, 1>(), 1.0f, 1 },
        { 't', entryOf<&D::formantVowel, 3, &FormantVowelParams::morphVowels, 2>(), 3.0f, 2 },
        { 'u', fieldOf<&D::formantVowel, 3, &FormantVowelParams::voice>(), 0.0f, 3 },
        // rotation and output
        { 'k', field<&D::formantRotFreeRate>(), 0.3f },
        { 'l', field<&D::formantRotSyncRate>(), 8.0f },
        { 'm', field<&D::formantRotWidth>(), 0.5f },
        { 'n', field<&D::formantReso>(), 0.7f, anyDigit, Rule::plain, 0.8f },
        { 'o', field<&D::formantSmooth>(), 0.3f },
        { 'y', field<&D::formantGain>(), 0.5f },
        { 'v', field<&D::formantRotOn>(), 0.0f, 0 },
        { 'v', field<&D::formantRotDir>(), 0.0f, 1 },
        { 'v', field<&D::formantRotAux>(), 0.0f, 2 },
        { 'w', field<&D::formantRotSync>(), 0.0f },
        { 'x', field<&D::formantRotClockType>(), 0.0f },
    };

    inline constexpr Control resonator[] {
        { 'a', fieldOf<&D::resonatorUnit, 0, &ResonatorUnitParams::on>(), 1.0f, 0 },
        { 'a', fieldOf<&D::resonatorUnit, 1, &ResonatorUnitParams::on>(), 1.0f, 1 },
        { 'a', fieldOf<&D::resonatorUnit, 2, &ResonatorUnitParams::on>(), 1.0f, 2 },
        { 'a', fieldOf<&D::resonatorUnit, 3, &ResonatorUnitParams::on>(), 1.0f, 3 },
        { 'a', fieldOf<&D::resonatorUnit, 4, &ResonatorUnitParams::on>(), 1.0f, 4 },
        // Per unit: note, fine, pan, gain. Unit 1's note is absolute, the others' relative.
        { 'b', fieldOf<&D::resonatorUnit, 0, &ResonatorUnitParams::note>(), 36.0f },
        { 'c', fieldOf<&D::resonatorUnit, 0, &ResonatorUnitParams::fine>(), 0.5f },
        { 'd', fieldOf<&D::resonatorUnit, 0, &ResonatorUnitParams::pan>(), 0.5f },
        { 'e', fieldOf<&D::resonatorUnit, 0, &ResonatorUnitParams::gain>(), 0.5f },
        { 'f', fieldOf<&D::resonatorUnit, 1, &ResonatorUnitParams::note>(), 24.0f },
        { 'g', fieldOf<&D::resonatorUnit, 1, &ResonatorUnitParams::fine>(), 0.5f },
        { 'h', fieldOf<&D::resonatorUnit, 1, &ResonatorUnitParams::pan>(), 0.25f },
        { 'i', fieldOf<&D::resonatorUnit, 1, &ResonatorUnitParams::gain>(), 0.5f },
        { 'j', fieldOf<&D::resonatorUnit, 2, &ResonatorUnitParams::note>(), 24.0f },
        { 'k', fieldOf<&D::resonatorUnit, 2, &ResonatorUnitParams::fine>(), 0.5f },
        { 'l', fieldOf<&D::resonatorUnit, 2, &ResonatorUnitParams::pan>(), 0.75f },
        { 'm', fieldOf<&D::resonatorUnit, 2, &ResonatorUnitParams::gain>(), 0.5f },
        { 'n', fieldOf<&D::resonatorUnit, 3, &ResonatorUnitParams::note>(), 24.0f },
        { 'o', fieldOf<&D::resonatorUnit, 3, &ResonatorUnitParams::fine>(), 0.5f },
        { 'p', fieldOf<&D::resonatorUnit, 3, &ResonatorUnitParams::pan>(), 0.0f },
        { 'q', fieldOf<&D::resonatorUnit, 3, &ResonatorUnitParams::gain>(), 0.5f },
        { 'r', fieldOf<&D::resonatorUnit, 4, &ResonatorUnitParams::note>(), 24.0f },
        { 's', fieldOf<&D::resonatorUnit, 4, &ResonatorUnitParams::fine>(), 0.5f },
        { 't', fieldOf<&D::resonatorUnit, 4, &ResonatorUnitParams::pan>(), 1.0f },
        { 'u', fieldOf<&D::resonatorUnit, 4, &ResonatorUnitParams::gain>(), 0.5f },
        // post filter and shared settings
        { 'v', field<&D::resonatorFilterOn>(), 0.0f, 0 },
        { 'v', field<&D::resonatorFilterType>(), 0.0f, 1 },
        { 'w', field<&D::resonatorFilterFreq>(), 1.0f },
        { 'x', field<&D::resonatorDecay>(), 0.5f },
        { 'y', field<&D::resonatorDamp>(), 0.8f },
        { 'z', field<&D::resonatorGain>(), 0.5f },
    };

    // One group of IDs: the head "A{n}_" and its rows. Group 0 holds the common
    // controls, group n the engine of filter type n - 1.
    struct Group
    {
        const Control* begin() const noexcept { return first; }
        const Control* end() const noexcept { return first + size; }

        const Control* first;
        size_t size;
        const char* unitPresetChild; // the engine's child in a unit preset; nullptr: on the preset itself
    };

    template <size_t N>
    constexpr Group groupOf (const Control (&rows)[N], const char* unitPresetChild) noexcept
    {
        return { rows, N, unitPresetChild };
    }

    constexpr int numGroups = 1 + filterTypeCount;

    // By group number: a missing group does not compile.
    inline constexpr std::array<Group, numGroups> groups {
        groupOf (common, nullptr), groupOf (svf, "svf"),          groupOf (threeBand, "bp3"), groupOf (dual, "dual"),
        groupOf (crossover, "xover"), groupOf (formant, "formant"), groupOf (resonator, "reso"),
    };

    constexpr bool everyGroupHasRows() noexcept
    {
        for (const auto& group : groups)
            if (group.size == 0) // a group left out of the list above
                return false;
        return true;
    }
    static_assert (everyGroupHasRows());

    constexpr int groupOfType (FilterType type) noexcept { return 1 + static_cast<int> (type); }

    // The row that the group, letter and field digit of an ID name, or nullptr.
    constexpr const Control* find (int group, char letter, int digit) noexcept
    {
        if (group < 0 || group >= numGroups)
            return nullptr;
        for (const auto& row : groups[(size_t) group])
            if (row.letter == letter && (row.digit == anyDigit || row.digit == digit))
                return &row;
        return nullptr;
    }

    // The property ID of a row's value: head, letter and its digit (0 for a row that takes any).
    inline juce::String valueId (int group, const Control& row)
    {
        return "A" + juce::String (group) + "_" + juce::String::charToString ((juce::juce_wchar) row.letter)
               + juce::String (row.digit == anyDigit ? 0 : row.digit);
    }
} // namespace FilterControls
