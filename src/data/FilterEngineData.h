#pragma once

#include "data/FilterUnitParams.h"
#include "data/QoDataModelBase.h"

#include <array>
#include <variant>
#include <vector>

// The data handler of the main filter ("filtermain" tree and the host parameters
// whose IDs begin with "A"): every setting of the main-filter unit and its six
// engines, the master gains, the host tempo, and the display hand-offs between the
// engines and the editor. Property IDs read A{group}_{letter}{digit}.
class FilterEngineData : public QoDataModelBase
{
public:
    explicit FilterEngineData (juce::UndoManager&);
    ~FilterEngineData() override;

    // Binds the handler to the "filtermain" tree; existing properties are not replayed.
    void setValueTreeToCashedVt (juce::ValueTree tree);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Stores one value into the field that the ID names. Called for host automation on
    // the audio thread, so it allocates nothing.
    void setParamVal (const juce::String& id, float value) override;

    // Tempo and common controls ("A0_")
    QoRelaxedAtomic<float> bpm { 120.0f };
    QoRelaxedAtomic<bool> filterOn { true };
    QoRelaxedAtomic<int32_t> filterType { 0 }; // 0 SVF, 1 3BP, 2 Dual, 3 Xover, 4 Formant, 5 Resonator
    MyParam<float> filterPan { 0.5f };
    MyParam<float> filterLevel { 1.0f };
    MyParam<float> filterMix { 0.0f };
    QoRelaxedAtomic<float> masterIn { 0.5f };
    QoRelaxedAtomic<float> masterOut { 0.5f };

    // SVF engine ("A1_")
    MyParam<float> svfCutoff { 1.0f };
    MyParam<float> svfReso { 0.0f };
    MyParam<float> svfMorph { 0.0f };
    MyParam<float> svfDrive { 0.0f };
    MyParam<float> svfOffset { 0.5f };
    MyParam<float> svfSmooth { 0.3f };
    QoRelaxedAtomic<int32_t> svfDrivePos { 0 };
    QoRelaxedAtomic<int32_t> svfOffsetRange { 0 };
    std::vector<float> svfDispCoefs;            // message thread only: engine timer writes, display copies
    std::atomic<bool> svfDispChanged { true };

    // 3BP engine ("A2_")
    QoRelaxedAtomic<float> bp3Freq2 { 0.33f };
    QoRelaxedAtomic<float> bp3Freq3 { 0.66f };
    MyParam<float> bp3Freq1 { 0.5f };
    MyParam<float> bp3Reso { 0.0f };
    MyParam<float> bp3Drive { 0.0f };
    MyParam<float> bp3Smooth { 0.3f };
    MyParam<float> bp3Spread { 0.5f };
    QoRelaxedAtomic<int32_t> bp3LfoShape { 0 };
    QoRelaxedAtomic<bool> bp3LfoSync { false };
    QoRelaxedAtomic<int32_t> bp3LfoClockType { 0 }; // 1 triplet, 2 dotted, other straight
    MyParam<float> bp3LfoSyncRate { 10.0f };
    MyParam<float> bp3LfoFreeRate { 0.3f };
    MyParam<float> bp3LfoAmount { 0.5f };
    QoRelaxedAtomic<bool> bp3LfoBipolar { false };
    MyParam<float> bp3EnvAttack { 0.0f };
    MyParam<float> bp3EnvRelease { 0.3f };
    MyParam<float> bp3EnvInGain { 0.5f };
    MyParam<float> bp3EnvAmount { 0.5f };
    QoRelaxedAtomic<int32_t> bp3Mode { 0 };
    QoRelaxedAtomic<int32_t> bp3DrivePos { 0 };
    QoRelaxedAtomic<float> bp3RangeLow { 0.116784f };
    QoRelaxedAtomic<float> bp3RangeHigh { 0.8824f };
    std::atomic<bool> bp3RangeChanged { true };
    std::atomic<bool> bp3DispChanged { true };
    std::atomic<bool> bp3TableChanged { true };
    std::array<QoRelaxedAtomic<float>, 4> bp3DispValues { 0.0f, 0.66f, 0.33f, 0.5f };

