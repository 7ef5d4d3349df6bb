/*
 * Tests QoSwinger, which warps a phase in 0..1 so that the two steps of each pair take unequal
 * time, and QoLookupTable, which holds the warp. A depth maps linearly onto a swing-point range.
 * processSample reads only the table, which changes only when updateSwingTable runs;
 * calcSwingPosSample computes a position directly. A swing point of 1 gives the identity, and the
 * table-driven and computed paths are compared in both float and double.
 */
#include "dsp/QoSwinger.h"

#include <gtest/gtest.h>

namespace
{
using qo::qodsp::QoLookupTable;
using qo::qodsp::QoSwinger;

TEST (QoSwinger, straightSwingIsTheIdentity)
{
    // Depth 0.5 gives the midpoint of the range: 1.0 for 0.51..1.49 and for the default range
    // alike.
    QoSwinger<float> withRange, withDefaultRange;
    withRange.setSwingDepth (0.5f, { 0.51f, 1.49f });
    withDefaultRange.setSwingDepth (0.5f);
    for (auto* swinger : { &withRange, &withDefaultRange })
    {
        EXPECT_EQ (swinger->getSwingPoint(), 1.0f);
        swinger->updateSwingTable();
        for (int j = 0; j < 512; ++j)
            ASSERT_NEAR (swinger->processSample ((float) j / 511.0f), (float) j / 511.0f, 1.0e-6f) << j;
    }
}

TEST (QoSwinger, depthMapsOntoTheRange)
{
    struct Case
    {
        float depth, rangeStart, rangeEnd, swingPoint;
    };
    // The swing point is start + depth × (end - start). For example, 0.5 + 0.25 × 1.0 = 0.75.
    for (const auto& c : { Case { 0.0f, 0.51f, 1.49f, 0.51f }, Case { 1.0f, 0.51f, 1.49f, 1.49f }, Case { 0.25f, 0.5f, 1.5f, 0.75f } })
    {
        QoSwinger<float> swinger;
        swinger.setSwingDepth (c.depth, { c.rangeStart, c.rangeEnd });
        EXPECT_FLOAT_EQ (swinger.getSwingPoint(), c.swingPoint) << c.depth;
    }

    QoSwinger<double> swinger;
    // These points fit a default range of 0.3..1.8: 0.3 + 0.6 × 1.5 = 1.2.
    for (const auto& [depth, point] : { std::pair { 0.0, 0.3 }, std::pair { 1.0, 1.8 }, std::pair { 0.6, 1.2 } })
    {
        swinger.setSwingDepth (depth);
        EXPECT_NEAR (swinger.getSwingPoint(), point, 1.0e-12) << depth;
    }
}

template <typename T>
void expectSwungPositions()
{
    QoSwinger<T> swinger;
    // 0.8 × 1.875 gives the swing point of 1.5.
    swinger.setSwingDepth (T (0.8), { T (0), T (1.875) }); // swing point 1.5
    swinger.updateSwingTable();

    struct Case
    {
        T phase, warped;
    };
    // The last two cases lie outside 0..1, and processSample is expected to clamp them to the
    // ends. calcSwingPosSample is fed only clamped phases.
    const Case cases[] = {
        { T (0), T (0) },
        { T (1) / T (16), T (1) / T (24) },      // the first step of a pair takes 3/4 of its time
        { T (2) / T (16), T (2) / T (16) },
        { T (1.5) / T (16), T (1) / T (16) },    // the second step starts at 1.5 steps
        { T (15) / T (16), T (14) / T (16) + T (1) / T (24) },
        { T (1), T (1) },
        { T (-0.3), T (0) },
        { T (1.4), T (1) },
    };
    for (const auto& c : cases)
    {
        // the table is exact up to the 1/511 grid; the kinks at pair edges fall between points
        EXPECT_NEAR (swinger.processSample (c.phase), c.warped, 1.0e-3) << c.phase;
        // The computed path gets only in-range input, so it is held to a much tighter tolerance
        // than the table.
        const auto clamped = std::clamp (c.phase, T (0), T (1));
        EXPECT_NEAR (swinger.calcSwingPosSample (clamped), c.warped, 1.0e-6) << c.phase;
    }
}

TEST (QoSwinger, swungPairsInFloatAndDouble)
{
    expectSwungPositions<float>();
    expectSwungPositions<double>();
}

TEST (QoSwinger, tableFollowsOnlyUpdates)
{
    QoSwinger<float> swinger;
    EXPECT_EQ (swinger.processSample (0.5f), 0.0f); // zeros until the first update
    EXPECT_EQ (swinger.processSample (1.0f), 0.0f);

    swinger.setSwingDepth (0.8f, { 0.0f, 1.875f });
    swinger.updateSwingTable();
    const auto swung = swinger.processSample (1.0f / 16.0f);

    swinger.setSwingDepth (0.5f);                              // stored, not built
    EXPECT_EQ (swinger.processSample (1.0f / 16.0f), swung);
    swinger.updateSwingTable();
    // At the default range, depth 0.5 gives swing point 1, so the rebuilt table is the identity
    // again.
    EXPECT_NEAR (swinger.processSample (1.0f / 16.0f), 1.0f / 16.0f, 1.0e-6f);

    swinger.setSwingDepth (std::nanf (""), { 0.0f, 1.0f });   // unordered: table kept
    swinger.updateSwingTable();
    EXPECT_NEAR (swinger.processSample (1.0f / 16.0f), 1.0f / 16.0f, 1.0e-6f);
}

TEST (QoLookupTable, guardAndInterpolation)
{
    QoLookupTable<float> table;
    EXPECT_FALSE (table.isInitialised());
    // Four points take input 0..1 over indices 0..3. 0.5 lands at index 1.5, halfway between 20
    // and 30, and inputs outside 0..1 clamp to the first or last point.
    table.initialise (4);
    for (int i = 0; i < 4; ++i)
        table.setTableValues (i, 10.0f * (float) (i + 1));
    table.prepare();
    EXPECT_EQ (table.getNumPoints(), 4);
    // The guard sits one past the last point, so interpolation at index 3 can read index 4.
    EXPECT_EQ (table.getGuardIndex(), 4);
    EXPECT_EQ (table.get (1.0f), 40.0f);
    EXPECT_NEAR (table.get (0.5f), 25.0f, 1.0e-5f);
    EXPECT_EQ (table.get (-3.0f), 10.0f);
    EXPECT_EQ (table.get (3.0f), 40.0f);

    table.setInterp (false);
    EXPECT_FALSE (table.getIterpState());
    // Without interpolation, index 1.5 reads the point below it, 20, not 30.
    EXPECT_EQ (table[0.5f], 20.0f);
    table.setInterp (true);

    // shrinking keeps the first points and makes the last one the guard
    table.initialise (2);
    EXPECT_EQ (table.getNumPoints(), 2);
    // With two points, 0.5 maps to index 0.5, halfway between 10 and 20.
    EXPECT_NEAR (table.get (0.5f), 15.0f, 1.0e-5f);
    EXPECT_EQ (table.get (1.0f), 20.0f);

    // a copied array gets its first value as the guard (a periodic table)
    juce::Array<float> periodic { 1.0f, 3.0f };
    table.setTableFromArray (periodic);
    EXPECT_EQ (table.getNumPoints(), 2);
    EXPECT_EQ (table.getUnchecked (1.0f), 3.0f);
    // One guard slot is added to the requested points.
    EXPECT_EQ (QoLookupTable<float>::getRequiredBufferSize (512), 513);

    juce::AudioBuffer<float> buffer (1, 2);
    buffer.setSample (0, 0, 0.25f);
    buffer.setSample (0, 1, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);
    // Each sample is looked up in place: 0.25 of a two-point table is index 0.25, giving 1 + 0.25
    // × 2 = 1.5.
    table.processBlock (block, 2);
    EXPECT_NEAR (buffer.getSample (0, 0), 1.5f, 1.0e-6f);
    EXPECT_EQ (buffer.getSample (0, 1), 3.0f);
}
} // namespace
