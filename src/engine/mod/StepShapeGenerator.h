#pragma once

#include <JuceHeader.h>

#include "dsp/QoSimdPhasor.h"
#include "dsp/SharedTable.h"

/** Draws the shape of one run of linked steps: a one-shot ramp from a start phase to
    0.9999 over the run (over runLinks + 0.5 + 0.5 gate steps) read through one of the
    step curves (flat, three falling, three rising), scaled by the run's first value.
    With a gate below 1 the output falls silent once the ramp ends. */
class StepShapeGenerator
{
public:
    static constexpr int numShapes = 7;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Starts a run; its values are taken once, here. */
    void prepareNewStep (bool bipolar, float stepsPerSecond, int shapeType, float stepValue, float gate,
                         float startPhase, int runLinks) noexcept;

    /** Replaces the phase samples by the shape phase and writes the shape into out. */
    void process (juce::dsp::AudioBlock<float>& phaseBlock, float* out) noexcept;

private:
    [[nodiscard]] float curveAt (float x) const noexcept;

    juce::SharedResourcePointer<SharedTable> sharedTable;
    bool bipolar = false;
    int shapeType = 0;
    float stepValue = 0.0f;
    float gate = 1.0f;
    bool gateClosed = false;
    QoSimdPhasor shapePhasor;
};