    // Dual engine ("A3_")
    std::array<DualFilterParams, 2> dualFilter;
    MyParam<float> dualShared1 { 0.5f };
    MyParam<float> dualShared2 { 0.3f };
    MyParam<float> dualShared3 { 0.5f };
    QoRelaxedAtomic<int32_t> dualRouting { 0 }; // 0 series, 1 parallel
    std::vector<float> dualDispCoefs;           // message thread only
    std::atomic<bool> dualDispChanged { true };

    // Xover engine ("A4_")
    std::array<XoverBandParams, 3> xoverBand;
    QoRelaxedAtomic<float> xoverSplit1 { 0.333333f };
    QoRelaxedAtomic<float> xoverSplit2 { 0.666666f };

    // Formant engine ("A5_")
    std::array<FormantVowelParams, 4> formantVowel;
    MyParam<float> formantX { 0.5f };
    MyParam<float> formantY { 0.5f };
    MyParam<float> formantReso { 0.7f };
    MyParam<float> formantSmooth { 0.3f };
    MyParam<float> formantGain { 0.5f };
    QoRelaxedAtomic<bool> formantRotOn { false };
    QoRelaxedAtomic<int32_t> formantRotDir { 0 };
    QoRelaxedAtomic<float> formantRotAux { 0.0f };
    QoRelaxedAtomic<bool> formantRotSync { false };
    QoRelaxedAtomic<int32_t> formantRotClockType { 0 };
    MyParam<float> formantRotSyncRate { 8.0f };
    MyParam<float> formantRotFreeRate { 0.3f };
    MyParam<float> formantRotWidth { 0.5f };
    std::atomic<bool> formantXyChanged { true };
    std::array<QoRelaxedAtomic<float>, 2> formantXy { 0.5f, 0.5f };

    // Resonator engine ("A6_")
    std::array<ResonatorUnitParams, 5> resonatorUnit;
    QoRelaxedAtomic<bool> resonatorFilterOn { false };
    QoRelaxedAtomic<int32_t> resonatorFilterType { 0 };
    MyParam<float> resonatorFilterFreq { 1.0f };
    MyParam<float> resonatorGain { 0.5f };
    MyParam<float> resonatorDecay { 0.5f };
    MyParam<float> resonatorDamp { 0.8f };

    // Holds the handle on the bound tree; its cached float is never read.
    juce::CachedValue<float> cachedVt;

private:
    // Controls whose ID digit selects the target instead of a MyParam field.
    enum class Selector
    {
        bandFlags,       // A4_r/s/t: mute, solo, third flag of band 1-3
        vowelMorphOn,    // A5_p: morphOn of vowel 0-3
        vowelVoice,      // A5_u: voice of vowel 0-3
        morphVowels,     // A5_q/r/s/t: morph vowels 0-2 of vowel 1-4
        formantRotation, // A5_v: on, direction, aux
        resonatorOn,     // A6_a: on of unit 0-4
        resonatorFilter, // A6_v: post-filter on, type
        rangeLow,        // A2_w: low end, pushes the high end up
        rangeHigh        // A2_x: high end, pushes the low end down
    };

    using Control = std::variant<std::monostate,
                                 MyParam<float>*,
                                 QoRelaxedAtomic<bool>*,
                                 QoRelaxedAtomic<int32_t>*,
                                 QoRelaxedAtomic<float>*,
                                 Selector>;

    static constexpr int numGroups = 7;
    static constexpr int numLetters = 26;

    void bindControls();
    void bind (int group, char letter, Control control) noexcept;
    void storeSelected (Selector, juce::juce_wchar letter, int digit, float value);
    void applyBandExclusion (int band, int digit);

    std::array<Control, numGroups * numLetters> controls {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterEngineData)
};
