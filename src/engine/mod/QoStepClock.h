#pragma once

#include <JuceHeader.h>

#include "dsp/QoSimdPhasor.h"
#include "dsp/QoSwinger.h"

/** The 16-step cycle of the sequencer sources: a phasor whose phase, swung in pairs of
    steps, gives the step index (floor of 16 x phase). Counts cycle wraps so a sequence
    can carry its position from one cycle to the next, and finds the sample at which a
    block enters a new step. */
class QoStepClock
{
public:
    static constexpr int stepsPerCycle = 16;

    struct Block
    {
        bool stepChanged = false;
        int firstNewSample = 0; ///< first sample of the new step, when it changed
        int step = 0;           ///< the step at the end of the block
    };

    /** Sizes the phase buffer; call off the audio thread. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Forgets the current step too, as a new unit does. */
    void restart() noexcept;
    /** Restarts the phase and the cycle count; the current step is kept. */
    void reset() noexcept;

    /** Runs the phasor over numSamples samples, swings the phase by a depth (0.5 straight)
        and reports the step. */
    Block advance (int numSamples, float swingDepth) noexcept;

    /** The cycle count modulo a sequence length: positions carry on across cycles. */
    [[nodiscard]] int cyclePositionOffset (int sequenceLength) const noexcept;

    [[nodiscard]] float* getPhases() noexcept { return phaseBuffer.getWritePointer (0); }
    [[nodiscard]] int getCapacity() const noexcept { return phaseBuffer.getNumSamples(); }

    QoSimdPhasor phasor;

private:
    juce::AudioBuffer<float> phaseBuffer;
    qo::qodsp::QoSwinger<float> swinger;
    juce::Range<float> swingRange { 0.51f, 1.49f };
    int curStep = -1;
    float lastPhase = 0.0f;
    int cycleCount = 0;
};
