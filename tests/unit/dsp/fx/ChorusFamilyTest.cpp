/*
 * Checks the chorus-style units built on delay lines. It covers QoChorus setter mappings and
 * clamps, and that its line holds the longest centre delay plus sweep at every rate and places an
 * impulse there. It covers QoFlanger's resting delay and feedback range, QoTriChorus's voice
 * offsets and stereo routing, and QoVibrato's fully wet output. Each timing check sets rate and
 * depth to 0 so the echo sits at a resting delay, then finds it with fxtest::peakIndex.
 */
#include "unit/support/FxTestSignals.h"
#include "dsp/fx/QoChorus.h"
#include "dsp/fx/QoFlanger.h"
#include "dsp/fx/QoTriChorus.h"
#include "dsp/fx/QoVibrato.h"

#include <gtest/gtest.h>

TEST (Chorus, setterMappingsAndClamps)
{
    QoChorus chorus;
    struct Case { std::function<void()> set; std::function<float()> get; float expected; const char* what; };
    // Cases run in turn on one chorus, and each value is read back before the next case changes
    // anything. Centre delay is held to 1–100 ms, and mix stops at 0.5. Feedback maps 1 to 0.9 and
    // 0.5 to 0.225, which is 0.9 × 0.5².
    const Case cases[] {
        { [&] { chorus.setCentreDelay (0.2f); }, [&] { return chorus.getCentreDelay(); }, 1.0f, "centre floor" },
        { [&] { chorus.setCentreDelay (250.0f); }, [&] { return chorus.getCentreDelay(); }, 100.0f, "centre ceiling" },
        { [&] { chorus.setMix (1.0f); }, [&] { return chorus.getMix(); }, 0.5f, "mix at most an equal blend" },
        { [&] { chorus.setMix (3.0f); }, [&] { return chorus.getMix(); }, 0.5f, "mix above range" },
        { [&] { chorus.setFeedback (1.0f); }, [&] { return chorus.getFeedback(); }, 0.9f, "feedback 1" },
        { [&] { chorus.setFeedback (0.5f); }, [&] { return chorus.getFeedback(); }, 0.225f, "feedback 0.5" },
        { [&] { chorus.setDepth (0.0f); }, [&] { return chorus.getDepth(); }, 0.01f, "depth floor" },
        { [&] { chorus.setHpFreq (0.5f); }, [&] { return chorus.getHighPassHz(); }, 141.42f, "high-pass mid" },
        { [&] { chorus.setLpFreq (0.5f); }, [&] { return chorus.getLowPassHz(); }, 4000.0f, "low-pass mid" },
    };
    for (const auto& c : cases)
    {
        c.set();
        // The tolerance is relative: one part in a thousand of the expected value.
        EXPECT_NEAR (c.get(), c.expected, c.expected * 1.0e-3f) << c.what;
    }
}

TEST (Chorus, lineHoldsTheLongestDelayAtEveryRate)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        QoChorus chorus;
        chorus.prepare ({ rate, 256, 2 });
        // The capacity must cover the maximum centre delay plus the modulation swing, rounded up
        // to whole samples at this rate.
        EXPECT_GE (chorus.getLineCapacity(), (int) std::ceil ((QoChorus::maxCentreMs + QoChorus::modSwingMs) * 0.001 * rate)) << rate;

        // An impulse at the longest centre delay with no sweep arrives where it should.
        chorus.setCentreDelay (100.0f);
        chorus.setRate (0.0f);
        chorus.setDepth (0.0f);
        chorus.setMix (1.0f);
        // reset comes after the setters, so the run starts from an empty line.
        chorus.reset();
        auto buffer = fxtest::impulse (1, (int) (0.12 * rate));
        fxtest::run (chorus, buffer);
        // Even at depth 0, the 0.01 depth floor adds a small term: 5 × 0.01 × 0.99999 × 0.5^0.7 ≈
        // 0.031 ms. At 48 kHz the echo therefore lands at round(100.031 × 48) = 4801.
        const auto expected = (int) std::round ((100.0 + 5.0 * 0.01 * 0.99999 * std::pow (0.5, 0.7)) * 0.001 * rate);
        // The search starts at sample 10, past the dry impulse kept by the 0.5 mix. The found
        // index may be one sample off.
        EXPECT_NEAR (fxtest::peakIndex (buffer, 0, 10), expected, 1) << rate;
    }
}

