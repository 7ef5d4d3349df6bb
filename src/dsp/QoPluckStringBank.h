#pragma once

#include "dsp/QoPluckResonator2.h"

#include <array>

/** The loops of up to six QoPluckResonator2 strings run together, both channels of each
    string in a pair of SIMD lanes, three registers of two strings.

    Per sample and lane, in the order the single string has always used:
      push = x + hp (loop), with the 50 Hz TPT high-pass hp;
      y = the delay line's read; loop = g y + d (loop - g y).
    A read at sample n reaches samples pushed at least i samples earlier (i the whole part
    of the delay), so over a run of up to i samples every read comes from before the run:
    the reads of a run are done first as a block, then the recursions, then the pushes are
    copied into the ring. A string whose delay glides, or is shorter than a sample, runs
    sample by sample instead. */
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
        to lanes 2k and 2k + 1 of the rows and 0 to the lanes past the last string. */
    static void process (QoPluckResonator2* const* strings, int numStrings, const float* left,
                         const float* right, int numSamples, Rows& out) noexcept;

private:
    /** True when the string's reads over a run can all be done before its pushes. */
    static bool runsInBlocks (const QoPluckResonator2& s) noexcept { return s.settled && s.delayInt >= 1; }
    /** The reads of samples [start, start + length), length <= the whole delay, into lanes lane and lane + 1. */
    static void readRun (const QoPluckResonator2& s, Rows& out, int lane, int start, int length) noexcept;
    /** The whole loop sample by sample, where the delay glides or is under a sample. */
    static void runSerial (QoPluckResonator2& s, const float* left, const float* right, Rows& out, int lane,
                           int start, int length) noexcept;
};
