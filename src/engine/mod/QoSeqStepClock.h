#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSwinger.h"
#include "dsp/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

#include <cstdint>
#include <limits>

/** The 16-step cycle shared by the step sequencer, the gate sequencer and the
    control sequencer: a phasor runs once per 16 steps, its phase is swung so
    that the first step of every pair lasts longer (or shorter) than the second,
    and each block reports whether a new step began and at which sample. Each
    wrap of the cycle adds 16 to the step count, so a sequence of any length
    keeps its place across cycles. */
class QoSeqStepClock
{
public:
    static constexpr int stepsPerCycle = 16;
    static constexpr int numDivisions = 15;

    QoSeqStepClock();

    // Sizes the phase buffer (allocates), then restarts.
    void prepare (const juce::dsp::ProcessSpec& spec);
    // The state right after prepare, without allocating: no step has played yet.
    void restart (const juce::dsp::ProcessSpec& spec) noexcept;
    // Restarts the cycle count and the phase; the step index survives, so the step
    // that was playing does not count as a new one on the next block.
    void reset() noexcept;
    void forgetStep() noexcept { curStep = -1; }

    // Writes the phase of numSamples samples (at most the prepared block size)
    // into the phase buffer, unswung, and returns the first sample of a new swung
    // step, or -1 when the block stays in the step that played. swing runs -1..1.
    int advance (int numSamples, float swing) noexcept;

    // Seconds per step are h x M(d) / bpm, M(d) = 30720 / 2^d (d = 9 is one beat,
    // d = 11 a sixteenth) and h 0.666667 for triplets, 1.5 dotted; the cycle rate is
    // a sixteenth of the step rate. Divisions outside 0..14 run at 1/16 Hz.
    [[nodiscard]] static double syncedCycleRate (int division, int syncType, double bpm) noexcept;

    // Places the phase where a cycle running at cyclesPerBeat through position 0
    // stands at a host position in quarter notes, negative during a count-in
    // (computed in double, so a position far into a song still lands on the right step).
    void placeAtHostPosition (double ppq, double cyclesPerBeat) noexcept;

    // Steps since the cycle count started, wrapped into a sequence of length steps.
    [[nodiscard]] int positionInSequence (int length) const noexcept;

    [[nodiscard]] int getStep() const noexcept { return curStep; }
    [[nodiscard]] int getCycleCount() const noexcept { return cycleCount; }
    [[nodiscard]] int getCapacity() const noexcept { return capacity; }

    QoSimdPhasor phasor;

private:
    [[nodiscard]] static int stepOf (float phase) noexcept;
    /** Looks the swing up again for a new control. */
    [[gnu::cold]] void setSwingControl (float control) noexcept;
    /** A block in which step begins: finds its first sample from the block's phases (written
        here unless phasesWritten). Cold, so the blocks inside a step keep their code short. */
    [[gnu::cold]] int beginStep (int step, int numSamples, bool phasesWritten) noexcept;

    // What every block reads sits right behind the phasor, the swing table's reader
    // first in the swinger, so a block touches two or three lines of the clock.
    // the control the swing depth was last looked up for; NaN until the first block
    float swingControl = std::numeric_limits<float>::quiet_NaN();
    int curStep = -1;
    float lastPhase = 0.0f;
    int cycleCount = 0;
    int capacity = 0;
    juce::HeapBlock<float> phases;
    qo::qodsp::QoSwinger<float> swinger;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    const juce::Range<float> swingRange { 0.51f, 1.49f };
};
