#pragma once

#include "dsp/QoPluckResonator2.h"

#include <array>

/** The loops of up to six QoPluckResonator2 strings run together, both channels of each
    string in a pair of SIMD lanes, three registers of two strings.

    Per sample and lane, in the order the single string has always used:
      push = x + hp (loop), with the 50 Hz TPT high-pass hp;
      y = the delay line's read; loop = g y + d (loop - g y).
    With a delay of at least one sample a read reaches only samples pushed at earlier
    steps, so the lanes read their pairs straight from each ring and push straight into
    it, one step after another. A string whose delay glides, or is shorter than a sample,
    runs its loop alone sample by sample first, and its lanes carry its output. */
class QoPluckStringBank
{
public:
    static constexpr int maxStrings = 6;
    static constexpr int lanes = 2 * maxStrings;
    static constexpr int maxRows = 64;

    using Row = std::array<float, lanes>;
    /** One row per sample, lanes 2k and 2k + 1 for string k's left and right. */
    struct alignas (16) Rows : std::array<Row, maxRows>
    {
    };

    /** Runs numSamples <= maxRows samples of each string, all fed the same stereo input,
        after each string's beginBlock() for this process call. Writes string k's output
        to lanes 2k and 2k + 1 of the rows, and 0 to the other half of the last string's
        register when the number of strings is odd; lanes past that are not written. */
    static void process (QoPluckResonator2* const* strings, int numStrings, const float* left, const float* right, int numSamples, Rows& out) noexcept;

private:
    /** True when the string's reads over a run can all be done before its pushes. */
    static bool runsInBlocks (const QoPluckResonator2& s) noexcept { return s.settled && s.delayInt >= 1; }
    /** The whole loop sample by sample, where the delay glides or is under a sample; the
        output in pairs. */
    static void runSerial (QoPluckResonator2& s, const float* left, const float* right, float* output, int length) noexcept;
};
