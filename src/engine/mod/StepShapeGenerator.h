#pragma once

#include "dsp/QoSimdPhasor.h"
#include "dsp/SharedTable.h"

#include <juce_dsp/juce_dsp.h>

/** Draws the shape of one run of the step sequencer: a one-shot ramp from the
    run's start phase to 0.9999 across the run's steps, read through one of six
    step shapes (shared curves 5 to 10) and scaled by the value of the run's
    first step. A gate below 1 ends the ramp early, after
    runLinks + 0.5 + 0.5 x gate steps, and silences the rest of the run. */
class StepShapeGenerator
{
public:
    enum Shape
    {
        flat = 0,
        down,
        downCurved,
        downCurved2,
        up,
        upCurved,
        upCurved2,
        numShapes
    };

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;

    /** Starts a run: its ramp begins at startPhase and lasts the run's steps. */
    void prepareNewStep (bool bipolar, float stepsPerSecond, int shapeType, float stepValue,
                         float gate, float startPhase, int runLinks) noexcept;

    /** Writes the shape of the run's next numSamples (at least 1) samples into out, each
        times gain (a steady output level folded into the same pass: the same products as a
        pass of its own), and returns the last sample's shape before the gain. */
    float process (float* out, int numSamples, float gain = 1.0f) noexcept;

private:
    juce::SharedResourcePointer<SharedTable> sharedTable;
    bool bipolar = false;
    int shapeType = flat;
    float stepValue = 0.0f;
    float gate = 1.0f;
    bool gateClosed = false;
    QoSimdPhasor shapePhasor;
};
