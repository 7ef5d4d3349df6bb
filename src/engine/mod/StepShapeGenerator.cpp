#include "engine/mod/StepShapeGenerator.h"

void StepShapeGenerator::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    shapePhasor.prepare (spec);
    shapePhasor.oneShot = true;
}

void StepShapeGenerator::prepareNewStep (bool isBipolar, float stepsPerSecond, int shape, float value,
                                         float gateLength, float startPhase, int runLinks) noexcept
{
    bipolar = isBipolar;
    shapeType = shape;
    stepValue = juce::jlimit (0.0f, 1.0f, value);
    gate = juce::jlimit (0.0f, 1.0f, gateLength);
    gateClosed = false;

    // The ramp spans the run's steps, ending half a step early at gate 0. The new
    // rate applies at once: reset snaps the increment to its target.
    const auto stepsPerRamp = (float) runLinks + 0.5f + 0.5f * gate;
    shapePhasor.setFrequency (std::abs (stepsPerSecond / stepsPerRamp));
    shapePhasor.reset();
    shapePhasor.phase = juce::jlimit (0.0f, QoSimdPhasor::oneShotCeiling, startPhase);
}

float StepShapeGenerator::shapeAt (float x) const noexcept
{
    // shapes 1..6 read shared curves 5..10
    return sharedTable->processSample (SharedTable::stepFallLinear + shapeType - down, x);
}

void StepShapeGenerator::process (juce::dsp::AudioBlock<float>& phaseBlock, juce::dsp::AudioBlock<float>& outBlock) noexcept
{
    const int m = (int) juce::jmin (phaseBlock.getNumSamples(), outBlock.getNumSamples());
    if (m <= 0)
        return;

    shapePhasor.process (phaseBlock, m);
    const float* x = phaseBlock.getChannelPointer (0);
    float* out = outBlock.getChannelPointer (0);

    if (shapeType == flat)
        juce::FloatVectorOperations::fill (out, bipolar ? stepValue - 0.5f : stepValue, m);
    else if (shapeType > flat && shapeType < numShapes)
    {
        // unipolar: curve x value; bipolar: curve x (value - 0.5), so value 0.5 is silent
        const auto scale = bipolar ? stepValue - 0.5f : stepValue;
        for (int i = 0; i < m; ++i)
            out[i] = shapeAt (x[i]) * scale;
    }
    else
        juce::FloatVectorOperations::clear (out, m);

    if (gate >= 1.0f)
        return;

    if (gateClosed)
    {
        juce::FloatVectorOperations::clear (out, m);
        return;
    }
    if (shapePhasor.oneShotDone)
    {
        gateClosed = true;
        int atCeiling = 0;
        while (atCeiling < m - 1 && x[m - 1 - atCeiling] >= QoSimdPhasor::oneShotCeiling)
            ++atCeiling;
        juce::FloatVectorOperations::clear (out + m - atCeiling, atCeiling);
    }
}
