#pragma once

#include <juce_dsp/juce_dsp.h>

#include "data/FxId.h"
#include "dsp/QoDelayRing.h"
#include "dsp/QoDryWetMixer.h"
#include "dsp/Scurve.h"
#include "dsp/SharedTable.h"

#include <array>

class FxDataHandler;
class ModDataHandler;
class GateCtrlSeqData;

/** Base of the units that the rack chain keeps in rack order and runs once per block.
    It fixes the calling interface between the chain and a unit and carries what the
    units share: the ProcessSpec, the shared curve tables, the modulation-signal view,
    scratch blocks lent by the chain, two linear 8 ms gain ramps (copy and processed
    path), a third ramp for a unit's own use, a dry/wet mixer whose dry storage is lent by
    the chain. A unit's own delay lines are QoDelayRing's. */
class QoFxEngineBase : public juce::dsp::ProcessorBase
{
public:
    QoFxEngineBase (FxId fxId, FxDataHandler& fxData, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    /** Both gain ramps jump to their targets; auxRamp and the mixer are left alone. */
    void reset() override;
    /** Clears a unit's buffers without touching its parameters. */
    virtual void bufFxReset() {}

    virtual void updateDispSig() {}
    virtual void syncToHost (float /*ppq*/, bool /*playing*/) {}
    virtual void setModSigBlk (juce::dsp::AudioBlock<float>& block) { modSigBlock = block; }
    /** The chain's first scratch block, for a unit that keeps a dry copy of its own. */
    virtual void setDryBlk (juce::dsp::AudioBlock<float>&) {}
    /** The chain's scratch block into which a unit may copy its input during its own process. */
    void setCopyBlk (juce::dsp::AudioBlock<float>& block) { copyBlock = block; }
    /** A scratch block a unit may use freely within its own process. */
    void setWorkBlk (juce::dsp::AudioBlock<float>& block) { workBlock = block; }
    /** The chain's scratch block that holds the dry samples of dryWetMixer. */
    void setMixerDryBlk (juce::dsp::AudioBlock<float>& block) { dryWetMixer.setDryBlock (block); }
    /** Delay in samples that the unit adds to the signal. Safe to call from any thread. */
    [[nodiscard]] virtual int getNumLatency() const { return 0; }

    [[nodiscard]] FxId getFxId() const noexcept { return fxId; }
    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }

protected:
    /** Sets the ramp lengths from the stored spec (8 ms for both gain ramps, 512 samples
        for auxRamp at 8 kHz and above, which also drops to 0); call after storing it. */
    virtual void prepareSliders();

    juce::SharedResourcePointer<SharedTable> sharedTable;
    juce::SharedResourcePointer<Scurve> scurve;
    const FxId fxId;
    bool prepared = false;
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };

    FxDataHandler& fxData;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;

    juce::dsp::AudioBlock<float> workBlock;
    juce::dsp::AudioBlock<float> copyBlock;
    juce::dsp::AudioBlock<float> modSigBlock;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> copyGain { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> processedGain { 0.0f };
    /** No dry delay: a unit that adds latency delays its dry path itself. */
    QoDryWetMixer<float> dryWetMixer { 0 };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> auxRamp { 0.0f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoFxEngineBase)
};
