#pragma once

#include <JuceHeader.h>

class ModDataHandler;
class GateCtrlSeqData;

/** Runs the modulation units of the rack once per block, in rack order, into the
    56-channel modulation-signal block (channel = ModId). Before the units run, every
    channel is held at its last value; with modulation off every channel reads 0. */
class QoVantor_ModEngineHandler : public juce::dsp::ProcessorBase
{
public:
    QoVantor_ModEngineHandler (ModDataHandler& modData, GateCtrlSeqData& seqData);
    ~QoVantor_ModEngineHandler() override;

    /** Keeps a view of the processor's modulation-signal block; call before prepare. */
    void setModSigBlks (juce::dsp::AudioBlock<float>& block);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void reset() override;

private:
    ModDataHandler& modData;
    GateCtrlSeqData& seqData;
    juce::dsp::ProcessSpec spec { 44100.0, 0, 0 };
    juce::dsp::AudioBlock<float> modSigBlock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoVantor_ModEngineHandler)
};
