#pragma once

#include "dsp/QoSmoother.h"
#include "engine/mod/QoModEngineBase.h"
#include "engine/mod/QoSeqStepClock.h"
#include "engine/mod/StepShapeGenerator.h"

/** Step-sequencer source (ModId 24-27): plays the steps of a range in a loop, one
    per step of a free or synced, swung 16-step cycle. Linked steps form a run that
    is drawn as one shape with the value, shape and gate of its first step; a run
    joined in its middle starts its shape part-way. Then smoothing and the output
    level. */
class QoStepSeqEngine : public QoModEngineBase
{
public:
    using QoModEngineBase::QoModEngineBase;

    void restart() override;
    void reset() override;
    void syncToHost (double ppq) override;

private:
    void prepareBuffers() override;
    [[nodiscard]] int maxBlockSamples() const noexcept override;
    void processUnit (const juce::dsp::ProcessContextReplacing<float>& context,
                      juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept override;

    static constexpr int numSteps = StepSeqData::numSteps;

    void handleParamMod (const StepSeqData& record) noexcept;
    /** Starts the shape of the run that begins at step; playedStep is the step that
        actually plays when the run is joined in its middle, else -1. */
    void prepareNewStepShape (const StepSeqData& record, int step, int playedStep) noexcept;
    /** Handles a new step and returns the first sample the generator renders. Cold, so the
        blocks inside a step keep their code short. */
    [[nodiscard, gnu::cold]] int beginStep (const StepSeqData& record, int firstNewSample, int numSamples) noexcept;
    [[nodiscard]] static bool linked (const StepSeqData& record, int link) noexcept;

    int runStart = -1;
    float heldShapeValue = 0.0f;
    bool runEnded = false;
    QoSeqStepClock clock;
    StepShapeGenerator generator;
    QoSmoother smoother;
};
