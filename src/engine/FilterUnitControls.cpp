/*
 * Holds a unit's cutoff table, one-pole cutoff glide and four linear ramps. prepare sets the
 * rates, builds the table and calls restart, which calls reset. After that the owner sets targets
 * and calls nextCutoff and the ramps' getNextValue once per sub-block.
 */
#include "engine/FilterUnitControls.h"

#include "engine/CutoffGlide.h"

namespace
{
constexpr double lnOf20 = 2.995732273553991; // ln 20, the table's bottom

// Ramp times in seconds, counted in host samples although the ramps step once per sub-block.
constexpr double morphTime = 0.0005, resonanceTime = 0.0001, driveTime = 0.0005, offsetTime = 0.0015625;

// Example: 0.0005 s at 44.1 kHz is 22.05, floored to 22 steps. A count of 0 makes that ramp jump
// straight to each new target; resonance gets 0 below 10 kHz.
int stepsOf (double seconds, double rate) noexcept
{
    return static_cast<int> (std::floor (seconds * rate));
}
} // namespace

float FilterUnitControls::processingRateFor (double rate) noexcept
{
    // 48 kHz runs at 96 kHz and 96 kHz at 192 kHz, while 192 kHz and above stay as they are.
    return static_cast<float> (rate < 192000.0 ? 2.0 * rate : rate);
}

void FilterUnitControls::prepare (double newHostRate)
{
    hostRate = newHostRate;
    processingRate = processingRateFor (hostRate);

    // The top is half the host rate held to 8000..22000 Hz. For example, 44.1 kHz gives 22000 and
    // 16 kHz gives 8000.
    const auto lnTop = std::log (juce::jmin (juce::jmax (hostRate / 2.0, 8000.0), 22000.0));
    cutoffTable.initialise ([lnTop] (float x) { return static_cast<float> (std::exp ((lnTop - lnOf20) * x + lnOf20)); },
                            0.0f, 1.0f, 256);
    restart();
}

void FilterUnitControls::reset() noexcept
{
    // Resetting with step counts makes each ramp jump to its target.
    morph.reset (stepsOf (morphTime, hostRate));
    resonance.reset (stepsOf (resonanceTime, hostRate));
    drive.reset (stepsOf (driveTime, hostRate));
    offset.reset (stepsOf (offsetTime, hostRate));
}

void FilterUnitControls::restart() noexcept
{
    cutoffTarget = 1.0f;
    // The glide starts from 0, so a fresh unit's cutoff rises from 20 Hz toward its target.
    smoothedCutoff = 0.0f;
    limitedCutoff = 0.0f;
    morph.setCurrentAndTargetValue (0.0f);
    resonance.setCurrentAndTargetValue (0.0f);
    drive.setCurrentAndTargetValue (0.0f);
    offset.setCurrentAndTargetValue (0.5f);
    reset();
}

void FilterUnitControls::setGlide (float smoothControl) noexcept
{
    // Taken at the processing rate, not the host rate.
    glideCoef = CutoffGlide::coefficient (smoothControl, processingRate);
}

float FilterUnitControls::nextCutoff() noexcept
{
    // Example: target 1, smoothed 0 and coefficient 0.1386 give 0.1386 after one step.
    smoothedCutoff += (cutoffTarget - smoothedCutoff) * glideCoef;
    // The lower limit keeps the cutoff just above 0.
    limitedCutoff = juce::jlimit (0.00001f, 1.0f, smoothedCutoff);
    return limitedCutoff;
}
