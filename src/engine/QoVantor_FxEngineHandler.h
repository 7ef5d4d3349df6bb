#pragma once

#include <juce_dsp/juce_dsp.h>

#include "data/FxDataHandler.h"
#include "dsp/QoBlockDryWetMixer.h"
#include "engine/QoFxEngineBase.h"
#include "engine/UnitChain.h"

class FilterEngineData;
struct AudioFifo;

/** The effect rack: keeps its units in the rack order parsed by FxDataHandler, runs
    them once per block after the modulation chain, and mixes the rack's output with
    its input by the rack's power switch, the dry side delayed like the units.

    Every unit kind the rack can hold is built by the constructor and prepared by
    prepare; a rebuild on the audio thread only re-lists pointers, so it neither
    allocates nor frees. In this edition only FxId 0, the main filter, has a unit.

    The units' summed latency is kept current every block in an atomic that the
    processor's message thread reads to announce changes to the host. */
class QoVantor_FxEngineHandler : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numFxIds = FxIds::numUnits;

    QoVantor_FxEngineHandler (FilterEngineData& filterData, ModDataHandler& modData, FxDataHandler& fxData,
                              GateCtrlSeqData& seqData, AudioFifo& audioFifo);
    ~QoVantor_FxEngineHandler() override;

    /** Keeps the view of the processor's modulation-signal block; call before prepare. */
    void setModSigBlks (juce::dsp::AudioBlock<float>& block);

    /** Prepares every unit and builds the chain from the current order, so the latency
        is known before the first block. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Resets the units and the mixer and zeroes the whole modulation-signal block. */
    void reset() override;

    /** Sum of the listed units' latencies in samples; any thread. */
    [[nodiscard]] int getLatency() const noexcept { return latency.load (std::memory_order_relaxed); }
    /** Number of units in the chain and the FxId at a position, for inspection. */
    [[nodiscard]] int getNumUnits() const noexcept { return units.size(); }
    [[nodiscard]] FxId getUnitId (int position) const noexcept;

private:
    /** Lists the units of the order that exist, each once, in order; never allocates. */
    void updateFxChain (const FxRackOrder& order);
    void updateLatency() noexcept;

    FxDataHandler& fxData;
    ModDataHandler& modData;
    juce::dsp::ProcessSpec spec { 44100.0, 0, 2 };

    std::array<std::unique_ptr<QoFxEngineBase>, numFxIds> unitPool;
    UnitChain<QoFxEngineBase, numFxIds> units;

    std::atomic<int> latency { 0 };
    QoBlockDryWetMixer rackMixer;
    juce::dsp::AudioBlock<float> modSigBlock;
    juce::AudioBuffer<float> copyStorage;
    juce::dsp::AudioBlock<float> copyBlock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVantor_FxEngineHandler)
};
