#pragma once

#include "data/FxId.h"
#include "data/QoDataModelBase.h"
#include "data/QoFixedList.h"
#include "data/QoPublished.h"
#include "data/fx/DelayRecords.h"
#include "data/fx/DistortionRecords.h"
#include "data/fx/DynamicsRecords.h"
#include "data/fx/FilterEqRecords.h"
#include "data/fx/ModulationFxRecords.h"
#include "data/fx/PitchFxRecords.h"
#include "data/fx/ReverbRecords.h"
#include "data/fx/TimeFxRecords.h"
#include "data/fx/UtilityRecords.h"

#include <atomic>

// The effect rack in order, each unit at most once.
using FxRackOrder = QoFixedList<FxId, FxIds::numUnits>;

/** Data handler of the effect-rack tree ("fxmain"): rack power, rack order, the
    main-filter unit's sequencer lane and one record per effect kind. Properties arrive
    on the tree's thread; the rack chain reads power, order and chainChanged on the
    audio thread. */
class FxDataHandler : public QoDataModelBase
{
public:
    explicit FxDataHandler (juce::UndoManager&);
    ~FxDataHandler() override;

    // Binds the handler to the live effect tree and takes the tree's rack order.
    // Existing effect properties are not replayed.
    void setValueTreeToCashedVt (juce::ValueTree vt);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // Passes every property of a loaded tree, and of its children, through the dispatch.
    void loadStatesFromVt (juce::ValueTree tree);

    // Asks the rack chain to rebuild. The published order always follows the tree's
    // latest rack-order text, so nothing is parsed here. Audio-thread safe.
    void updateRackOrder() noexcept;

    // Called by the rack chain after it creates a unit; units take nothing yet.
    void recallFxUnitData (FxId) noexcept {}

    // Audio thread, rack chain: when chainChanged is raised, clears it and copies the
    // rack order into `order`; returns false (and keeps the flag) while a writer holds
    // the order, so the rebuild happens at the next block.
    bool takeChangedRackOrder (FxRackOrder& order) noexcept;

    // Any thread but the audio thread.
    [[nodiscard]] FxRackOrder getRackOrder() const { return rackOrder.read(); }

    QoRelaxedAtomic<bool> rackOn { true };
    QoRelaxedAtomic<bool> ctrlSeqOnCopy { false };
    QoRelaxedAtomic<int32_t> mainFilterTrack { 0 }; // 0 none, 1 to 16
    QoRelaxedAtomic<float> bpm { 120.0f };
    QoRelaxedAtomic<float> bpmInv { 1.0f / 120.0f }; // 1 / max (bpm, 10)

    // Raised after a new order is published, and by updateRackOrder.
    std::atomic<bool> chainChanged { true };

    // Delays.
    DelayDataBase smpDlData;
    GrnDlData grnDlData;
    ResoDlData resoDlData;
    ModDlData modDlData;
    MTapDlData mTapDlData;
    FilterDlData filterDlData;
    DelayDataBase revDlData;       // no head reaches it yet
    RevGrnDlData revGrnDlData;     // no head reaches it yet

    // Modulation effects.
    ChorusData chorusData;
    TriChorusData triChorusData;
    VibratoData vibratoData;
    FlangerData flangerData;
    BbpFlangerData bbpFlangerData;
    PhaserData phaserData;
    DuCombData duCombData;
    TrePanData trePanData;
    RingModData ringModData;       // no head reaches it yet

    // Filters and equalisers.
    BiquadData biquadData;
    LadderData ladderData;
    ThreeBandEqData threeBandEqData;
    FormantData formantData;
    TiltEqData tiltEqData;

    // Distortion, pitch and dynamics.
    LofiData lofiData;
    ClipData clipData;
    OdDistData odDistData;
    WavefolderData wavefolderData;
    PulseModData pulseModData;
    PShifterData pShifterData;
    FreqShifterData freqShifterData;
    CompData compData;
    GateData gateData;
    EnvShaperData envShaperData;
    LimiterData limiterData;

    // Reverbs, utilities and time effects.
    ReverbData reverbData;
    ModVerbData modVerbData;
    PitchVerbData pitchVerbData;   // no head reaches it yet
    TremVerbData tremVerbData;
    UtilityData utilityData;
    HaasData haasData;
    BassMonoData bassMonoData;
    ScopeData scopeData;
    TapeStopData tapeStopData;
    ReverseData reverseData;
    RptData rptData;

private:
    void handleGlobalParams (const juce::Identifier& property, float value);
    void applyEffectProperty (juce::juce_wchar category, int kind, const juce::String& id, float value);
    void publishRackOrder (const juce::String& text);

    juce::ValueTree fxTree;
    QoPublished<FxRackOrder> rackOrder;
};
