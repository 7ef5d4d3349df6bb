#pragma once

#include <JuceHeader.h>

#include "data/GateCtrlSeqData.h"

class ModDataHandler;

/** The control sequencer: 16 lanes that switch the main filter and the modulation
    units on and off in time. Once per block it writes one record per lane into
    GateCtrlSeqData::laneEvents, before the chains run.

    This edition declares no parameter that turns its master switch on, so every block
    writes the idle record {-1, off} into all 16 lanes: the stored patterns switch
    nothing. The stepping path is still to be built. */
class CtrlSeq_Engine : public juce::dsp::ProcessorBase
{
public:
    CtrlSeq_Engine (GateCtrlSeqData& seqData, ModDataHandler& modData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** Does nothing: the main engine drives the sequencer through processBlock. */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    void reset() override;

    /** Writes this block's 16 lane records; numSamples may be 0. */
    void processBlock (bool enabled, int numSamples) noexcept;

    /** The pattern step that plays, -1 while the sequencer is off or after reset. */
    [[nodiscard]] int getPosition() const noexcept { return position; }

private:
    static constexpr CtrlSeqGateEvent idleEvent { -1, false };

    GateCtrlSeqData& seqData;
    int position = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeq_Engine)
};
