#include "ModRackFixture.h"

#include "engine/mod/TwodLfoShapeHelper.h"

#include <gtest/gtest.h>

namespace
{
std::pair<float, float> pointOf (int figure, float phase, float shape)
{
    float x = 0.0f, y = shape * TwodLfoShapeHelper::controlScale (figure);
    TwodLfoShapeHelper().processShapeSig (figure, &x, &y, &phase, 1);
    return { x, y };
}
} // namespace

TEST (TwodLfoShapeHelper, FiguresAtKeyPhases)
{
    const float pi = juce::MathConstants<float>::pi;
    struct Case { int figure; float phase; float shape; float x; float y; };
    const Case cases[] {
        { 4, 0.0f, 0.0f, 1.0f, 0.0f },     { 4, 0.25f, 0.0f, 0.0f, 1.0f },
        { 4, 0.0f, 1.0f, -1.0f, 0.0f },    { 4, 0.25f, 1.0f, 0.0f, -1.0f },
        { 0, 0.125f, 0.0f, std::sin (pi / 4), 1.0f }, { 0, 0.125f, 0.7f, std::sin (pi / 4 + 0.7f * 3.14f), 1.0f },
        { 1, 0.0f, 0.0f, 1.0f, 0.0f },     { 1, 0.25f, 0.0f, 0.0f, 1.0f },
        { 3, 0.0f, 0.25f, std::cos (pi / 2), -std::sin (pi / 2) }, { 3, 0.5f, 0.0f, 0.4f, 0.0f },
        { 5, 0.0f, 0.0f, 0.6f, 0.0f },     { 2, 0.0f, 0.0f, 1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        const auto [x, y] = pointOf (c.figure, c.phase, c.shape);
        EXPECT_NEAR (x, c.x, 1.0e-5f) << "figure " << c.figure << " phase " << c.phase;
        EXPECT_NEAR (y, c.y, 1.0e-5f) << "figure " << c.figure << " phase " << c.phase;
    }

    for (int figure : { 6, -1 })
    {
        float x = 0.3f, y = 0.4f, phase = 0.1f;
        TwodLfoShapeHelper().processShapeSig (figure, &x, &y, &phase, 1);
        EXPECT_EQ (x, 0.3f);
        EXPECT_EQ (y, 0.4f);
    }
}

TEST (TwodLfoShapeHelper, PathFitsTheBoundsAndCloses)
{
    juce::Path path;
    TwodLfoShapeHelper().createShapePath (path, 4, { 0.0f, 0.0f, 100.0f, 50.0f }, 5.0f, 0.0f, 1.0f);
    juce::Path::Iterator it (path);
    std::vector<juce::Point<float>> points;
    while (it.next())
        points.push_back ({ it.x1, it.y1 });
    ASSERT_EQ (points.size(), 101u);
    EXPECT_NEAR (points.front().x, 105.0f, 1.0e-3f);
    EXPECT_NEAR (points.front().y, 30.0f, 1.0e-3f);
    EXPECT_NEAR (points.back().x, 105.0f, 1.0e-2f);
    EXPECT_NEAR (points.back().y, 30.0f, 1.0e-2f);

    juce::Path untouched;
    TwodLfoShapeHelper().createShapePath (untouched, 6, { 0.0f, 0.0f, 100.0f, 50.0f }, 5.0f, 0.0f, 1.0f);
    EXPECT_TRUE (untouched.isEmpty());
}

TEST (QoTwodLfoEngine, CircleRunsOnItsTwoChannelsAtItsRate)
{
    ModRackFixture rack;
    rack.set ("M_G1_s0", 4);     // unit 2: channels 34 and 35
    rack.set ("M_G1_m0", 1.0f);  // size at its maximum
    rack.set ("M_G1_k0", 0.6f);
    rack.setRack ("MOD:340");
    float largestRadius = 0.0f;
    for (int b = 0; b < 40; ++b)
    {
        rack.run (512);
        for (int i = 0; i < 512; i += 7)
        {
            const float radius = std::hypot (rack.sample (34, i), rack.sample (35, i));
            EXPECT_NEAR (radius, 0.5f, 1.0e-3f);
            largestRadius = std::max (largestRadius, radius);
        }
    }
    EXPECT_NEAR (rack.modData.twodLfoData[1].dispX.load() * 0.5f, rack.sample (34, 511), 1.0e-6f);
    EXPECT_NEAR (std::hypot (rack.modData.twodLfoData[1].dispX.load(), rack.modData.twodLfoData[1].dispY.load()), 1.0f, 1.0e-3f);
}

TEST (QoTwodLfoEngine, ShapeGlidesSizeJumpsAndOffWritesZeros)
{
    // a nearly still circle (0.01 Hz) near phase 0, so X = 0.5 size cos (c) shows the Shape control
    ModRackFixture rack;
    rack.set ("M_G0_s0", 4);
    rack.set ("M_G0_k0", 0.0f);
    rack.set ("M_G0_m0", 0.0f); // size 0 is limited to 1e-7
    rack.setRack ("MOD:330");
    rack.run (512);
    EXPECT_LT (std::abs (rack.sample (32, 100)), 1.0e-6f);

    rack.set ("M_G0_m0", 1.0f);
    rack.set ("M_G0_l0", 1.0f);
    rack.run (512);
    EXPECT_NEAR (rack.sample (32, 0), 0.5f, 1.0e-3f) << "size applies from the first sample";
    EXPECT_NEAR (rack.sample (32, 255), 0.5f * std::cos (juce::MathConstants<float>::pi * 256.0f / 512.0f), 2.0e-3f)
        << "the shape glides over 512 samples";
    EXPECT_NEAR (rack.sample (32, 511), -0.5f, 1.0e-3f);

    rack.set ("M_G0_a0", 0);
    rack.run (64);
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ (rack.sample (32, i), 0.0f);
        ASSERT_EQ (rack.sample (33, i), 0.0f);
    }
}

TEST (QoTwodLfoEngine, SyncedFigureLocksToTheHostPosition)
{
    ModRackFixture rack;
    rack.set ("M_G0_s0", 4);
    rack.set ("M_G0_m0", 1.0f);
    rack.set ("M_G0_h0", 1);
    rack.set ("M_G0_j0", 9); // one cycle per beat
    rack.setRack ("MOD:330");
    for (double ppq : { 8.25, 3.5, 100.0 })
    {
        rack.setHost (ppq, true, 120.0f);
        rack.run (64);
        const float angle = std::atan2 (rack.sample (33, 0), rack.sample (32, 0));
        const float expected = (float) std::remainder (2.0 * juce::MathConstants<double>::pi * (ppq + 1.0 / 24000.0),
                                                       2.0 * juce::MathConstants<double>::pi);
        EXPECT_NEAR (angle, expected, 2.0e-3f) << ppq;
    }
}
