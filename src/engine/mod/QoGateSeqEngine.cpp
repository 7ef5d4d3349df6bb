#include "engine/mod/QoGateSeqEngine.h"

namespace
{
// Every sequence length from 1 to 16 divides it, so counting cycles modulo it keeps the
// position right and the count from overflowing.
constexpr int cycleCountPeriod = 720720;
} // namespace

QoGateSeqEngine::QoGateSeqEngine (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, unitIndex, modDataToUse, seqDataToUse)
{
}

void QoGateSeqEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    phaseBuffer.setSize (1, (int) spec.maximumBlockSize);
    restart();
}

void QoGateSeqEngine::restart()
{
    prepareSliders();
    phasor.prepare (spec);
    curStep = -1;
    reset();
}

void QoGateSeqEngine::reset()
{
    curCell = -1;
    cycleCount = 0;
    lastPhase = 0.0f;
    phaseBuffer.clear();
    phasor.reset();
    resetSliders();
}

void QoGateSeqEngine::updatePhasorRate (const GateSeqData& record) noexcept
{
    phasor.setSyncedState (record.sync ? 1.0f : 0.0f);
    phasor.setBpm (seqData.bpm);
    const float modulation = modulationOf (record.freeRate);

    float cycleRate = 0.0f;
    if (phasor.synced)
    {
        // one step per division, so one cycle per 16 divisions
        const int division = juce::jlimit (0, numDivisions - 1, (int) record.syncRate.value);
        cycleRate = divisionFactor (division) * phasor.getBpm() / syncTypeFactor (record.divType) / (float) stepsPerCycle;
        cycleRate += juce::jmax ((float) seqData.bpm, 10.0f) * 0.008333334f * modulation;
        cycleRate = juce::jlimit (0.001f, 20.0f, cycleRate);
    }
    else
    {
        const float control = juce::jlimit (0.0000001f, 0.9999999f, record.freeRate.value + 0.8f * modulation);
        const float stepRate = juce::jlimit (0.01f, 64.0f, sharedTable->processSample (SharedTable::stepFreeRate, control));
        cycleRate = stepRate / (float) stepsPerCycle;
    }
    phasor.setFrequency (cycleRate);
}

float QoGateSeqEngine::levelOf (const GateSeqData& record, int cell) const noexcept
{
    return cell >= 0 ? (float) record.cellLevels[(size_t) cell] : 0.0f;
}

void QoGateSeqEngine::writeSteps (const GateSeqData& record, float* out, const float* phase, int m) noexcept
{
    const float endPhase = phase[m - 1];
    if (endPhase < lastPhase)
        cycleCount = (cycleCount + 1) % cycleCountPeriod;
    lastPhase = endPhase;

    const auto stepOf = [] (float p) { return juce::jlimit (0, stepsPerCycle - 1, (int) (stepsPerCycle * juce::jmax (p, 0.0f))); };
    const int endStep = stepOf (endPhase);
    if (endStep == curStep)
    {
        juce::FloatVectorOperations::fill (out, levelOf (record, curCell), m);
        return;
    }

    int firstNewSample = 0;
    while (firstNewSample < m && stepOf (phase[firstNewSample]) == curStep)
        ++firstNewSample;

    curStep = endStep;
    const int length = juce::jlimit (1, stepsPerCycle, (int) record.stepCount);
    const int position = (endStep + stepsPerCycle * (cycleCount % length)) % length;
    curCell = dirHelper->cellAt (position, record.direction, record.reverse);

    // the new level starts one sample before the step; earlier samples keep the held value
    const int start = juce::jmax (juce::jmin (firstNewSample, m - 1) - 1, 0);
    juce::FloatVectorOperations::fill (out + start, levelOf (record, curCell), m - start);
}

void QoGateSeqEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int m = juce::jmin (numSamplesOf (context), phaseBuffer.getNumSamples());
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
    updatePhasorRate (record);
    if (phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    juce::dsp::AudioBlock<float> phaseBlock (phaseBuffer);
    phasor.process (phaseBlock, m);
    swinger.setSwingDepth (sharedTable->processSample (SharedTable::swing, record.shuffle.value), swingRange);
    swinger.updateSwingTable();
    swinger.processBlock (phaseBlock, m);

    writeSteps (record, channel.getChannelPointer (0), phaseBuffer.getReadPointer (0), m);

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
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm(), stepsPerCycle));
}
