#include "engine/mod/QoSeqStepClock.h"

#include "engine/TempoRate.h"

#include <algorithm>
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
    capacity = (int) juce::jmax (spec.maximumBlockSize, (juce::uint32) 1);
    phases.allocate ((size_t) capacity, true);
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
    std::fill_n (phases.get(), capacity, 0.0f);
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

void QoSeqStepClock::setSwingControl (float control) noexcept
{
    swingControl = control;
    swinger.setSwingDepth (sharedTable->processSample (SharedTable::swing, control), swingRange);
    swinger.updateSwingTable();
}

int QoSeqStepClock::advance (int numSamples, float swing) noexcept
{
    numSamples = juce::jmin (numSamples, getCapacity());
    if (numSamples < 1)
        return -1;

    // the swing curve and table only when the control moved
    const auto control = std::isfinite (swing) ? swing : 0.0f;
    if (control != swingControl)
        setSwingControl (control);

    // Only steps are wanted: the last sample's swung phase tells whether a new step began,
    // and only then are the phases written and the samples before it warped to find where.
    // A steady ramp gives its last phase without writing the others.
    const bool steady = ! phasor.isGliding();
    if (! steady)
        phasor.process (phases, numSamples);
    const auto last = swinger.processSample (steady ? phasor.lastValueOf (numSamples) : phases[numSamples - 1]);
    if (last < lastPhase)
        ++cycleCount;
    lastPhase = last;

    const auto step = stepOf (last);
    if (step != curStep)
        return beginStep (step, numSamples, ! steady);
    if (steady)
        phasor.advance (numSamples);
    return -1;
}

int QoSeqStepClock::beginStep (int step, int numSamples, bool phasesWritten) noexcept
{
    if (! phasesWritten)
        phasor.process (phases, numSamples);

    int first = 0;
    while (first < numSamples && stepOf (swinger.processSample (phases[first])) == curStep)
        ++first;

    curStep = step;
    return first;
}
