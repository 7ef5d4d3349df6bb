/*
 * Random stepped or gliding source. Each time the phasor wraps, a new random value is drawn; it is
 * either held or glided to over one phasor cycle, and shifted down by 0.5 when bipolar.
 * processUnit advances the phasor a whole block at once and compares the end phase with the last
 * block's to find the wrap and its sample. The old value runs up to that sample and the new one
 * from it; smoothing, output level and the lane gate follow. drawHoldoff blocks draws for
 * minSamplesBetweenDraws samples after each draw and also counts down while the unit is off.
 */
#include "engine/mod/QoRndEngine.h"

#include "dsp/QoFastMath.h"

#include <algorithm>

void QoRndEngine::restart()
{
    prepareSliders();
    phasor.prepare (spec);
    smoother.prepare (spec);
    smoother.reset();
    glide.setCurrentAndTarget (0.0f);
    lastPhase = heldValue = 0.0f;
    drawHoldoff = 0;
    dispPhase = dispValue = 0.0f;
}

void QoRndEngine::reset()
{
    dispPhase = dispValue = 0.0f;
    smoother.reset();
    phasor.reset();
    glide.skipToTarget();
    resetSliders();
}

void QoRndEngine::handleParamMod (const RndData& record) noexcept
{
    // Only slot 1 modulates Smooth and Output, and both are kept inside (0, 1).
    const float smooth = limitedControl (record.smooth.value + firstSlotModulationOf (record.smooth));
    const float output = limitedControl (record.output.value + firstSlotModulationOf (record.output));
    smoother.setSmthTimeSec (smoothingTimeOf (smooth));
    level.setTarget (output);
}

void QoRndEngine::writeCurrentValue (float* data, int numSamples, bool linear, float shift) noexcept
{
    if (! linear)
    {
        QoFastMath::fill (data, numSamples, heldValue + shift);
        return;
    }
    glide.fill (data, numSamples);
    // a direct loop: a block here is a few dozen samples, where a library call's set-up costs as much
    if (shift != 0.0f)
        for (int i = 0; i < numSamples; ++i)
            data[i] += shift;
}

void QoRndEngine::drawNewValue() noexcept
{
    heldValue = random.nextFloat();
    // Finishing the old glide first makes the new one start from the previous target rather than
    // mid-ramp.
    glide.skipToTarget();

    // one phasor cycle in samples
    const float increment = phasor.getTargetIncrement();
    // One cycle at an increment of 0.001 is a 1000-sample glide; a stopped phasor gives length 0.
    glide.setRampLength (increment > 0.0f ? juce::roundToInt (1.0f / increment) : 0);
    glide.setTarget (heldValue);
    drawHoldoff = minSamplesBetweenDraws;
}

void QoRndEngine::countDownHoldoff (int numSamples) noexcept
{
    drawHoldoff = juce::jmax (0, drawHoldoff - numSamples);
}

void QoRndEngine::whileOff (int numSamples) noexcept
{
    countDownHoldoff (numSamples);
}

void QoRndEngine::processUnit (const juce::dsp::ProcessContextReplacing<float>&,
                               juce::dsp::AudioBlock<float>& channel, int n) noexcept
{
    countDownHoldoff (n);

    const auto& record = modData.rndData[(size_t) index];
    const int lane = record.ctrlSeqTrack;
    const bool linear = record.linear;
    updatePhasorRate (phasor, record, modData.bpm, SharedTable::lfoFreeRate);
    // While synced, unmodulated and playing, the phase is re-placed from the song position every
    // block.
    if (phasor.synced && ! record.freeRate.modOn && seqData.isPlaying)
        syncToHost (seqData.ppqPos);

    // only where the cycle ends matters: the block holds or glides the drawn value
    phasor.advance (n);
    const float endPhase = phasor.phase;
    float* data = channel.getChannelPointer (0);
    const bool bipolar = record.bipolar;
    const float shift = bipolar ? -0.5f : 0.0f;

    // The phase did not drop, or a draw is held off: the current value continues over the block.
    if (endPhase >= lastPhase || drawHoldoff > 0)
    {
        writeCurrentValue (data, n, linear, shift);
    }
    else
    {
        // The phasor wrapped `samplesSinceWrap` samples before the end of the block:
        // the new value takes over at that sample.
        const float increment = phasor.getTargetIncrement();
        // Example: increment 0.01 and end phase 0.05 give 5 samples since the wrap; with n = 64
        // the switch sample is 58, so samples 58..63 carry the new value. The clamp always leaves
        // it at least one sample.
        const int samplesSinceWrap = increment > 0.0f ? (int) (endPhase / increment) : 0;
        const int switchSample = juce::jlimit (0, n - 1, n - 1 - samplesSinceWrap);

        writeCurrentValue (data, switchSample, linear, shift);
        drawNewValue();
        writeCurrentValue (data + switchSample, n - switchSample, linear, shift);
    }
    lastPhase = endPhase;

    handleParamMod (record);
    if (smoother.isActive())
        smoother.process (channel, n);
    level.apply (data, n);

    // a tiny random change keeps the display moving every block
    dispValue = data[n - 1] + random.nextFloat() * 0.0000001f + (bipolar ? 0.5f : 0.0f);
    dispPhase = endPhase;

    if (laneActive (lane))
        processCtrlSq (channel, true, lane, n);
}

void QoRndEngine::updateDispSig()
{
    auto& record = modData.rndData[(size_t) index];
    record.dispValue1 = dispPhase;
    record.dispValue2 = dispValue;
}

void QoRndEngine::syncToHost (double ppq)
{
    const auto& record = modData.rndData[(size_t) index];
    // Uses one division per cycle at the phasor's own tempo.
    if (phasor.synced)
        placePhase (phasor, ppq, syncedCyclesPerBeat (record.syncRate.value, record.divType, phasor.getBpm()));
}
