#pragma once

#include "data/FilterType.h"
#include "data/FilterUnitParams.h"
#include "data/QoDataModelBase.h"

#include <array>
#include <vector>

namespace FilterControls
{
struct Control;
}

/** The data handler of the main filter ("filtermain" tree and the host parameters
    whose IDs begin with "A"): every setting of the main-filter unit and its six
    engines, the master gains, the host tempo, and the display hand-offs between the
    engines and the editor. Property IDs read A{group}_{letter}{digit}; which ID fills
    which member, and the members' defaults, are the rows of FilterControls.h. */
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
    QoRelaxedAtomic<bool> filterOn;
    QoRelaxedAtomic<int32_t> filterType; // a FilterType
    MyParam<float> filterPan;
    MyParam<float> filterLevel;
    MyParam<float> filterMix;
    QoRelaxedAtomic<float> masterIn;
    QoRelaxedAtomic<float> masterOut;

    // SVF engine ("A1_")
    MyParam<float> svfCutoff;
    MyParam<float> svfReso;
    MyParam<float> svfMorph;
    MyParam<float> svfDrive;
    MyParam<float> svfOffset;
    MyParam<float> svfSmooth;
    QoRelaxedAtomic<int32_t> svfDrivePos;
    QoRelaxedAtomic<int32_t> svfOffsetRange;
    std::vector<float> svfDispCoefs;            // message thread only: engine timer writes, display copies
    std::atomic<bool> svfDispChanged { true };

    // 3BP engine ("A2_")
    QoRelaxedAtomic<float> bp3Freq2;
    QoRelaxedAtomic<float> bp3Freq3;
    MyParam<float> bp3Freq1;
    MyParam<float> bp3Reso;
    MyParam<float> bp3Drive;
    MyParam<float> bp3Smooth;
    MyParam<float> bp3Spread;
    QoRelaxedAtomic<int32_t> bp3LfoShape;
    QoRelaxedAtomic<bool> bp3LfoSync;
    QoRelaxedAtomic<int32_t> bp3LfoClockType; // 1 triplet, 2 dotted, other straight
    MyParam<float> bp3LfoSyncRate;
    MyParam<float> bp3LfoFreeRate;
    MyParam<float> bp3LfoAmount;
    QoRelaxedAtomic<bool> bp3LfoBipolar;
    MyParam<float> bp3EnvAttack;
    MyParam<float> bp3EnvRelease;
    MyParam<float> bp3EnvInGain;
    MyParam<float> bp3EnvAmount;
    QoRelaxedAtomic<int32_t> bp3Mode;
    QoRelaxedAtomic<int32_t> bp3DrivePos;
    QoRelaxedAtomic<float> bp3RangeLow;
    QoRelaxedAtomic<float> bp3RangeHigh;
    std::atomic<bool> bp3RangeChanged { true };
    std::atomic<bool> bp3DispChanged { true };
    std::atomic<bool> bp3TableChanged { true };
    std::array<QoRelaxedAtomic<float>, 4> bp3DispValues { 0.0f, 0.66f, 0.33f, 0.5f };

    // Dual engine ("A3_")
    std::array<DualFilterParams, 2> dualFilter;
    MyParam<float> dualShared1;
    MyParam<float> dualShared2;
    MyParam<float> dualShared3;
    QoRelaxedAtomic<int32_t> dualRouting; // 0 series, 1 parallel
    std::vector<float> dualDispCoefs;           // message thread only
    std::atomic<bool> dualDispChanged { true };

    // Xover engine ("A4_")
    std::array<XoverBandParams, 3> xoverBand;
    QoRelaxedAtomic<float> xoverSplit1;
    QoRelaxedAtomic<float> xoverSplit2;

    // Formant engine ("A5_")
    std::array<FormantVowelParams, 4> formantVowel;
    MyParam<float> formantX;
    MyParam<float> formantY;
    MyParam<float> formantReso;
    MyParam<float> formantSmooth;
    MyParam<float> formantGain;
    QoRelaxedAtomic<bool> formantRotOn;
    QoRelaxedAtomic<int32_t> formantRotDir;
    QoRelaxedAtomic<float> formantRotAux;
    QoRelaxedAtomic<bool> formantRotSync;
    QoRelaxedAtomic<int32_t> formantRotClockType;
    MyParam<float> formantRotSyncRate;
    MyParam<float> formantRotFreeRate;
    MyParam<float> formantRotWidth;
    std::atomic<bool> formantXyChanged { true };
    std::array<QoRelaxedAtomic<float>, 2> formantXy { 0.5f, 0.5f };

    // Resonator engine ("A6_")
    std::array<ResonatorUnitParams, 5> resonatorUnit;
    QoRelaxedAtomic<bool> resonatorFilterOn;
    QoRelaxedAtomic<int32_t> resonatorFilterType;
    MyParam<float> resonatorFilterFreq;
    MyParam<float> resonatorGain;
    MyParam<float> resonatorDecay;
    MyParam<float> resonatorDamp;

    // Holds the handle on the bound tree; its cached float is never read.
    juce::CachedValue<float> cachedVt;

private:
    static constexpr int numGroups = 1 + filterTypeCount;
    static constexpr int numLetters = 26;
    static constexpr int numDigits = 10;

    void storeBandFlag (int band, int digit, float value);
    void applyBandExclusion (int band, int digit);

    // The row of each group, letter and field digit; nullptr where no row is.
    std::array<const FilterControls::Control*, numGroups * numLetters * numDigits> controls {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterEngineData)
};
