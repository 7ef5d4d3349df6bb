#pragma once

#include "data/QoRelaxedAtomic.h"

#include <array>

// Six biquad coefficients for a response display, in the order of
// juce::dsp::IIR::Coefficients' six-value constructor: b0, b1, b2, a0, a1, a2.
// A unit writes them while its display may be reading, hence one atomic each.
using FxDisplayCoefs = std::array<QoRelaxedAtomic<float>, 6>;

// A low-pass picture that a filter display shows until its unit hands over its own.
inline FxDisplayCoefs defaultFxDisplayCoefs() noexcept
{
    return { { 0.401206404f, 0.802412808f, 0.401206404f, 0.785053432f, -0.180227831f, 0.0f } };
}
