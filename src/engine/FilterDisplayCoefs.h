#pragma once

#include <array>
#include <vector>

/** Response-display coefficients of the SVF and Dual engines: biquads in the order
    b0, b1, b2, a0, a1, a2 (not normalised), designed at a fixed 44.1 kHz display rate
    for a normalised cutoff x (10 Hz * 2000^x, so 10 Hz to 20 kHz). Message thread only. */
struct FilterDisplayCoefs
{
    using Biquad = std::array<float, 6>;

    Biquad lowPass {}, bandPass {}, highPass {};

    /** shapedResonance is the resonance after the engine's own curve (0..1);
        the display Q is shapedResonance * 7.293 + 0.707. */
    static FilterDisplayCoefs design (float normalisedCutoff, float shapedResonance);

    /** Morph 0 low-pass, 0.5 band-pass, 1 high-pass, blended element by element. */
    [[nodiscard]] Biquad morphed (float morph) const;

    static void append (std::vector<float>& out, const Biquad& biquad);
};
