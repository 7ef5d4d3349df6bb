#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

/** The cutoff glide of the filter engines: a one-pole step taken once per sub-block. */
namespace CutoffGlide
{
/** ln 2 over (0.000078 S + 0.000002) rate, with S = 1 + B + ... + B^11 running from 1
    to 12 over the smoothing control B (0.1386 at 0.3 and 44.1 kHz). Never above 1, so
    the glide cannot overshoot at very low rates. */
inline float coefficient (float smooth, float rate) noexcept
{
    const auto b = (double) juce::jlimit (1.0e-7f, 0.999999f, smooth);
    const auto sum = (std::pow (b, 12.0) - 1.0) / (b - 1.0);
    const auto glide = juce::jmax ((0.000078 * sum + 0.000002) * (double) rate, 0.1);
    return (float) juce::jmin (1.0, 0.693147 / glide);
}
} // namespace CutoffGlide
