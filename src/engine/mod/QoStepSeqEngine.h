#pragma once

#include "dsp/QoSmoother.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoStepClock.h"
#include "engine/mod/StepShapeGenerator.h"

/** Step-sequencer source (ModId 24-27): loops over a range of its 16 steps at a free or
    tempo-synced step rate with swing. Each step has a value, a shape and a link to the
    next; linked steps form a run drawn as one shape with the value and shape of its first
    step. Then smoothing and the output level. */
class QoStepSeqEngine : public QoModEngineBase
{
public:
    QoStepSeqEngine (ModId modId, int index, ModDataHandler& modData, GateCtrlSeqData& seqData);

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void restart() override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    void syncToHost (double ppq) override;

private:
    /** Starts the shape of the run that begins at step; playedStep is the step actually
        playing when the run is joined in its middle, -1 otherwise. */
    void prepareNewStepShape (const StepSeqData& record, int step, int playedStep) noexcept;
    /** Handles a step change; returns the first sample to render, or -1 to continue the run. */
    int startStep (const StepSeqData& record, int cycleStep, int firstNewSample, int numSamples) noexcept;
    void handleParamMod (const StepSeqData& record) noexcept;

    QoStepClock clock;
    StepShapeGenerator generator;
    QoSmoother smoother;
    int runStart = -1;
    bool runEnded = false;
};
