/*
 * Shared block plumbing of the modulation engines. prepare stores the spec, lets the engine size
 * its buffers, reads its block limit, rebuilds the view of the unit's output channels and finally
 * restarts it; the view needs that limit and restart needs the spec, so the order matters.
 * setModSigBlock rebuilds the same view when the rack hands over a new signal block. The
 * gain-ramp, rate and phase helpers below serve the engines' restart, processUnit and syncToHost.
 */
#include "engine/mod/QoModEngineBase.h"

namespace
{
// full rate modulation adds up to a 1/32 division's rate at the host tempo
constexpr float rateModSpanPerBpm = 0.13333334f;
} // namespace

// A null power switch counts as always on in process. The reader is bound to the whole signal
// block at sample lastSampleRead; its length is set later, by readBlockOfLength.
QoModEngineBase::QoModEngineBase (ModId id, int unitIndex, ModDataHandler& modDataToUse, GateCtrlSeqData& seqDataToUse)
    : powerSwitch (modDataToUse.powerSwitchOf (ModIds::kindOf (id), unitIndex)), modData (modDataToUse), index (unitIndex), modId (id), seqData (seqDataToUse), kind (modUnitKind (ModIds::kindOf (id))),
      reader (*scurve, modSigBlock, 0, lastSampleRead)
{
}

void QoModEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // prepareBuffers runs before maxBlockSamples is read, so an engine's limit can follow the
    // sizes it just set.
    prepareBuffers();
    engineMaxSamples = maxBlockSamples();
    updateOutputView();
    restart();
}

void QoModEngineBase::setModSigBlock (const juce::dsp::AudioBlock<float>& block) noexcept
{
    modSigBlock = block;
    updateOutputView();
}

void QoModEngineBase::updateOutputView() noexcept
{
    unitOutputs = channelsBlock (firstChannel(), numOutputs(), (int) modSigBlock.getNumSamples());
    // An empty view means the unit's channels lie outside the block, so process skips it;
    // otherwise the block is capped by the engine's limit, e.g. a 2048-sample block and a 1024
    // limit give 1024.
    writableSamples = unitOutputs.getNumChannels() == 0 ? 0 : juce::jmin ((int) modSigBlock.getNumSamples(), engineMaxSamples);
    // Keeps readerBlockLength equal to modData.blockLength; process re-reads only when they
    // differ.
    readBlockOfLength (modData.blockLength);
}

void QoModEngineBase::readBlockOfLength (int blockLength) noexcept
{
    readerBlockLength = blockLength;
    reader.setNumSamples (blockLength);
}

void QoModEngineBase::processWhileOff (juce::dsp::AudioBlock<float>& outputs, int numSamples) noexcept
{
    outputs.clear();
    whileOff (numSamples);
}

void QoModEngineBase::prepareSliders() noexcept
{
    // At 48 kHz the lane gain ramps over floor(0.01 * 48000) = 480 samples. Both gains start at 0,
    // so a restarted unit fades in.
    ctrlGain.setRampLength ((int) std::floor (ctrlRampTime * spec.sampleRate));
    ctrlGain.setCurrentAndTarget (0.0f);
    level.setRampLength (rampLengthAt (spec.sampleRate));
    level.setCurrentAndTarget (0.0f);
}

void QoModEngineBase::resetSliders() noexcept
{
    level.skipToTarget();
    ctrlGain.skipToTarget();
}

void QoModEngineBase::processCtrlSq (juce::dsp::AudioBlock<float>& block, bool enabled, int lane, int numSamples) noexcept
{
    // The lane is looked up as if the sequencer ran; callers gate on laneActive, which checks
    // ctrlSeqOn. 0 means no lane, otherwise followed - 1 indexes laneEvents.
    const auto followed = CtrlSeqLane::followed (lane, true);
    if (! enabled || numSamples <= 0 || followed == 0)
        return;

    const auto& event = seqData.laneEvents[(size_t) (followed - 1)];
    ctrlGain.setTarget (event.state ? 1.0f : 0.0f);
    // Clamped to 0 .. numSamples - 2, so the ramp covers at least two samples. An offset of 100 in
    // a 64-sample block starts at 62; a 1-sample block starts at 0.
    const int start = juce::jmax (0, juce::jmin ((int) event.sampleOffset, numSamples - 2));
    ctrlGain.apply (block, start, numSamples - start);
}

