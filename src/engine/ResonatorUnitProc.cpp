#include "engine/ResonatorUnitProc.h"

namespace
{
constexpr double rampSeconds = 0.05;
}

ResonatorUnitProc::ResonatorUnitProc()
{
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
    if (pan == panPosition)
        return;

    panPosition = pan;
    const auto normalisedPan = 0.5f * (pan + 1.0f);
    const auto boost = std::sqrt (2.0f);
    leftPan.setTargetValue (std::sqrt (1.0f - normalisedPan) * boost);
    rightPan.setTargetValue (std::sqrt (normalisedPan) * boost);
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
