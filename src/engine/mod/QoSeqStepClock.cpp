#include "engine/mod/QoSeqStepClock.h"

#include "engine/TempoRate.h"

#include <cmath>

namespace
{
// Seconds per step at 1 BPM: 30720 / 2^d, 512 beats for d = 0 down to 1/32 beat.
constexpr float stepLengthFactor[QoSeqStepClock::numDivisions] = {
    30720.0f, 15360.0f, 7680.0f, 3840.0f, 1920.0f, 960.0f, 480.0f, 240.0f,
    120.0f, 60.0f, 30.0f, 15.0f, 7.5f, 3.75f, 1.875f
};
} // namespace

QoSeqStepClock::QoSeqStepClock() = default;

void QoSeqStepClock::prepare (const juce::dsp::ProcessSpec& spec)
{
    phaseBuffer.setSize (1, (int) juce::jmax (spec.maximumBlockSize, (juce::uint32) 1));
    restart (spec);
}

void QoSeqStepClock::restart (const juce::dsp::ProcessSpec& spec) noexcept
{
    phasor.prepare (spec);
    reset();
    forgetStep();
}

void QoSeqStepClock::reset() noexcept
{
    lastPhase = 0.0f;
    cycleCount = 0;
    phaseBuffer.clear();
    phasor.reset();
}

double QoSeqStepClock::syncedCycleRate (int division, int syncType, double bpm) noexcept
{
    if (division < 0 || division >= numDivisions)
        return 1.0 / stepsPerCycle;

    const auto secondsPerStep = (double) TempoRate::syncTypeFactor (syncType) * (double) stepLengthFactor[division] / juce::jmax (bpm, 10.0);
    return 1.0 / (stepsPerCycle * secondsPerStep);
}

void QoSeqStepClock::placeAtHostPosition (double ppq, double cyclesPerBeat) noexcept
{
    // signed, so a count-in before position 0 runs forwards into the song, as the
    // modulation sources do
    const auto cycles = ppq * cyclesPerBeat;
    const auto fraction = std::isfinite (cycles) ? cycles - std::floor (cycles) : 0.0;
    phasor.phase = juce::jlimit (0.0f, 0.99999994f, (float) fraction);
}

int QoSeqStepClock::stepOf (float phase) noexcept
{
    return juce::jlimit (0, stepsPerCycle - 1, (int) (stepsPerCycle * juce::jmax (phase, 0.0f)));
}

int QoSeqStepClock::positionInSequence (int length) const noexcept
{
    const auto steps = (int64_t) stepsPerCycle * cycleCount + juce::jmax (curStep, 0);
    return (int) (steps % juce::jmax (length, 1));
}

int QoSeqStepClock::advance (int numSamples, float swing) noexcept
{
    numSamples = juce::jmin (numSamples, getCapacity());
    if (numSamples < 1)
        return -1;

    // the swing curve and table only when the control moved
    const auto control = std::isfinite (swing) ? swing : 0.0f;
    if (control != swingControl)
    {
        swingControl = control;
        swinger.setSwingDepth (sharedTable->processSample (SharedTable::swing, control), swingRange);
        swinger.updateSwingTable();
    }

    // Only steps are wanted: the last sample's swung phase tells whether a new step began,
    // and only then are the phases written and the samples before it warped to find where.
    // A steady ramp gives its last phase without writing the others.
    auto* phase = phaseBuffer.getWritePointer (0);
    const bool steady = ! phasor.isGliding();
    if (! steady)
        phasor.process (phase, numSamples);
    const auto last = swinger.processSample (steady ? phasor.lastValueOf (numSamples) : phase[numSamples - 1]);
    if (last < lastPhase)
        ++cycleCount;
    lastPhase = last;

    const auto step = stepOf (last);
    if (step == curStep)
    {
        if (steady)
            phasor.advance (numSamples);
        return -1;
    }
    if (steady)
        phasor.process (phase, numSamples);

    const auto swungStep = [this, phase] (int i) { return stepOf (swinger.processSample (phase[i])); };
    int first = 0;
    while (first < numSamples && swungStep (first) == curStep)
        ++first;

    curStep = step;
    return first;
}