int QoModEngineBase::rampLengthAt (double sampleRate) noexcept
{
    // Below 8 kHz the length shrinks in proportion to the rate, e.g. 4 kHz gives about half.
    return (int) std::floor (512.0 / juce::jmax (sampleRate, 8000.0) * sampleRate);
}

int QoModEngineBase::numSamplesOf (const juce::dsp::ProcessContextReplacing<float>& context) const noexcept
{
    return (int) juce::jmin (context.getOutputBlock().getNumSamples(), modSigBlock.getNumSamples());
}

juce::dsp::AudioBlock<float> QoModEngineBase::channelsBlock (int first, int count, int numSamples) const noexcept
{
    // A range past the block yields an empty block, which updateOutputView turns into zero
    // writable samples.
    if (first < 0 || first + count > (int) modSigBlock.getNumChannels())
        return {};
    return modSigBlock.getSubsetChannelBlock ((size_t) first, (size_t) count).getSubBlock (0, (size_t) juce::jmax (0, numSamples));
}

float QoModEngineBase::modulatedValueOf (const MyParam<float>& param) const noexcept
{
    return param.value + reader.modulation (param);
}

float QoModEngineBase::syncedRate (const QoSimdPhasor& phasor, int divType, float division, const MyParam<float>& rate) const noexcept
{
    const auto offset = rate.modOn ? TempoRate::tempoOf (phasor.getBpm()) * rateModSpanPerBpm * rateModulationOf (rate) : 0.0f;
    return TempoRate::syncedHz ((int) division, divType, phasor.getBpm(), offset);
}

float QoModEngineBase::freeRate (const MyParam<float>& rate, int curve) noexcept
{
    // Modulation is scaled by 0.8 and the sum is kept inside (0, 1) before the curve lookup;
    // freeRateRead skips the lookup while curve and input stand still.
    float control = rate.value;
    if (rate.modOn)
        control += 0.8f * modulationOf (rate);
    control = limitedControl (control);
    return juce::jlimit (TempoRate::minFreeHz, TempoRate::maxHz, curveValue (freeRateRead, curve, control));
}

double QoModEngineBase::syncedCyclesPerBeat (float division, int syncType, float bpm, int divisionsPerCycle) noexcept
{
    // exact in double, so a position far into a song still lands on the right phase
    const double cyclesPerBeat = std::ldexp (1.0, juce::jlimit (0, TempoRate::numDivisions - 1, (int) division)) / 512.0
                                 / (double) TempoRate::syncTypeFactor (syncType) / (double) divisionsPerCycle;
    // bpm is raised to minBpm so the division is never by zero. The Hz limits are turned into
    // cycles per beat; for example, with a sync-type factor of 1, division 9 gives 2^9 / 512 = 1
    // cycle per beat, or 2 Hz at 120 bpm.
    const double beatsPerSecond = juce::jmax ((double) bpm, (double) TempoRate::minBpm) / 60.0;
    return juce::jlimit ((double) TempoRate::minSyncedHz / beatsPerSecond, (double) TempoRate::maxHz / beatsPerSecond, cyclesPerBeat);
}

double QoModEngineBase::cyclesPerBeatOf (const QoSimdPhasor& phasor) noexcept
{
    // Samples per beat times cycles per sample gives cycles per beat.
    return (double) phasor.getSamplesPerBeat() * (double) phasor.getTargetIncrement();
}

void QoModEngineBase::placePhase (QoSimdPhasor& phasor, double beats, double cyclesPerBeat) noexcept
{
    // signed, so a count-in before position 0 runs forwards into the song
    const double cycles = beats * cyclesPerBeat;
    // floor keeps the phase in [0, 1) for negative positions too: -0.25 cycles places it at 0.75.
    phasor.phase = cycles - std::floor (cycles);
}
