#include "engine/mod/QoGateSeqEngine.h"

QoGateSeqEngine::QoGateSeqEngine (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, unitIndex, modDataToUse, seqDataToUse)
{
}

void QoGateSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    clock.prepare (spec);
    restart();
}

void QoGateSeqEngine::restart()
{
    prepareSliders();
    clock.restart();
    reset();
}

void QoGateSeqEngine::reset()
{
    curCell = -1;
    clock.reset();
    resetSliders();
}

float QoGateSeqEngine::levelOf (const GateSeqData& record, int cell) const noexcept
{
    return cell >= 0 ? (float) record.cellLevels[(size_t) cell] : 0.0f;
}

void QoGateSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int m = juce::jmin (numSamplesOf (context), clock.getCapacity());
    auto channel = channelBlock (modId, m);
    if (m <= 0 || channel.getNumChannels() == 0)
        return;

    const auto& record = modData.gateSeqData[(size_t) index];
    if (! record.power)
    {
        channel.clear();
        curCell = -1;
        return;
    }

    const int lane = record.ctrlSeqTrack;
    updateSequencerRate (clock.phasor, record);
    if (clock.phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    const auto block = clock.advance (m, sharedTable->processSample (SharedTable::swing, record.shuffle.value));
    float* out = channel.getChannelPointer (0);
    if (! block.stepChanged)
    {
        juce::FloatVectorOperations::fill (out, levelOf (record, curCell), m);
    }
    else
    {
        const int length = juce::jlimit (1, QoStepClock::stepsPerCycle, (int) record.stepCount);
        const int position = (block.step + clock.cyclePositionOffset (length)) % length;
        curCell = dirHelper->cellAt (position, record.direction, record.reverse);

        // the new level starts one sample before the step; earlier samples keep the held value
        const int start = juce::jmax (juce::jmin (block.firstNewSample, m - 1) - 1, 0);
        juce::FloatVectorOperations::fill (out + start, levelOf (record, curCell), m - start);
    }

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, m);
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
                    syncedCyclesPerBeat (record.syncRate.value, record.divType, clock.phasor.getBpm(), QoStepClock::stepsPerCycle));
}
