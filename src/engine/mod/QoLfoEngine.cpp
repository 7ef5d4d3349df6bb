/*
 * Generates one LFO channel per block. The phasor, retimed from the rate and tempo, writes a phase
 * ramp shifted by the modulated phase, and the waveform generator shapes it. One final pass then
 * applies the bipolar shift, the output level and the clip to range, joined with the smoother when
 * it runs. restart sets pendingSync, so the next block places the phase from the host even when
 * free-running.
 */
#include "engine/mod/QoLfoEngine.h"

#include "dsp/QoFastMath.h"

namespace
{
// Added to the host position when a free-running LFO is first placed.
constexpr double freeRunLeadBeats = 0.05;

// (y + shift) * gain limited to lo..hi: the same arithmetic as an add, a multiply and a clip
// one after the other, as one map that can join the smoother's pass.
struct ShiftScaleClip
{
    // Holds each value both as a scalar and in four lanes, so the vector path and the tail path
    // use the same numbers.
    ShiftScaleClip (float shiftBy, float scale, float low, float high) noexcept
        : shift (shiftBy), gain (scale), lo (low), hi (high),
          shifts (_mm_set1_ps (shiftBy)), gains (_mm_set1_ps (scale)), los (_mm_set1_ps (low)), his (_mm_set1_ps (high))
    {
    }
    // Bipolar with gain 0.8: y = 0.9 gives (0.9 - 0.5) * 0.8 = 0.32, which is inside -0.5..0.5.
    __m128 operator() (__m128 y) const noexcept { return QoFastMath::clamp (_mm_mul_ps (_mm_add_ps (y, shifts), gains), los, his); }
    float operator() (float y) const noexcept { return juce::jlimit (lo, hi, (y + shift) * gain); }

    float shift, gain, lo, hi;
    __m128 shifts, gains, los, his;
};

// As above with a gain per sample.
void shiftScaleClip (float* data, const float* gains, int numSamples, float shift, float lo, float hi) noexcept
{
    const auto shifts = _mm_set1_ps (shift), los = _mm_set1_ps (lo), his = _mm_set1_ps (hi);
    int i = 0;
    // gains are read with aligned loads, so the buffer must be 16-byte aligned.
    for (; i + 4 <= numSamples; i += 4)
        _mm_storeu_ps (data + i, QoFastMath::clamp (_mm_mul_ps (_mm_add_ps (_mm_loadu_ps (data + i), shifts), _mm_load_ps (gains + i)), los, his));
    for (; i < numSamples; ++i)
        data[i] = juce::jlimit (lo, hi, (data[i] + shift) * gains[i]);
}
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
    // Only the first modulation slot is added. The limit keeps the phase shift under one full
    // cycle.
    controls.phaseShift = juce::jlimit (0.0f, 0.9999999f, record.phase.value + firstSlotModulationOf (record.phase));
    controls.offset = limitedControl (record.offset.value + firstSlotModulationOf (record.offset));
    controls.smooth = juce::jlimit (0.0f, 0.9999999f, record.smooth.value + firstSlotModulationOf (record.smooth));
    controls.output = limitedControl (record.level.value + firstSlotModulationOf (record.level));

    smoother.setSmthTimeSec (smoothingTimeOf (controls.smooth));
    level.setTarget (controls.output);
    return controls;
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

    // shape, invert, square and offset in one pass, unless the saturation sits between
    float* data = channel.getChannelPointer (0);
    // An offset of 0..1 becomes an add of -1..1; 0.5 gives 0, which the generator skips.
    const auto offsetAdd = controls.offset * 2.0f - 1.0f;
    const bool saturate = record.saturate;
    // With saturation on, the add is held back so the table sees the unshifted shape.
    waveGen.processLfoWaveform (data, n, record.waveform, { record.invert, record.squared, saturate ? 0.0f : offsetAdd });
    if (saturate)
    {
        // The table covers -1..1, and every waveform with its finish, but without the add, spans
        // 0..1.
        for (int i = 0; i < n; ++i)
            data[i] = saturationTable.processSample (data[i]);
        if (offsetAdd != 0.0f)
            juce::FloatVectorOperations::add (data, offsetAdd, n);
    }

    // bipolar shift, output level and the range's clip in one pass, the smoother's when it runs
    const bool bipolar = record.bipolar;
    const float shift = bipolar ? -0.5f : 0.0f;
    const float lowest = bipolar ? -0.5f : 0.0f, highest = bipolar ? 0.5f : 1.0f;
    // While the level ramps, the smoother runs on its own and the gain comes per sample, 128 at a
    // time from the ramp.
    if (level.isRamping())
    {
        if (smoother.isActive())
            smoother.process (channel, n);
        constexpr int chunk = 128;
        alignas (16) float gains[chunk];
        for (int start = 0; start < n; start += chunk)
        {
            const auto m = std::min (chunk, n - start);
            level.fill (gains, m);
            shiftScaleClip (data + start, gains, m, shift, lowest, highest);
        }
    }
    else
    {
        // A steady level becomes one constant map, folded into the smoother's pass or run alone.
        const ShiftScaleClip outputStage (shift, level.getTarget(), lowest, highest);
        if (smoother.isActive())
            smoother.process (data, n, outputStage);
        else
            QoFastMath::mapInPlace (data, n, outputStage);
    }

    dispValue = data[0];
    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoLfoEngine::updateDispSig()
{
    auto& record = modData.lfoData[(size_t) index];
    record.dispPhase = (float) phasor.phase;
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
