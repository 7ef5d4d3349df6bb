/*
 * One resonator voice whose pan and level reach the engine only as per-sample factors from
 * nextFactors. prepare stores the rate that reset gives the 50 ms ramps.
 */
#include "engine/ResonatorUnitProc.h"

#include "dsp/QoStereoPanner.h"

namespace
{
constexpr double rampSeconds = 0.05;
}

ResonatorUnitProc::ResonatorUnitProc()
{
    // panPosition starts as NaN, so this call is never skipped. reset then makes the centre gains
    // the ramps' current values, so the voice does not glide in from 1.
    setPan (0.0f);
    reset();
}

void ResonatorUnitProc::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    resonator.prepare (spec);
    reset();
}

void ResonatorUnitProc::reset()
{
    resonator.reset();
    for (auto* ramp : { &leftPan, &rightPan, &level })
        ramp->reset (sampleRate, rampSeconds);
}

void ResonatorUnitProc::setPan (float pan) noexcept
{
    pan = juce::jlimit (-1.0f, 1.0f, pan);
    // A repeated position leaves a running ramp alone.
    if (pan == panPosition)
        return;

    panPosition = pan;
    const auto gains = QoStereoPanner::gainsFor (QoStereoPanner::Rule::squareRoot3dB, pan);
    leftPan.setTargetValue (gains[0]);
    rightPan.setTargetValue (gains[1]);
}

void ResonatorUnitProc::setGainLinear (float gain) noexcept { level.setTargetValue (gain); }

bool ResonatorUnitProc::isRamping() const noexcept
{
    return leftPan.isSmoothing() || rightPan.isSmoothing() || level.isSmoothing();
}

std::array<float, 3> ResonatorUnitProc::nextFactors (bool stereo) noexcept
{
    if (! stereo)
        return { 1.0f, 1.0f, level.getNextValue() };
    return { leftPan.getNextValue(), rightPan.getNextValue(), level.getNextValue() };
}