TEST (Flanger, restingDelayIsThirtyOneSamplesPlusTheCentre)
{
    QoFlanger flanger;
    // These settings come before prepare, so they must survive it.
    flanger.setCentreDelay (1.0f);
    flanger.setRate (0.0f);
    flanger.setDepth (0.0f);
    flanger.setMix (1.0f);
    flanger.prepare ({ 44100.0, 256, 1 });
    // At 44.1 kHz the 1 ms centre is 44.1 samples; adding 31 gives 75.1.
    EXPECT_FLOAT_EQ (flanger.getRestingDelaySamples (0), 75.1f);

    // The sine wave starts at its minimum: phase 0 adds nothing, so the echo sits at 75.1.
    auto buffer = fxtest::impulse (1, 140);
    fxtest::run (flanger, buffer);
    EXPECT_EQ (fxtest::peakIndex (buffer, 0), 75);

    struct Case { float x; float expected; };
    // Feedback maps 0 to 0.15 and 1 to 0.93, and holds inputs outside 0 to 1 at those ends.
    for (const auto c : { Case { 0.0f, 0.15f }, Case { 1.0f, 0.93f }, Case { -2.0f, 0.15f }, Case { 4.0f, 0.93f } })
    {
        flanger.setFeedback (c.x);
        EXPECT_NEAR (flanger.getFeedback(), c.expected, 1.0e-6f) << c.x;
    }
}

TEST (TriChorus, voicesSitAtTheCentreDelayPlusTheirOffsetsAndTheCentreReachesBothSides)
{
    QoTriChorus chorus;
    chorus.setDepth (0.0f, 0.0f, 0.0f);
    chorus.setMix (2.0f); // the wet proportion stops at 0.5
    chorus.prepare ({ 48000.0, 256, 2 });

    auto buffer = fxtest::impulse (2, 512, 0);
    fxtest::run (chorus, buffer);
    const auto centre = (int) std::round (6.5 * 48.0); // 312
    // The window from 10 to 302 holds only the left voice, at 312 − 23 = 289. The window from 307
    // to 400 finds the centre voice on the same channel.
    EXPECT_EQ (fxtest::peakIndex (buffer, 0, 10, centre - 10), centre - 23) << "left voice";
    EXPECT_EQ (fxtest::peakIndex (buffer, 0, centre - 5, 400), centre) << "centre voice on the left";
    EXPECT_EQ (fxtest::peakIndex (buffer, 1, 10), centre) << "centre voice on the right";
    // Both echoes pass the same filters; the centre voice carries 0.7 of the input.
    EXPECT_NEAR (buffer.getSample (1, centre) / buffer.getSample (0, centre - 23), 0.7f, 0.01f);

    // Nothing on the right input, so the right voice (+37) is silent.
    EXPECT_LT (std::abs (buffer.getSample (1, centre + 37)), 1.0e-3f);
}

TEST (Vibrato, isFullyWetAndRestsAtTheOneMillisecondFloor)
{
    QoVibrato vibrato;
    vibrato.setRate (0.0f);
    vibrato.setDepth (0.0f);
    vibrato.prepare ({ 48000.0, 256, 1 });
    auto buffer = fxtest::impulse (1, 256);
    fxtest::run (vibrato, buffer);
    // At 48 kHz the 1 ms floor is 48 samples.
    EXPECT_EQ (fxtest::peakIndex (buffer, 0), 48);
    EXPECT_LT (std::abs (buffer.getSample (0, 0)), 1.0e-3f) << "no dry share";
}
