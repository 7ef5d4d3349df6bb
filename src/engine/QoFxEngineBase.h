#pragma once

#include <JuceHeader.h>

#include "data/FxId.h"
#include "dsp/Scurve.h"

class FxDataHandler;
class ModDataHandler;
class GateCtrlSeqData;

/** Base of the units that the rack chain keeps in rack order and runs once per block.
    It fixes the calling interface between the chain and a unit and carries what the
    units share: the ProcessSpec, the depth curves, the modulation-signal view, a scratch copy
    block lent by the chain, and two linear 8 ms gain ramps (copy and processed path). */
class QoFxEngineBase : public juce::dsp::ProcessorBase
{
public:
    QoFxEngineBase (FxId fxId, FxDataHandler& fxData, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    /** Both gain ramps jump to their targets. */
    void reset() override;

    virtual void updateDispSig() {}
    virtual void syncToHost (float /*ppq*/, bool /*playing*/) {}
    virtual void setModSigBlk (juce::dsp::AudioBlock<float>& block) { modSigBlock = block; }
    /** The chain's scratch block into which a unit may copy its input during its own process. */
    void setCopyBlk (juce::dsp::AudioBlock<float>& block) { copyBlock = block; }
    /** Delay in samples that the unit adds to the signal. Safe to call from any thread. */
    [[nodiscard]] virtual int getNumLatency() const { return 0; }

    [[nodiscard]] FxId getFxId() const noexcept { return fxId; }
    [[nodiscard]] bool isPrepared() const noexcept { return prepared; }

protected:
    /** Sets the 8 ms length of both gain ramps from the stored spec; call after storing it. */
    void prepareSliders();

    juce::SharedResourcePointer<Scurve> scurve;
    const FxId fxId;
    bool prepared = false;
    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };

    FxDataHandler& fxData;
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;

    juce::dsp::AudioBlock<float> copyBlock;
    juce::dsp::AudioBlock<float> modSigBlock;

    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> copyGain { 0.0f };
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> processedGain { 0.0f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoFxEngineBase)
};
