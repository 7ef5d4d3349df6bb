#include "engine/mod/QoGateSeqEngine.h"

QoGateSeqEngine::QoGateSeqEngine (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoSeqEngineBase (id, unitIndex, modDataToUse, seqDataToUse)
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
    clock.restart (spec);
    curCell = -1;
}

void QoGateSeqEngine::reset()
{
    curCell = -1;
    clock.reset();
    resetSliders();
}

float QoGateSeqEngine::levelOf (const GateSeqData& record, int cell) const noexcept
{
    if (cell < 0 || cell >= GateSeqData::numCells)
        return 0.0f;
    return juce::jlimit (0.0f, 1.0f, (float) record.cellLevels[(size_t) cell]);
}

void QoGateSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int n = numSamplesOf (context);
    auto channel = channelBlock (modId, n);
    if (n <= 0 || channel.getNumChannels() == 0)
        return;

    const auto& record = modData.gateSeqData[(size_t) index];
    if (! record.power)
    {
        channel.clear();
        curCell = -1;
        return;
    }

    const int lane = record.ctrlSeqTrack;
    updatePhasorRate (record);
    followHost (record);

    const int firstNewSample = clock.advance (n, record.shuffle.value);
    float* data = channel.getChannelPointer (0);

    if (firstNewSample < 0)
    {
        juce::FloatVectorOperations::fill (data, levelOf (record, curCell), n);
    }
    else
    {
        const int length = juce::jlimit (1, GateSeqData::numCells, (int) record.stepCount);
        curCell = dirHelper->cellForPosition (clock.positionInSequence (length), record.direction, record.reverse);

        // The new level starts one sample early; the samples before keep the held value.
        const int start = juce::jmax (juce::jmin (firstNewSample, n - 1) - 1, 0);
        juce::FloatVectorOperations::fill (data + start, levelOf (record, curCell), n - start);
    }

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoGateSeqEngine::updateDispSig()
{
    modData.gateSeqData[(size_t) index].dispStep = curCell;
}

void QoGateSeqEngine::syncToHost (double ppq, bool updateRate)
{
    const auto& record = modData.gateSeqData[(size_t) index];
    if (updateRate)
        updatePhasorRate (record);
    placeCycle (record, ppq, updateRate);
}
