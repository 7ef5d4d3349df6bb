#include "engine/mod/TwodLfoShapeHelper.h"
#include "unit/support/ModRackFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int xChannel = ModIds::firstTwodLfo;
constexpr int yChannel = ModIds::firstTwodLfo + 1;
constexpr float pi = juce::MathConstants<float>::pi;
constexpr double rate = 48000.0;

// Two-dimensional LFO 1 drawing a full-size circle from phase 0 (host stopped at 0).
struct TwodLfo : ModRackFixture
{
    TwodLfo()
    {
        set ("M_G0_s0", 4);
        setHost (0.0, false, 120.0f);
        setRack ("MOD:330");
    }

    float x (int i) const { return sample (xChannel, i); }
    float y (int i) const { return sample (yChannel, i); }

    // Cycles per second measured from the angle of the circle over numBlocks blocks.
    double measuredRate (int numBlocks)
    {
        for (int b = 0; b < 4; ++b)
            run (512); // past the frequency glide
        double turns = 0.0;
        float previous = std::atan2 (y (511), x (511));
        for (int b = 0; b < numBlocks; ++b)
        {
            run (512);
            for (int i = 0; i < 512; ++i)
            {
                const float angle = std::atan2 (y (i), x (i));
                float step = angle - previous;
                if (step < -pi)
                    step += 2.0f * pi;
                if (step > pi)
                    step -= 2.0f * pi;
                turns += step / (2.0f * pi);
                previous = angle;
            }
        }
        return std::abs (turns) / (numBlocks * 512 / rate);
    }
};
} // namespace

TEST (QoTwodLfoEngine, circleStartsAtTheRightAndKeepsItsRadius)
{
    TwodLfo lfo;
    lfo.run (512);
    EXPECT_NEAR (lfo.x (0), 0.5f, 1.0e-3f);
    EXPECT_NEAR (lfo.y (0), 0.0f, 1.0e-3f);
    for (int i = 0; i < 512; ++i)
        ASSERT_NEAR (std::hypot (lfo.x (i), lfo.y (i)), 0.5f, 1.0e-4f) << i;

    // The display shows the block's last point, before the halving.
    EXPECT_NEAR (std::hypot ((float) lfo.modData.twodLfoData[0].dispX, (float) lfo.modData.twodLfoData[0].dispY), 1.0f, 1.0e-4f);
    EXPECT_NEAR (0.5f * lfo.modData.twodLfoData[0].dispX.load(), lfo.x (511), 1.0e-6f);

    // Size jumps at the next block; size 0 silences both outputs.
    lfo.set ("M_G0_m0", 0.5f);
    lfo.run (64);
    EXPECT_NEAR (std::hypot (lfo.x (0), lfo.y (0)), 0.25f, 1.0e-4f);
    lfo.set ("M_G0_m0", 0.0f);
    lfo.run (64);
    EXPECT_NEAR (lfo.x (10), 0.0f, 1.0e-6f);
    EXPECT_NEAR (lfo.y (10), 0.0f, 1.0e-6f);
}

TEST (QoTwodLfoEngine, shapeGlidesOver512Samples)
{
    TwodLfo lfo;
    lfo.set ("M_G0_k0", 0.0f); // 0.01 Hz: the angle barely moves during the glide
    lfo.run (512);

    lfo.set ("M_G0_l0", 1.0f); // the circle turns over: X = -cos
    lfo.run (512);
    EXPECT_NEAR (lfo.x (255), 0.5f * std::cos (pi * 256.0f / 512.0f), 0.01f);
    EXPECT_NEAR (lfo.x (511), -0.5f, 0.01f);
}

TEST (QoTwodLfoEngine, syncedRateFollowsDivisionAndFeel)
{
    struct Case
    {
        int division, syncType;
        double hz;
    };
    const Case cases[] = { { 9, 0, 2.0 }, { 9, 1, 3.0 }, { 9, 2, 4.0 / 3.0 }, { 8, 0, 1.0 } };
    for (const auto& c : cases)
    {
        TwodLfo lfo;
        lfo.set ("M_G0_h0", 1);
        lfo.set ("M_G0_j0", c.division);
        lfo.set ("M_G0_i0", c.syncType);
        EXPECT_NEAR (lfo.measuredRate (40), c.hz, c.hz * 0.005) << c.division << " " << c.syncType;
    }
}

TEST (QoTwodLfoEngine, followsTheHostPositionWhileSynced)
{
    TwodLfo rack;
    rack.set ("M_G0_h0", 1);
    rack.set ("M_G0_j0", 9); // one cycle per beat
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

TEST (QoTwodLfoEngine, switchedOffHoldsItsPhaseAndDisplay)
{
    TwodLfo lfo;
    lfo.run (512);
    const float lastX = lfo.x (511);
    const float dispX = lfo.modData.twodLfoData[0].dispX;

    lfo.set ("M_G0_a0", 0);
    for (int b = 0; b < 10; ++b)
    {
        lfo.run (512);
        ASSERT_EQ (lfo.x (100), 0.0f);
        ASSERT_EQ (lfo.y (100), 0.0f);
    }
    EXPECT_EQ ((float) lfo.modData.twodLfoData[0].dispX, dispX);

    lfo.set ("M_G0_a0", 1);
    lfo.run (64);
    EXPECT_NEAR (lfo.x (0), lastX, 1.0e-3f);
}

// The figure does not depend on how the host cuts the stream: blocks with a tail of one to
// three samples, blocks inside the start's rate glide and inside the Shape glide, and
// blocks of a steady rate all join into the same signal as whole 512-sample blocks, up to
// the float rounding of phase ramps that restart from the exact phase every block (a
// sample out of place would differ by far more).
TEST (QoTwodLfoEngine, blockSizesJoinIntoTheSameSignal)
{
    for (int figure = 0; figure < TwodLfoShapeHelper::numFigures; ++figure)
    {
        const auto render = [figure] (std::initializer_list<int> blockSizes) {
            TwodLfo lfo;
            lfo.set ("M_G0_s0", figure);
            lfo.set ("M_G0_k0", 0.8f);
            lfo.set ("M_G0_l0", 0.3f);
            std::vector<float> xy;
            for (int total = 0; total < 2048;)
                for (const int n : blockSizes)
                {
                    lfo.run (n);
                    for (int i = 0; i < n; ++i)
                    {
                        xy.push_back (lfo.x (i));
                        xy.push_back (lfo.y (i));
                    }
                    total += n;
                }
            xy.resize (2 * 2048);
            return xy;
        };
        const auto whole = render ({ 512 });
        const auto cut = render ({ 7, 33, 130, 1, 64, 2, 275 });
        for (size_t i = 0; i < whole.size(); ++i)
            ASSERT_NEAR (cut[i], whole[i], 1.0e-5f) << "figure " << figure << " value " << i;
    }
}
