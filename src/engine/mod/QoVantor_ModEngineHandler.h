#pragma once

#include <juce_dsp/juce_dsp.h>

#include "data/ModId.h"
#include "engine/UnitChain.h"

class GateCtrlSeqData;
class ModDataHandler;
class QoModEngineBase;

/** Runs the modulation units of the rack once per block, in rack order, into the
    56-channel modulation-signal block (channel = ModId). Before the units run, every
    channel is held at its last value wherever it can be read before a unit writes it; with
    modulation off every channel reads 0. Only the running units write the block (clearing
    it is fine), so a channel no unit writes is held once rather than on every block.

    Every unit's engine is built at construction and prepared in prepare, so a change of
    the rack on the audio thread only selects which engines run and in what order: it
    allocates and frees nothing. An engine that enters the rack restarts from its
    freshly prepared state; engines keep their state across a reorder. */
class QoVantor_ModEngineHandler : public juce::dsp::ProcessorBase
{
public:
    QoVantor_ModEngineHandler (ModDataHandler& modData, GateCtrlSeqData& seqData);
    ~QoVantor_ModEngineHandler() override;

    /** Keeps a view of the processor's modulation-signal block and hands it to every
        engine; call before prepare. */
    void setModSigBlks (juce::dsp::AudioBlock<float>& block);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

    /** Brings the running units in line with the rack order; audio thread, no allocation. */
    void updateModChain() noexcept;
    /** Rewrites the polarity table of the data handler from the units' bipolar switches. */
    void updateUnitBiStates() noexcept;

    /** The running units in order, for tests and displays. */
    [[nodiscard]] int getNumUnits() const noexcept { return units.size(); }
    [[nodiscard]] const QoModEngineBase* getUnit (int position) const noexcept;
    /** The engine of a unit identifier (running or not), nullptr for an identifier without one. */
    [[nodiscard]] const QoModEngineBase* getEngine (ModId id) const noexcept;

    static constexpr int maxUnits = 42;

private:
    /** Holds every channel's first numSamples samples at its last sample of the previous
        block, as far as anything reads them before a unit writes them. */
    void prepareModSigBlks (int previousLength, int numSamples) noexcept;
    /** Works out each channel's hold from the running units and their order. */
    void planChannelHolds() noexcept;

    ModDataHandler& modData;
    GateCtrlSeqData& seqData;
    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    juce::dsp::AudioBlock<float> modSigBlock;

    std::array<std::unique_ptr<QoModEngineBase>, ModIds::numSources> engines; // by unit ModId
    UnitChain<QoModEngineBase, maxUnits> units;
    // Leading samples of each channel no running unit writes known to hold one value since
    // it was last held or cleared, so it is held once, not on every block.
    std::array<int, ModIds::numSources> heldSamples {};

    // What the hold step owes a channel. A running unit rewrites its channels, so before
    // that only the one sample the units read from other sources must hold, unless a math
    // unit ahead of the writer reads the channel whole.
    enum class ChannelHold : uint8_t
    {
        whole,        // no running unit writes it
        readSample,   // a running unit writes it; the units before read one sample
        wholeWritten  // a running unit writes it after a math unit, which reads it whole
    };
    std::array<ChannelHold, ModIds::numSources> channelHolds {};

    // The plan as one list per kind of hold, so a block visits each channel with its own
    // rule and no others.
    using ChannelList = std::array<uint8_t, ModIds::numSources>;
    ChannelList readSampleChannels {}, wholeWrittenChannels {}, unwrittenChannels {};
    int numReadSampleChannels = 0, numWholeWrittenChannels = 0, numUnwrittenChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVantor_ModEngineHandler)
};
