#include "engine/mod/QoStepSeqEngine.h"

#include <algorithm>

void QoStepSeqEngine::prepareBuffers()
{
    clock.prepare (spec);
}

void QoStepSeqEngine::restart()
{
    prepareSliders();
    clock.restart (spec);
    generator.prepare (spec);
    smoother.prepare (spec);
    runEnded = false;
    heldShapeValue = 0.0f;
    reset();
}

void QoStepSeqEngine::reset()
{
    // the next step prepares a shape even when it is linked to its predecessor
    runStart = -1;
    clock.reset();
    smoother.reset();
    resetSliders();
}

bool QoStepSeqEngine::linked (const StepSeqData& record, int link) noexcept
{
    return link >= 0 && link < numSteps - 1 && record.stepConnect[(size_t) link];
}

void QoStepSeqEngine::handleParamMod (const StepSeqData& record) noexcept
{
    const auto smooth = limitedControl (record.smooth.value + firstSlotModulationOf (record.smooth));
    smoother.setSmthTimeSec (smoothingTimeOf (smooth));
    level.setTarget (limitedControl (controlOf (record.output)));
}

void QoStepSeqEngine::prepareNewStepShape (const StepSeqData& record, int step, int playedStep) noexcept
{
    int runLinks = 0;
    while (linked (record, runStart + runLinks))
        ++runLinks;

    const auto stepsIntoRun = playedStep - step;
    const auto startPhase = playedStep >= 0 && runLinks >= 1 && stepsIntoRun >= 1
                                ? (float) stepsIntoRun / (float) (runLinks + 1)
                                : 0.0f;
    const auto stepsPerSecond = QoSeqStepClock::stepsPerCycle * clock.phasor.getTargetIncrement() * clock.phasor.getSampleRate();

    generator.prepareNewStep (record.bipolar, stepsPerSecond, record.stepShapes[(size_t) step],
                              record.stepValues[(size_t) step], record.gate.value, startPhase, runLinks);
}

int QoStepSeqEngine::beginStep (const StepSeqData& record, int firstNewSample, int numSamples) noexcept
{
    const int first = juce::jlimit (0, numSteps - 1, (int) record.rangeStart);
    const int last = juce::jlimit (first, numSteps - 1, (int) record.rangeEnd);
    const int played = first + clock.positionInSequence (last - first + 1);
    const int renderFrom = juce::jmin (numSamples - 1, juce::jmax (juce::jmin (firstNewSample, numSamples - 1) - 1, 0));
    const bool lastOfRun = played == numSteps - 1 || ! linked (record, played) || played == last;

    if (played == 0 || ! linked (record, played - 1))
    {
        runStart = played;
        prepareNewStepShape (record, played, -1);
        runEnded = played == last;
        return renderFrom;
    }

    if (! runEnded && runStart != -1)
    {
        runEnded = lastOfRun;
        return 0; // the run's shape goes on
    }

    // Joined in the middle of a run (after a reset or a wrap of the range): start its
    // shape at the fraction of the run already passed.
    int start = played - 1;
    while (start > 0 && linked (record, start - 1))
        --start;
    runStart = start;
    prepareNewStepShape (record, start, played);
    runEnded = lastOfRun;
    return renderFrom;
}

int QoStepSeqEngine::maxBlockSamples() const noexcept
{
    return clock.getCapacity();
}

void QoStepSeqEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                   juce::dsp::AudioBlock<float>& channel, int n) noexcept
{
    auto& record = modData.stepSeqData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    updateSequencerRate (clock.phasor, record);
    handleParamMod (record);
    if (clock.phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    const int firstNewSample = clock.advance (n, record.shuffle.value);
    const int renderFrom = firstNewSample < 0 ? 0 : beginStep (record, firstNewSample, n);
    if (firstNewSample >= 0)
        record.dispStep = runStart;

    // Samples before a new run's first rendered sample hold the last shape value. It is
    // held before smoothing and level, so those apply to it once, like to every sample.
    // A steady level with no smoothing between scales the shape as it is written.
    const bool levelInShape = ! smoother.isActive() && ! level.isRamping();
    const float gain = levelInShape ? level.getTarget() : 1.0f;
    float* data = channel.getChannelPointer (0);
    std::fill_n (data, renderFrom, heldShapeValue * gain);
    heldShapeValue = generator.process (data + renderFrom, n - renderFrom, gain);

    if (! levelInShape)
    {
        if (smoother.isActive())
            smoother.process (channel, n);
        level.apply (data, n);
    }

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoStepSeqEngine::syncToHost (double ppq)
{
    const auto& record = modData.stepSeqData[(size_t) index];
    if (clock.phasor.synced)
        placePhase (clock.phasor, ppq,
                    syncedCyclesPerBeat (record.syncRate.value, record.divType, clock.phasor.getBpm(), QoSeqStepClock::stepsPerCycle));
}
