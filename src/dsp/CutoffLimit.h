#pragma once

/** Where a tan-warped cutoff may go. g = tan(pi fc / fs) has its pole at Nyquist, and a
    few float steps below it (g near 5e5) a filter recursion loses all precision and runs
    away; so every such cutoff is held at 0.499 of the rate at most (g = 318). 22 kHz at
    44.1 kHz (0.4989) and everything at 48 kHz and above pass unchanged. */
namespace CutoffLimit
{
constexpr double maxOverRate = 0.499;

/** fc / fs within [0, maxOverRate]; a non-finite ratio gives the top. */
inline double normalised (double hz, double sampleRate) noexcept
{
    const auto ratio = hz / sampleRate;
    if (! (ratio < maxOverRate))
        return maxOverRate;
    return ratio > 0.0 ? ratio : 0.0;
}
} // namespace CutoffLimit
