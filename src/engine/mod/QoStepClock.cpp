/*
 * Runs the sequencer step clock. advance writes the phasor's phases into the buffer and swings
 * them in place. When the block's last phase falls below the previous block's, it counts a cycle
 * wrap, then scans for the first sample of a new step. prepare must run before advance, since it
 * sizes that buffer.
 */
#include "engine/mod/QoStepClock.h"

namespace
{
// Every sequence length from 1 to 16 divides it, so counting cycles modulo it keeps every
// position right and the count from overflowing.
constexpr int cycleCountPeriod = 720720;

int stepOf (float phase) noexcept
{
    return juce::jlimit (0, QoStepClock::stepsPerCycle - 1, (int) ((float) QoStepClock::stepsPerCycle * juce::jmax (phase, 0.0f)));
}
} // namespace

void QoStepClock::prepare (const juce::dsp::ProcessSpec& spec)
{
    phaseBuffer.setSize (1, (int) spec.maximumBlockSize);
    phasor.prepare (spec);
    restart();
}

void QoStepClock::restart() noexcept
{
    // Set before reset, which keeps the step; -1 matches no step, so the first block reports a
    // change at sample 0.
    curStep = -1;
    reset();
}

void QoStepClock::reset() noexcept
{
    lastPhase = 0.0f;
    cycleCount = 0;
    phaseBuffer.clear();
    phasor.reset();
}

QoStepClock::Block QoStepClock::advance (int m, float swingDepth) noexcept
{
    juce::dsp::AudioBlock<float> phaseBlock (phaseBuffer);
    phasor.process (phaseBlock, m);
    swinger.setSwingDepth (swingDepth, swingRange);
    swinger.updateSwingTable();
    swinger.processBlock (phaseBlock, m);

    const float* phases = phaseBuffer.getReadPointer (0);
    const float endPhase = phases[m - 1];
    if (endPhase < lastPhase)
        cycleCount = (cycleCount + 1) % cycleCountPeriod;
    lastPhase = endPhase;

    Block block;
    block.step = stepOf (endPhase);
    block.stepChanged = block.step != curStep;
    if (block.stepChanged)
    {
        // When curStep is -1, no sample matches, so the new step starts at 0.
        while (block.firstNewSample < m && stepOf (phases[block.firstNewSample]) == curStep)
            ++block.firstNewSample;
        curStep = block.step;
    }
    return block;
}

int QoStepClock::cyclePositionOffset (int sequenceLength) const noexcept
{
    // Each cycle adds 16 steps: for length 5 after 3 wraps, 3 % 5 = 3 and 48 % 5 = 3.
    return (stepsPerCycle * (cycleCount % sequenceLength)) % sequenceLength;
}
