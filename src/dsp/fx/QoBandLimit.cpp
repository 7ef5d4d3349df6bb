/*
 * Keeps both one-pole cutoffs below Nyquist and moves filter state between the scalar filters and
 * a StereoRun. beginRun loads the gains and the first two channels' states into lanes 0 and 1, and
 * finishRun writes those lanes back. Any scalar processSample calls made between the two are
 * overwritten by finishRun.
 */
#include "dsp/fx/QoBandLimit.h"

void QoBandLimit::prepare (const juce::dsp::ProcessSpec& spec, float highHz, float lowHz)
{
    // The rate must be stored first, because belowNyquist clamps against it.
    sampleRate = spec.sampleRate;
    setHighPassHz (highHz);
    setLowPassHz (lowHz);
    reset();
}

void QoBandLimit::reset() noexcept
{
    highPass.reset();
    lowPass.reset();
}

void QoBandLimit::setHighPassHz (float hz) noexcept
{
    highPassHz = qofx::belowNyquist (hz, sampleRate);
    highPass.setCutoffFrequency (highPassHz, sampleRate);
}

void QoBandLimit::setLowPassHz (float hz) noexcept
{
    lowPassHz = qofx::belowNyquist (hz, sampleRate);
    lowPass.setCutoffFrequency (lowPassHz, sampleRate);
}

QoBandLimit::StereoRun QoBandLimit::beginRun() const noexcept
{
    StereoRun run;
    run.highG = _mm_set1_ps (highPass.G);
    run.lowG = _mm_set1_ps (lowPass.G);
    // Lanes 2 and 3 start at zero, and finishRun drops them.
    run.highState = _mm_setr_ps (highPass.states[0], highPass.states[1], 0.0f, 0.0f);
    run.lowState = _mm_setr_ps (lowPass.states[0], lowPass.states[1], 0.0f, 0.0f);
    return run;
}

void QoBandLimit::finishRun (const StereoRun& run) noexcept
{
    highPass.states = { run.highState[0], run.highState[1] };
    lowPass.states = { run.lowState[0], run.lowState[1] };
}
