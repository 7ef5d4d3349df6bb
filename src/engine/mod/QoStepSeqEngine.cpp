#include "engine/mod/QoStepSeqEngine.h"

namespace
{
constexpr int numSteps = QoStepClock::stepsPerCycle;

bool linked (const StepSeqData& record, int link) noexcept
{
    return link >= 0 && link < numSteps - 1 && record.stepConnect[(size_t) link];
}
} // namespace

QoStepSeqEngine::QoStepSeqEngine (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, unitIndex, modDataToUse, seqDataToUse)
{
}

void QoStepSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    clock.prepare (spec);
    restart();
}

void QoStepSeqEngine::restart()
{
    prepareSliders();
    clock.restart();
    generator.prepare (spec);
    smoother.prepare (spec);
    runEnded = false;
    reset();
}

void QoStepSeqEngine::reset()
{
    runStart = -1;
    clock.reset();
    smoother.reset();
    resetSliders();
}

void QoStepSeqEngine::handleParamMod (const StepSeqData& record) noexcept
{
    const float smooth = juce::jlimit (0.0000001f, 0.9999999f, record.smooth.value + firstSlotModulationOf (record.smooth));
    smoother.setSmthTimeSec (smoothingTimeOf (smooth));
    level.setTarget (juce::jlimit (0.0000001f, 0.9999999f, record.output.value + modulationOf (record.output)));
}

void QoStepSeqEngine::prepareNewStepShape (const StepSeqData& record, int step, int playedStep) noexcept
{
    int runLinks = 0;
    while (linked (record, runStart + runLinks))
        ++runLinks;

    const int passed = playedStep - step;
    const float startPhase = playedStep >= 0 && runLinks >= 1 && passed >= 1 ? (float) passed / (float) (runLinks + 1) : 0.0f;
    const float stepsPerSecond = (float) numSteps * clock.phasor.getTargetIncrement() * clock.phasor.getSampleRate();
    generator.prepareNewStep (record.bipolar, stepsPerSecond, record.stepShapes[(size_t) step], record.stepValues[(size_t) step],
                              juce::jlimit (0.0f, 1.0f, (float) record.gate.value), startPhase, runLinks);
}

int QoStepSeqEngine::startStep (const StepSeqData& record, int cycleStep, int firstNewSample, int n) noexcept
{
    const int first = juce::jlimit (0, numSteps - 1, (int) record.rangeStart);
    const int last = juce::jlimit (first, numSteps - 1, (int) record.rangeEnd);
    const int length = last - first + 1;
    const int played = first + (cycleStep + clock.cyclePositionOffset (length)) % length;
    const auto endsRun = [&] { return played == numSteps - 1 || ! linked (record, played) || played == last; };

    if (! linked (record, played - 1))
    {
        runStart = played;
        prepareNewStepShape (record, played, -1);
        runEnded = played == last;
    }
    else if (! runEnded && runStart != -1)
    {
        runEnded = endsRun();
        return -1; // the playing run goes on
    }
    else
    {
        // joined in the middle of a run: start its shape where the run stands now
        int start = played - 1;
        while (start > 0 && linked (record, start - 1))
            --start;
        runStart = start;
        prepareNewStepShape (record, start, played);
        runEnded = endsRun();
    }
    return juce::jmin (n - 1, juce::jmax (juce::jmin (firstNewSample, n - 1) - 1, 0));
}

void QoStepSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int n = juce::jmin (numSamplesOf (context), clock.getCapacity());
    auto channel = channelBlock (modId, n);
    if (n <= 0 || channel.getNumChannels() == 0)
        return;

    auto& record = modData.stepSeqData[(size_t) index];
    if (! record.power)
    {
        channel.clear();
        return;
    }

    const int lane = record.ctrlSeqTrack;
    updateSequencerRate (clock.phasor, record);
    handleParamMod (record);
    if (clock.phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    const auto block = clock.advance (n, sharedTable->processSample (SharedTable::swing, record.shuffle.value));
    const int renderFrom = block.stepChanged ? startStep (record, block.step, block.firstNewSample, n) : -1;
    const int start = juce::jmax (renderFrom, 0);

    // samples before a new run keep the value held from the previous block
    float* phaseChannel[] { clock.getPhases() + start };
    juce::dsp::AudioBlock<float> phases (phaseChannel, 1, (size_t) (n - start));
    float* out = channel.getChannelPointer (0);
    generator.process (phases, out + start);
    if (renderFrom >= 0)
        record.dispStep = runStart;

    if (smoother.isActive())
        smoother.process (channel, n);
    level.apply (out, n);

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoStepSeqEngine::syncToHost (double ppq)
{
    const auto& record = modData.stepSeqData[(size_t) index];
    if (clock.phasor.synced)
        placePhase (clock.phasor, ppq,
                    syncedCyclesPerBeat (record.syncRate.value, record.divType, clock.phasor.getBpm(), QoStepClock::stepsPerCycle));
}
