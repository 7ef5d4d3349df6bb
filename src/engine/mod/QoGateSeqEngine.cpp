/*
 * Produces the gate sequencer's signal a block at a time. The step clock advances, and the block
 * either holds the current cell's level or, when a step begins inside it, takes the new cell from
 * the direction helper and splits between the held level and the new one. curCell and heldLevel
 * carry this between blocks, and an active lane gate runs last.
 */
#include "engine/mod/QoGateSeqEngine.h"

#include "dsp/QoFastMath.h"

#include <algorithm>

void QoGateSeqEngine::prepareBuffers()
{
    clock.prepare (spec);
}

void QoGateSeqEngine::restart()
{
    prepareSliders();
    clock.restart (spec);
    curCell = -1;
    heldLevel = 0.0f;
}

void QoGateSeqEngine::reset()
{
    curCell = -1;
    clock.reset();
    resetSliders();
}

float QoGateSeqEngine::levelOf (const GateSeqData& record, int cell) const noexcept
{
    // A cell of -1, which restart, reset and whileOff all set, reads as silence.
    if (cell < 0 || cell >= GateSeqData::numCells)
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (float) record.cellLevels[(size_t) cell]);
}

void QoGateSeqEngine::whileOff (int) noexcept
{
    curCell = -1;
    heldLevel = 0.0f;
}

void QoGateSeqEngine::beginCell (const GateSeqData& record, float* data, int firstNewSample, int n) noexcept
{
    const int length = juce::jlimit (1, GateSeqData::numCells, (int) record.stepCount);
    curCell = dirHelper->cellAt (clock.positionInSequence (length), record.direction, record.reverse);

    // The new level starts one sample early; the samples before hold the last level.
    // It is held before the lane gate, so the gate applies to it once.
    const int start = juce::jmax (juce::jmin (firstNewSample, n - 1) - 1, 0);
    // With firstNewSample 5 in a 64-sample block, start is 4, so samples 0-3 hold the old level
    // and 4-63 take the new one; 0 or 1 gives start 0.
    std::fill_n (data, start, heldLevel);
    std::fill_n (data + start, n - start, levelOf (record, curCell));
}

void QoGateSeqEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                                   juce::dsp::AudioBlock<float>& channel, int n) noexcept
{
    const auto& record = modData.gateSeqData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    updateSequencerRate (clock.phasor, record);
    if (clock.phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    const int firstNewSample = clock.advance (n, record.shuffle.value);
    float* data = channel.getChannelPointer (0);

    if (firstNewSample < 0)
        QoFastMath::fill (data, n, levelOf (record, curCell));
    else
        beginCell (record, data, firstNewSample, n);
    // Read by the next block that begins a step. The block needs at least one sample.
    heldLevel = data[n - 1];

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoGateSeqEngine::updateDispSig()
{
    modData.gateSeqData[(size_t) index].dispStep = curCell;
}

void QoGateSeqEngine::syncToHost (double ppq)
{
    const auto& record = modData.gateSeqData[(size_t) index];
    if (clock.phasor.synced)
        placePhase (clock.phasor, ppq,
                    syncedCyclesPerBeat (record.syncRate.value, record.divType, clock.phasor.getBpm(), QoSeqStepClock::stepsPerCycle));
}
