#pragma once

#include "data/ModId.h"
#include "data/ModUnitRecords.h"
#include "data/QoDataModelBase.h"
#include "data/QoFixedList.h"
#include "data/QoPublished.h"
#include "data/ShaperData.h"

#include <array>

// The modulation rack in rack order, one ModId per unit (its first identifier).
using ModRackOrder = QoFixedList<ModId, ModIds::numSources>;

/** The data handler of the modulation units ("modmain" tree, whose children are the
    unit trees): the unit records, the rack-wide switches, the rack order, the polarity
    table and the flags through which the audio thread and the processor's timers learn
    of changes. Property IDs read M_{kind letter}{unit digit}_{control letter}{digit}. */
class ModDataHandler : public QoDataModelBase
{
public:
    explicit ModDataHandler (juce::UndoManager&);
    ~ModDataHandler() override;

    // Binds the handler to the modulation tree; existing properties are not replayed.
    void setValueTreeToCashedVt (juce::ValueTree tree);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // One value into a unit record, by kind. IDs name the unit by the digit at
    // position 3 and the control by the letter at position 5; anything outside the
    // records is ignored. handleMacroParams is also the route of host parameters
    // beginning with "M", so the handlers allocate nothing.
    void handleLfoParams (const juce::String& id, float value);
    void handleRndParams (const juce::String& id, float value);
    void handleEnvfParams (const juce::String& id, float value);
    void handleXyParams (const juce::String& id, float value);
    void handleStepSeqParams (const juce::String& id, float value);
    void handleShaperParams (const juce::String& id, float value);
    void handleTwodLfoParams (const juce::String& id, float value);
    void handleMacroParams (const juce::String& id, float value);
    void handleGateSeqParams (const juce::String& id, float value);
    void handleMathParams (const juce::String& id, float value);
    void handleGlobalParams (const juce::String& id, float value);

    // Parses rackString into rackOrder and, when the order changed or a load replays it,
    // raises chainChanged and unitListChanged.
    void updateRackOrder();

    // Replays every property of a loaded modulation tree and of its children, depth
    // first, so the records follow a state whose values equal the live ones.
    void loadStatesFromVt (juce::ValueTree tree);

    // Reloads the four shaper point lists from a loaded modulation tree.
    void loadShapePointStatesFromVt (juce::ValueTree tree);

    // Restores one unit's record to its construction values.
    void resetModData (ModId id);

    // Audio thread, modulation chain: when chainChanged is raised, clears it and copies
    // the rack order into `order`; returns false (and keeps the flag) while a writer
    // holds the order, so the rebuild happens at the next block.
    bool takeChangedRackOrder (ModRackOrder& order) noexcept;

    // Rewrites the switchable entries of unitBiStates from the units' bipolar switches.
    void refreshUnitBiStates() noexcept;

    QoRelaxedAtomic<bool> modRackPower { true };
    QoRelaxedAtomic<int32_t> blockLength { 0 };
    std::atomic<bool> biStatesChanged { true };

    // The bipolar switch of a switchable kind's channel; false for other channels.
    [[nodiscard]] bool switchedBipolar (ModId id) const noexcept;

    // The polarity of a channel as its kind and switch give it; false outside 0-55.
    [[nodiscard]] bool isBipolar (ModId id) const noexcept;

    // The power switch of unit index of a kind; nullptr for the macro units, which switch
    // each macro on its own.
    [[nodiscard]] const QoRelaxedAtomic<bool>* powerSwitchOf (ModKind kind, int index) const noexcept;

    // One record per unit (per macro for the macro units); the last entry of every array is spare.
    template <ModKind kind>
    static constexpr size_t numRecords = static_cast<size_t> (kind == ModKind::macro ? modUnitKind (kind).numChannels()
                                                                                     : modUnitKind (kind).numUnits)
                                         + 1;

    std::array<LfoData, numRecords<ModKind::lfo>> lfoData;
    std::array<TwodLfoData, numRecords<ModKind::twodLfo>> twodLfoData;
    std::array<RndData, numRecords<ModKind::rnd>> rndData;
    std::array<EnvfData, numRecords<ModKind::envf>> envfData;
    std::array<XyData, numRecords<ModKind::xy>> xyData;
    std::array<StepSeqData, numRecords<ModKind::stepSeq>> stepSeqData;
    std::array<ShaperData, numRecords<ModKind::shaper>> shaperData;
    std::array<MacroData, numRecords<ModKind::macro>> macroData;
    std::array<GateSeqData, numRecords<ModKind::gateSeq>> gateSeqData;
    std::array<MathData, numRecords<ModKind::math>> mathData;

    // Holds the bound modulation tree, from which the rack-order text is read.
    juce::CachedValue<float> modTreeRef;

    std::atomic<bool> polarityChanged { true };
    const std::array<juce::String, 4> shaperHeads { "M_F0_", "M_F1_", "M_F2_", "M_F3_" };

    // Per channel, true when bipolar.
    std::array<QoRelaxedAtomic<bool>, ModIds::numSources> unitBiStates;

    std::atomic<bool> chainChanged { false };
    std::atomic<bool> unitListChanged { false };

    // The last rack-order text read from "M_Z0_b0" (writer threads only).
    juce::String rackString;
    // The rack order; read() on the message thread, tryRead() on the audio thread.
    QoPublished<ModRackOrder> rackOrder;

    QoRelaxedAtomic<float> bpm { 120.0f };

private:
    // Set while loadStatesFromVt replays a loaded tree (writer threads only).
    bool replayingLoad = false;

    // Raises the flags that a stored row names.
    void raise (uint32_t flags) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModDataHandler)
};
