#include "engine/mod/StepShapeGenerator.h"

#include "dsp/QoFastMath.h"

#include <algorithm>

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

float StepShapeGenerator::process (float* out, int m, float gain) noexcept
{
    if (m <= 0)
        return 0.0f;

    // unipolar: curve x value; bipolar: curve x (value - 0.5), so value 0.5 is silent
    const auto level = bipolar ? stepValue - 0.5f : stepValue;
    const bool curved = shapeType > flat && shapeType < numShapes;
    const auto held = shapeType == flat ? level : 0.0f;

    // A level that stands for the whole run needs no phase: shape and gate hold until the
    // next run, which sets the phase anew.
    if (! curved && gate >= 1.0f)
    {
        QoFastMath::fill (out, m, held * gain);
        return held;
    }

    // the shape phase goes into out, and each sample is shaped where it lies
    shapePhasor.process (out, m);

    // a gate below 1 silences the run once its ramp has reached the ceiling
    int silent = 0;
    if (gate < 1.0f)
    {
        if (gateClosed)
            silent = m;
        else if (shapePhasor.oneShotDone)
        {
            gateClosed = true;
            while (silent < m - 1 && out[m - 1 - silent] >= QoSimdPhasor::oneShotCeiling)
                ++silent;
        }
    }

    const auto shaped = m - silent;
    auto last = held;
    if (curved)
    {
        // shapes 1..6 read shared curves 5..10; a one-shot phase never leaves 0..0.9999, inside
        // the curves' inputs, so their clamp would change nothing
        const auto& curve = sharedTable->getCurve (SharedTable::stepFallLinear + shapeType - down);
        for (int i = 0; i < shaped; ++i)
        {
            last = curve.processSampleUnchecked (out[i]) * level;
            out[i] = last * gain;
        }
    }
    else
    {
        std::fill_n (out, shaped, held * gain);
    }
    std::fill_n (out + shaped, silent, 0.0f);
    return silent > 0 ? 0.0f : last;
}
