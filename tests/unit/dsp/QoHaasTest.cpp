/*
 * Checks QoHaas, a stereo stage that delays one channel according to its setting. The cases show 0
 * delaying left by 1920 samples at 48 kHz (0.04 s), 0.5 delaying neither channel, 1 delaying right
 * by 1920, linear between, and values above 1 held at 1. After a change the delay glides over
 * seconds before resting exactly on the target, and reset restarts the glide from zero.
 * processInBlocks feeds whole signals through in blocks, and impulses marks sample 0 on both
 * channels, so the delay can be read from where the impulse comes out.
 */
#include "dsp/QoHaas.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
struct Stereo
{
    // Both channels start as silence of n samples.
    explicit Stereo (size_t n) : left (n, 0.0f), right (n, 0.0f) {}
    std::vector<float> left, right;
};

void processInBlocks (QoHaas& haas, Stereo& s, size_t blockSize = 480)
{
    for (size_t start = 0; start < s.left.size(); start += blockSize)
    {
        float* channels[] = { s.left.data() + start, s.right.data() + start };
        // The last block is shortened to what remains, so lengths need not be multiples of
        // blockSize.
        juce::dsp::AudioBlock<float> block (channels, 2, std::min (blockSize, s.left.size() - start));
        haas.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
}

Stereo impulses (size_t n)
{
    Stereo s (n);
    s.left[0] = s.right[0] = 1.0f;
    return s;
}
} // namespace

TEST (QoHaas, settingChoosesTheDelayedChannelAndItsDelay)
{
    struct Case { float x; float left; float right; };
    // The delay falls off linearly from the centre: 0.25 is halfway to 0, giving 960, half of
    // 1920.
    const Case cases[] = { { 0.0f, 1920.0f, 0.0f }, { 0.25f, 960.0f, 0.0f }, { 0.5f, 0.0f, 0.0f },
                           { 0.75f, 0.0f, 960.0f }, { 1.0f, 0.0f, 1920.0f }, { 1.3f, 0.0f, 1920.0f } };
    QoHaas haas;
    haas.prepare ({ 48000.0, 480, 2 });

    for (const auto& c : cases)
    {
        haas.setHaas (c.x);
        EXPECT_FLOAT_EQ (haas.getTargetDelaySamples (0), c.left) << c.x;
        EXPECT_FLOAT_EQ (haas.getTargetDelaySamples (1), c.right) << c.x;
    }
}

TEST (QoHaas, centrePassesBothChannelsStraightThrough)
{
    QoHaas haas;
    haas.prepare ({ 48000.0, 480, 2 });
    haas.setHaas (0.5f);
    auto s = impulses (960);
    processInBlocks (haas, s);
    EXPECT_EQ (s.left, impulses (960).left);
    EXPECT_EQ (s.right, impulses (960).right);
}

TEST (QoHaas, aJumpGlidesOverSecondsThenSnapsToTheExactDelay)
{
    for (const auto rate : { 22050.0, 48000.0, 192000.0 })
    {
        QoHaas haas;
        haas.prepare ({ rate, 480, 2 });
        haas.setHaas (1.0f);
        // The full delay in samples, the same 0.04 s at every rate, for example 882 at 22050 Hz.
        const auto target = (size_t) (0.04 * rate);

        // Half a second in, an impulse comes out well before the full delay.
        Stereo first ((size_t) (rate * 0.5));
        // Half a second of silence lets the glide start, so the impulse shows how far it has got.
        processInBlocks (haas, first);
        auto early = impulses (target);
        processInBlocks (haas, early);
        // Index of the largest right-channel sample, where the delayed impulse arrived.
        const auto earlyPeak = std::max_element (early.right.begin(), early.right.end()) - early.right.begin();
        EXPECT_EQ (early.left[0], 1.0f);
        EXPECT_GT (earlyPeak, 0);
        // Below three quarters of the target shows the delay is still gliding, not already at its
        // full value.
        EXPECT_LT ((size_t) earlyPeak, target * 3 / 4) << rate;

        // Twenty seconds of silence lets the glide settle onto the target.
        Stereo settle ((size_t) (rate * 20.0));
        processInBlocks (haas, settle);

        auto s = impulses (target + 10);
        processInBlocks (haas, s);
        EXPECT_EQ (s.left[0], 1.0f);
        // Once settled, the whole delay is exact: the impulse is a full 1 at the target with only
        // zeros before it.
        EXPECT_EQ (s.right[target], 1.0f) << rate;
        for (size_t i = 0; i < target; ++i)
            ASSERT_EQ (s.right[i], 0.0f) << rate;
    }
}

TEST (QoHaas, resetRestartsTheGlideFromZeroDelay)
{
    QoHaas haas;
    haas.prepare ({ 48000.0, 480, 2 });
    haas.setHaas (0.0f);
    // Setting 0 delays left, and twenty seconds let it reach its full 1920 samples before reset.
    Stereo settle (48000 * 20);
    processInBlocks (haas, settle);

    haas.reset();
    auto s = impulses (2400);
    processInBlocks (haas, s);
    const auto peak = std::max_element (s.left.begin(), s.left.end()) - s.left.begin();
    // After reset the left impulse peaks within 100 samples, so the delay has restarted near zero
    // rather than at 1920.
    EXPECT_LT (peak, 100);
}

TEST (QoHaas, atRestAWholeOrFractionalDelayReadsTheRingAcrossItsWrap)
{
    struct Case { float x; float delay; };
    // The delays follow the linear law: 0.123 gives (0.5 - 0.123) × 2 × 1920 = 1447.68 on the
    // left, and 0.9 gives (0.9 - 0.5) × 2 × 1920 = 1536 on the right.
    const Case cases[] { { 0.0f, 1920.0f }, { 0.123f, 1447.68f }, { 0.75f, 960.0f }, { 0.9f, 1536.0f } };
    for (const auto& c : cases)
    {
        QoHaas haas;
        haas.prepare ({ 48000.0, 480, 2 });
        haas.setHaas (c.x);
        Stereo settle (48000 * 20 + 137); // an uneven length, so later blocks straddle the ring's end
        processInBlocks (haas, settle);

        // Settings below 0.5 delay channel 0 (left); the others delay channel 1.
        const auto delayed = c.x < 0.5f ? 0 : 1;
        ASSERT_FLOAT_EQ (haas.getTargetDelaySamples (delayed), c.delay) << c.x;
        const auto delay = haas.getTargetDelaySamples (delayed); // as rounded in float
        const auto whole = (size_t) delay;
        // For 1447.68 this gives whole 1447 and fraction about 0.68, so the impulse splits into
        // about 0.32 at 1447 and 0.68 at 1448.
        const auto fraction = delay - (float) whole;
        // Three rounds in blocks of 331 start the read at different places in the ring.
        for (int round = 0; round < 3; ++round)
        {
            auto s = impulses (whole + 500);
            processInBlocks (haas, s, 331);
            const auto& out = delayed == 0 ? s.left : s.right;
            // The other channel is not delayed, so its impulse stays at sample 0.
            EXPECT_EQ ((delayed == 0 ? s.right : s.left)[0], 1.0f) << c.x;
            EXPECT_NEAR (out[whole], 1.0f - fraction, 1e-3f) << c.x << " round " << round;
            EXPECT_NEAR (out[whole + 1], fraction, 1e-3f) << c.x << " round " << round;
            for (size_t i = 0; i < whole; ++i)
                ASSERT_EQ (out[i], 0.0f) << c.x << " at " << i;
        }
    }
}
