#pragma once

#include <juce_dsp/juce_dsp.h>

#include "data/GateCtrlSeqData.h"
#include "dsp/SharedTable.h"
#include "engine/mod/QoSeqStepClock.h"

#include <array>

class ModDataHandler;

/** The control sequencer: 16 lanes that switch the main filter and the modulation
    units on and off in time. A pattern of up to 32 steps plays at a free or synced,
    swung step rate; a lane is on during the steps inside one of its ranges, and at a
    range's first step its probability decides, once, whether it switches on for the
    whole range. Once per block it writes one record per lane into
    GateCtrlSeqData::laneEvents, before the chains run: the sample where the lane
    switches on, or -1 when nothing switches.

    This edition declares no parameter that turns its master switch on, so in the
    plug-in every block writes the idle record {-1, off} into all 16 lanes. */
class CtrlSeq_Engine : public juce::dsp::ProcessorBase
{
public:
    static constexpr int maxPatternLength = 32;

    CtrlSeq_Engine (GateCtrlSeqData& seqData, ModDataHandler& modData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** Does nothing: the main engine drives the sequencer through processBlock. */
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}
    /** Back to the pattern's start with every lane off; on transport start and loop jumps. */
    void reset() override;

    /** Writes this block's 16 lane records; numSamples may be 0. Allocation free. */
    void processBlock (bool enabled, int numSamples) noexcept;

    /** The pattern step that plays, -1 while the sequencer is off or after reset. */
    [[nodiscard]] int getPosition() const noexcept { return position; }

private:
    static constexpr CtrlSeqGateEvent idleEvent { -1, false };
    static constexpr int numLanes = GateCtrlSeqData::numLanes;

    /** Tempo, sync state and rate of the step clock; synced and playing, its phase
        stands where the song position puts it. */
    void updatePhasorRate() noexcept;
    /** The lanes' records for a block in which step `position` began at firstNewSample. */
    void switchLanesAtNewStep (int firstNewSample) noexcept;

    GateCtrlSeqData& seqData;
    juce::SharedResourcePointer<SharedTable> sharedTable;
    QoSeqStepClock clock;
    int position = -1;
    std::array<bool, numLanes> laneOn {};
    std::array<float, numLanes> laneProbability {};
    juce::Random random;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CtrlSeq_Engine)
};
