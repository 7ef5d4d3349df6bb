/*
 * Checks that the lookup table's block reads give exactly what its single reads give, for float
 * and double and with interpolation on or off. processBlock is checked against getUnchecked for
 * positions within 0..1. processBlockClamped is checked against get for positions anywhere, NaN
 * included. The table is filled from a sine over 512 entries and prepared before any read.
 */
#include "dsp/QoLookupTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using qo::qodsp::QoLookupTable;

template <typename T>
void expectBlockReadsMatchSingleReads (bool interpolated)
{
    // Every length up to three groups and a tail; clamped reads also take positions
    // outside 0..1 and NaNs, which read as get reads them.
    QoLookupTable<T> table;
    table.initialise (512);
    for (int i = 0; i < 512; ++i)
        table.setTableValues (i, (T) std::sin (0.05 * i));
    table.prepare();
    table.setInterp (interpolated);

    juce::Random random (9);
    for (int length = 1; length <= 13; ++length)
    {
        juce::AudioBuffer<T> inRange (1, length), anywhere (1, length);
        for (int i = 0; i < length; ++i)
        {
            // The last position of each length is exactly 1, the top end of the range, so the
            // upper edge is read every time.
            inRange.setSample (0, i, i == length - 1 ? T (1) : (T) random.nextDouble());
            // Every fifth sample, from the second on, is NaN. The rest span -2..2, so they fall
            // outside the table's range on both sides.
            anywhere.setSample (0, i, i % 5 == 1 ? std::numeric_limits<T>::quiet_NaN() : (T) (4.0 * random.nextDouble() - 2.0));
        }
        // The blocks are read in place, so these copies keep the positions that each output must
        // be checked against.
        const juce::AudioBuffer<T> positions (inRange), wild (anywhere);
        juce::dsp::AudioBlock<T> inRangeBlock (inRange), anywhereBlock (anywhere);
        table.processBlock (inRangeBlock, length);
        table.processBlockClamped (anywhereBlock, length);
        for (int i = 0; i < length; ++i)
        {
            ASSERT_EQ (inRange.getSample (0, i), table.getUnchecked (positions.getSample (0, i))) << length << " at " << i;
            ASSERT_EQ (anywhere.getSample (0, i), table.get (wild.getSample (0, i))) << length << " at " << i;
        }
    }
}

TEST (QoLookupTable, blockReadsMatchSingleReads)
{
    for (const bool interpolated : { true, false })
    {
        expectBlockReadsMatchSingleReads<float> (interpolated);
        expectBlockReadsMatchSingleReads<double> (interpolated);
    }
}
} // namespace
