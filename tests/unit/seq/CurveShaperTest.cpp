#include "engine/mod/CurveShaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

TEST (CurveShaper, bendsTheSegmentByItsCurvature)
{
    CurveShaper shaper;
    struct Case
    {
        float curvature;
        float lo, hi; // expected range at the middle of a 0 -> 1 segment over 100 units
    };
    const Case cases[] = {
        { 0.0f, 0.5f, 0.5f },
        { 0.0009f, 0.5f, 0.5f },  // below the threshold: straight
        { 1.0f, 0.0f, 0.01f },    // leaves slowly, arrives late
        { -1.0f, 0.99f, 1.0f },   // mirror image
        { 0.5f, 0.05f, 0.45f },
        { -0.5f, 0.55f, 0.95f },
    };
    for (const auto& c : cases)
    {
        const auto y = shaper.process (50.0f, 0.0f, 0.0f, 100.0f, 1.0f, c.curvature);
        EXPECT_GE (y, c.lo - 1.0e-6f) << c.curvature;
        EXPECT_LE (y, c.hi + 1.0e-6f) << c.curvature;
    }

    // Positive and negative bends are mirror images about the segment's centre.
    for (float x : { 10.0f, 30.0f, 70.0f })
        EXPECT_NEAR (shaper.process (x, 0, 0, 100, 1, 0.7f), 1.0f - shaper.process (100.0f - x, 0, 0, 100, 1, -0.7f), 1.0e-5f);

    // End points are met exactly for every curvature.
    for (float c : { -1.0f, -0.3f, 0.0f, 0.3f, 1.0f })
    {
        EXPECT_NEAR (shaper.process (0.0f, 0, 0.2f, 100, 0.8f, c), 0.2f, 1.0e-6f);
        EXPECT_NEAR (shaper.process (100.0f, 0, 0.2f, 100, 0.8f, c), 0.8f, 1.0e-6f);
    }
}

TEST (CurveShaper, malformedInputsStayFiniteAndInsideTheSegment)
{
    CurveShaper shaper;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float x, x0, y0, x1, y1, c;
    };
    const Case cases[] = {
        { -900.0f, 0, 0.5f, 1, 0.5f, -1.0f },   // far before a flat segment
        { 5000.0f, 0, 0.5f, 1, 0.5f, 1.0f },    // far beyond it
        { 0.5f, 0, 0, 1, 1, 5.0f },             // bend far outside -1..1
        { 0.5f, 0, 0, 1, 1, -5.0f },
        { 0.5f, 0, 0, 1, 1, nan },
        { 0.5f, 3, 0, 1, 1, 0.8f },             // end before start
    };
    for (const auto& c : cases)
    {
        const auto y = shaper.process (c.x, c.x0, c.y0, c.x1, c.y1, c.c);
        ASSERT_TRUE (std::isfinite (y));
        EXPECT_GE (y, std::min (c.y0, c.y1) - 1.0e-6f);
        EXPECT_LE (y, std::max (c.y0, c.y1) + 1.0e-6f);
    }
}

TEST (CurveShaper, followsItsExponentialLawAcrossEveryBend)
{
    // The curve's own definition in double, y0 + (y1 - y0) (e^(t k) - 1) / (e^k - 1), over a
    // dense grid of bends from the gentlest (where two small exponentials are divided) to
    // the steepest (k near 50.6, where e^(t k) spans 22 decades) and of positions.
    CurveShaper shaper;
    double worst = 0.0;
    for (int step = 0; step <= 600; ++step)
    {
        const auto magnitude = (float) std::pow (1000.0, step / 600.0 - 1.0); // 0.001 .. 1
        for (float curvature : { magnitude, -magnitude })
        {
            const auto m = 0.91 * std::pow (1.2 * (double) magnitude, 0.41);
            const auto k = m / (1.0 - m);
            const auto bend = CurveShaper::bendOf (curvature);
            for (int i = 0; i <= 2000; ++i)
            {
                const auto x = 0.05f * (float) i;
                // the position along the segment as float measures it
                const auto t = (double) (curvature > 0.0f ? x / 100.0f : (100.0f - x) / 100.0f);
                const auto bent = std::expm1 (t * k) / std::expm1 (k);
                const auto expected = curvature > 0.0f ? -0.3 + 1.1 * bent : 0.8 - 1.1 * bent;
                const auto difference = std::abs (shaper.process (x, 0.0f, -0.3f, 100.0f, 0.8f, bend) - expected);
                ASSERT_LT (difference, 1.0e-6) << "curvature " << curvature << " at " << x;
                worst = std::max (worst, difference);
            }
        }
    }
    RecordProperty ("largestDifference", std::to_string (worst));
}

TEST (CurveShaper, runsGiveWhatSinglePositionsGive)
{
    // Every bend over positions before, inside and beyond a segment, in runs of every length
    // up to three groups and a tail; beyond its end a segment ends at the position itself.
    CurveShaper shaper;
    const float positions[] { -40.0f, 0.0f, 0.37f, 12.5f, 50.0f, 99.9f, 100.0f, 100.4f, 180.0f, 33.3f, 66.6f, 7.0f, 91.0f };
    for (float curvature : { 0.0f, 0.001f, 0.3f, 1.0f, -0.02f, -0.6f, -1.0f })
    {
        const auto bend = CurveShaper::bendOf (curvature);
        for (int length = 1; length <= (int) std::size (positions); ++length)
        {
            float run[std::size (positions)];
            std::copy (positions, positions + length, run);
            shaper.processRun (run, length, 0.0f, -0.3f, 100.0f, 0.8f, bend);
            // the form for runs that stay within the segment: the positions outside it moved in
            float within[std::size (positions)];
            std::transform (positions, positions + length, within, [] (float x) { return std::clamp (x, 0.0f, 100.0f); });
            float withinFromRun[std::size (positions)];
            std::copy (within, within + length, withinFromRun);
            shaper.processRunWithin (within, length, 0.0f, -0.3f, 100.0f, 0.8f, bend);
            shaper.processRun (withinFromRun, length, 0.0f, -0.3f, 100.0f, 0.8f, bend);
            for (int i = 0; i < length; ++i)
            {
                const auto x = positions[i];
                const auto single = shaper.process (x, 0.0f, -0.3f, std::max (100.0f, x), 0.8f, bend);
                ASSERT_EQ (run[i], std::clamp (single, 0.0f, 1.0f)) << "curvature " << curvature << " at " << x;
                ASSERT_EQ (within[i], withinFromRun[i]) << "within the end, curvature " << curvature << " at " << x;
            }
        }
    }

    for (float curvature : { 0.0f, 0.5f, -0.5f })
    {
        float nans[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN() };
        shaper.processRun (nans, 1, 0.0f, 0.2f, 100.0f, 0.8f, CurveShaper::bendOf (curvature));
        shaper.processRunWithin (nans + 1, 1, 0.0f, 0.2f, 100.0f, 0.8f, CurveShaper::bendOf (curvature));
        for (float y : nans)
            EXPECT_TRUE (y >= 0.2f && y <= 0.8f) << "a NaN position reads inside the segment, not " << y;
    }
}
