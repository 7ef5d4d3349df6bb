#include "engine/mod/QoLfoEngine.h"

namespace
{
// Added to the host position when a free-running LFO is first placed.
constexpr double freeRunLeadBeats = 0.05;
} // namespace

void QoLfoEngine::restart()
{
    prepareSliders();
    phasor.prepare (spec);
    smoother.prepare (spec);
    smoother.reset();
    pendingSync = true;
    dispValue = 0.0f;
}

void QoLfoEngine::reset()
{
    smoother.reset();
    phasor.reset();
    resetSliders();
}

QoLfoEngine::ModulatedControls QoLfoEngine::handleParamMod (const LfoData& record) noexcept
{
    ModulatedControls controls;
    controls.phaseShift = juce::jlimit (0.0f, 0.9999999f, record.phase.value + firstSlotModulationOf (record.phase));
    controls.offset = limitedControl (record.offset.value + firstSlotModulationOf (record.offset));
    controls.smooth = juce::jlimit (0.0f, 0.9999999f, record.smooth.value + firstSlotModulationOf (record.smooth));
    controls.output = limitedControl (record.level.value + firstSlotModulationOf (record.level));

    smoother.setSmthTimeSec (smoothingTimeOf (controls.smooth));
    level.setTarget (controls.output);
    return controls;
}

bool QoLfoEngine::isPowered() const noexcept
{
    return modData.lfoData[(size_t) index].power;
}

void QoLfoEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                               juce::dsp::AudioBlock<float>& channel, int n) noexcept
{
    const auto& record = modData.lfoData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    updatePhasorRate (phasor, record, seqData.bpm, SharedTable::lfoFreeRate);
    const auto controls = handleParamMod (record);

    if ((phasor.synced && ! record.freeRate.modOn && seqData.isPlaying) || pendingSync)
        syncToHost (seqData.ppqPos);

    phasor.setPhaseOffset (controls.phaseShift);
    phasor.process (channel, n);
    waveGen.processLfoWaveform (channel, record.waveform, record.invert);

    float* data = channel.getChannelPointer (0);
    if (record.squared)
        juce::FloatVectorOperations::multiply (data, data, n);
    if (record.saturate)
        for (int i = 0; i < n; ++i)
            data[i] = saturationTable.processSample (data[i]);
    if (controls.offset * 2.0f != 1.0f)
        juce::FloatVectorOperations::add (data, controls.offset * 2.0f - 1.0f, n);
    if (smoother.isActive())
        smoother.process (channel, n);

    const bool bipolar = record.bipolar;
    if (bipolar)
        juce::FloatVectorOperations::add (data, -0.5f, n);
    level.apply (data, n);
    juce::FloatVectorOperations::clip (data, data, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f, n);

    dispValue = data[0];
    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoLfoEngine::updateDispSig()
{
    auto& record = modData.lfoData[(size_t) index];
    record.dispPhase = phasor.phase;
    record.dispValue = dispValue;
}

void QoLfoEngine::syncToHost (double ppq)
{
    const auto& record = modData.lfoData[(size_t) index];
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
    else if (pendingSync && ppq >= 0.0)
        placePhase (phasor, ppq + freeRunLeadBeats, cyclesPerBeatOf (phasor));

    pendingSync = false;
}
