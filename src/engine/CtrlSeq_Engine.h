#pragma once

#include <JuceHeader.h>

#include "data/GateCtrlSeqData.h"

class ModDataHandler;

/** The control sequencer: 16 lanes that switch the main filter and the modulation
    units on and off in time. Once per block, before the chains run, it writes one
    record per lane into GateCtrlSeqData::laneEvents.

    This edition declares no parameter that turns its master switch on, so every block
    writes the idle record {-1, off} into all 16 lanes and the stored patterns switch
    nothing; the stepping path is yet to come. */
class CtrlSeq_Engine : public juce::dsp::ProcessorBase
{
public:
    CtrlSeq_Engine (GateCtrlSeqData& seqData, ModDataHandler& modData);

    void prepare (const juce::dsp::ProcessSpec&) override {}
    /** Does nothing: the main engine drives the sequencer through processBlock. */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override {}

    /** Writes this block's 16 lane records; numSamples may be 0. */
    void processBlock (bool enabled, int numSamples) noexcept;

private:
    static constexpr CtrlSeqGateEvent idleEvent { -1, false };

    GateCtrlSeqData& seqData;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeq_Engine)
};
