#include "engine/mod/QoTwodLfoEngine.h"

QoTwodLfoEngine::QoTwodLfoEngine (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : QoModEngineBase (id, unitIndex, modDataToUse, seqDataToUse)
{
}

void QoTwodLfoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    restart();
}

void QoTwodLfoEngine::restart()
{
    prepareSliders();
    phasor.prepare (spec);
    shapeSmoother.setRampLength (rampLengthAt (spec.sampleRate));
    pendingSync = true;
    lastX = lastY = 0.0f;
    reset();
}

void QoTwodLfoEngine::reset()
{
    resetSliders();
    // the Shape control glides in from 0 again
    shapeSmoother.setCurrentAndTarget (0.0f);
    phasor.reset();
}

float QoTwodLfoEngine::handleParamMod (const TwodLfoData& record) noexcept
{
    shapeSmoother.setTarget (juce::jlimit (0.0000001f, 0.9999999f, record.shape.value + firstSlotModulationOf (record.shape)));
    return juce::jlimit (0.0000001f, 0.9999999f, record.size.value + firstSlotModulationOf (record.size));
}

void QoTwodLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int n = numSamplesOf (context);
    auto channels = channelsBlock (firstChannel(), 2, n);
    if (n <= 0 || channels.getNumChannels() == 0)
        return;

    const auto& record = modData.twodLfoData[(size_t) index];
    if (! record.power)
    {
        channels.clear();
        return;
    }

    const int lane = record.ctrlSeqTrack;
    const int figure = record.figure;
    updatePhasorRate (phasor, record, modData.bpm, SharedTable::lfoFreeRate);
    const float size = handleParamMod (record);
    if ((phasor.synced && ! record.freeRate.modOn && seqData.isPlaying) || pendingSync)
        syncToHost (seqData.ppqPos);

    auto xChannel = channels.getSingleChannelBlock (0);
    auto yChannel = channels.getSingleChannelBlock (1);
    phasor.process (xChannel, n);
    shapeHelper.processCtrlBlk (yChannel, shapeSmoother, figure);
    float* x = xChannel.getChannelPointer (0);
    float* y = yChannel.getChannelPointer (0);
    shapeHelper.processShapeSig (figure, x, y, x, n);

    channels.multiplyBy (size);
    lastX = x[n - 1];
    lastY = y[n - 1];
    channels.multiplyBy (0.5f);

    if (laneActive (lane))
        processCtrlSq (channels, true, lane, n);
}

void QoTwodLfoEngine::updateDispSig()
{
    auto& record = modData.twodLfoData[(size_t) index];
    record.dispX = lastX;
    record.dispY = lastY;
}

void QoTwodLfoEngine::syncToHost (double ppq)
{
    const auto& record = modData.twodLfoData[(size_t) index];
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
    else if (pendingSync && ppq >= 0.0)
        placePhase (phasor, ppq, cyclesPerBeatOf (phasor));

    pendingSync = false;
}
