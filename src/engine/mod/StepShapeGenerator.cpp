#include "engine/mod/StepShapeGenerator.h"

void StepShapeGenerator::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    shapePhasor.prepare (spec);
    shapePhasor.oneShot = true;
    shapePhasor.oneShotDone = false;
}

void StepShapeGenerator::prepareNewStep (bool isBipolar, float stepsPerSecond, int shape, float value, float gateLength,
                                         float startPhase, int runLinks) noexcept
{
    bipolar = isBipolar;
    shapeType = shape;
    stepValue = value;
    gate = gateLength;
    gateClosed = false;

    // reset() makes the new rate take effect at once instead of gliding
    shapePhasor.setFrequency (std::abs (stepsPerSecond / ((float) runLinks + 0.5f + 0.5f * gate)));
    shapePhasor.reset();
    shapePhasor.phase = startPhase;
}

float StepShapeGenerator::curveAt (float x) const noexcept
{
    // shapes 1..6 are the step curves of the shared table, from "down" to "upc2"
    return sharedTable->processSample (SharedTable::stepFallLinear + shapeType - 1, x);
}

void StepShapeGenerator::process (juce::dsp::AudioBlock<float>& phaseBlock, float* out) noexcept
{
    const int m = (int) phaseBlock.getNumSamples();
    if (m <= 0)
        return;

    shapePhasor.process (phaseBlock, m);
    const float* x = phaseBlock.getChannelPointer (0);

    if (shapeType == 0)
        juce::FloatVectorOperations::fill (out, bipolar ? stepValue - 0.5f : stepValue, m);
    else if (shapeType < numShapes && shapeType > 0)
    {
        // bipolar: the curve swings around 0 by the value's distance from the middle
        const float scale = bipolar ? stepValue - 0.5f : stepValue;
        for (int i = 0; i < m; ++i)
            out[i] = curveAt (x[i]) * scale;
    }
    else
        juce::FloatVectorOperations::clear (out, m);

    if (gate >= 1.0f)
        return;

    if (gateClosed)
    {
        juce::FloatVectorOperations::clear (out, m);
    }
    else if (shapePhasor.oneShotDone)
    {
        gateClosed = true;
        int closed = 0;
        while (closed < m - 1 && x[m - 1 - closed] >= QoSimdPhasor::oneShotCeiling)
            ++closed;
        juce::FloatVectorOperations::clear (out + m - closed, closed);
    }
}
