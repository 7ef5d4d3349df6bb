#include "engine/CtrlSeq_Engine.h"

CtrlSeq_Engine::CtrlSeq_Engine (GateCtrlSeqData& seqDataToUse, ModDataHandler&)
    : seqData (seqDataToUse)
{
}

void CtrlSeq_Engine::prepare (const juce::dsp::ProcessSpec& spec)
{
    clock.prepare (spec);
    reset();
}

void CtrlSeq_Engine::reset()
{
    clock.reset();
    clock.forgetStep();
    position = -1;
    laneOn.fill (false);
}

void CtrlSeq_Engine::updatePhasorRate() noexcept
{
    auto& phasor = clock.phasor;
    phasor.setSyncedState (seqData.syncOn ? 1.0f : 0.0f);
    phasor.setBpm (seqData.bpm);

    if (phasor.synced)
    {
        const auto bpm = (double) phasor.getBpm();
        const auto cycleRate = QoSeqStepClock::syncedCycleRate (seqData.syncDivision, seqData.rateMode, bpm);
        if (seqData.isPlaying)
            clock.placeAtHostPosition (seqData.ppqPos, cycleRate * 60.0 / bpm);
        phasor.setFrequency ((float) cycleRate);
    }
    else
    {
        const auto stepRate = sharedTable->processSample (SharedTable::stepFreeRate, seqData.freeRate);
        phasor.setFrequency (std::abs (stepRate) / QoSeqStepClock::stepsPerCycle);
    }
}

void CtrlSeq_Engine::processBlock (bool enabled, int numSamples) noexcept
{
    auto& events = seqData.laneEvents;
    events.fill (idleEvent);

    // Switched off, the sequencer keeps its place, its lanes and its clock.
    if (! (enabled && seqData.ctrlSeqOn))
    {
        position = -1;
        return;
    }

    seqData.takeChangedPattern();
    updatePhasorRate();

    const int firstNewSample = clock.advance (numSamples, seqData.swing);
    if (firstNewSample >= 0)
    {
        switchLanesAtNewStep (firstNewSample);
        return;
    }

    for (int lane = 0; lane < numLanes; ++lane)
        if (laneOn[(size_t) lane])
            events[(size_t) lane] = { -1, true };
}

void CtrlSeq_Engine::switchLanesAtNewStep (int firstNewSample) noexcept
{
    const int length = juce::jlimit (1, maxPatternLength, seqData.lastStep + 1);
    position = clock.positionInSequence (length);
    seqData.curStep = position;

    const auto pattern = (size_t) juce::jlimit (0, GateCtrlSeqData::numPatterns - 1, (int) seqData.patternIndex);
    for (size_t lane = 0; lane < (size_t) numLanes; ++lane)
        laneProbability[lane] = seqData.laneProbs[pattern][lane];

    for (size_t lane = 0; lane < (size_t) numLanes; ++lane)
    {
        const auto& ranges = seqData.activeRanges[lane];
        const auto* range = std::find_if (ranges.begin(), ranges.end(),
                                          [this] (const juce::Range<int>& r) { return r.contains (position); });
        auto& event = seqData.laneEvents[lane];

        if (range == ranges.end())
        {
            // leaving a range switches off from the block's start, without a record
            laneOn[lane] = false;
        }
        else if (range->getStart() == position)
        {
            // one draw at the range's first step decides the whole range
            const auto probability = laneProbability[lane];
            const bool on = probability >= 1.0f || random.nextFloat() < probability;
            laneOn[lane] = on;
            event = on ? CtrlSeqGateEvent { firstNewSample, true } : idleEvent;
        }
        else
        {
            event = { -1, laneOn[lane] };
        }
    }
}
