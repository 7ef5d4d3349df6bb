/*
 * Checks QoLadderFilter against juce::dsp::LadderFilter and against its own laws. With no octave
 * offset, every mode must match JUCE within 1e-6, including the resonance ramp when that changes.
 * The second argument to setCutoffFrequencyHz moves channel 1's cutoff by octaves and clamps it,
 * while channel 0 keeps the given frequency. Other tests pin the drive and resonance mappings,
 * saturation beyond a fixed input, state kept on a same-mode call but cleared on a new mode,
 * pass-through when disabled or bypassed, and finite output at extreme settings.
 */
#include "dsp/QoLadderFilter.h"
#include "unit/support/StereoSignal.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
using Mode = juce::dsp::LadderFilterMode;

// Two channels in blocks of up to 512 samples at the given rate.
juce::dsp::ProcessSpec specAt (double rate) { return { rate, 512, 2 }; }

template <typename Filter>
void run (Filter& filter, StereoSignal& s)
{
    auto block = s.block();
    filter.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

TEST (QoLadderFilter, withoutOffsetMatchesJucesLadderInEveryMode)
{
    // All six LadderFilterMode values, reached by casting 0 to 5.
    for (int m = 0; m < 6; ++m)
    {
        QoLadderFilter<float> ours;
        juce::dsp::LadderFilter<float> juces;
        ours.setMode ((Mode) m);
        juces.setMode ((Mode) m);
        // An offset of 0 octaves leaves channel 1 on the same cutoff, which is what lets JUCE
        // serve as reference.
        ours.setCutoffFrequencyHz (1200.0f, 0.0f);
        juces.setCutoffFrequencyHz (1200.0f);
        ours.setDrive (2.5f);
        juces.setDrive (2.5f);
        ours.setResonance (0.3f);
        juces.setResonance (0.3f);
        ours.prepare (specAt (48000.0));
        juces.prepare (specAt (48000.0));

        auto a = StereoSignal::noise (2048, 0.8f, m);
        auto b = a;
        run (ours, a);
        run (juces, b);

        // The resonance ramps alike in both.
        ours.setResonance (0.9f);
        juces.setResonance (0.9f);
        auto c = StereoSignal::noise (4096, 0.8f, m + 10);
        auto d = c;
        run (ours, c);
        run (juces, d);

        // Both channels of the first run are compared, and the left channel of the run after the
        // resonance change.
        for (size_t i = 0; i < a.left.size(); ++i)
        {
            ASSERT_NEAR (a.left[i], b.left[i], 1e-6f) << m << " " << i;
            ASSERT_NEAR (a.right[i], b.right[i], 1e-6f) << m << " " << i;
        }
        for (size_t i = 0; i < c.left.size(); ++i)
            ASSERT_NEAR (c.left[i], d.left[i], 1e-6f) << m << " " << i;
    }
}

TEST (QoLadderFilter, offsetChannelIsClampedWhileChannelZeroIsNot)
{
    struct Case { double rate; float hz; float octaves; float expectedHz0; float expectedHz1; };
    // Channel 1 gets hz × 2^octaves, clamped: 15000 up an octave stops at 22000 at 48 kHz, 8000 up
    // two octaves stops at 11025 at 22050 Hz, and 40 down three octaves (5 Hz) is raised to 20.
    const Case cases[] = {
        { 48000.0, 1000.0f, 0.0f, 1000.0f, 1000.0f },
        { 48000.0, 30000.0f, 0.0f, 30000.0f, 30000.0f },   // no offset: neither is clamped
        { 48000.0, 1000.0f, 1.0f, 1000.0f, 2000.0f },
        { 48000.0, 1000.0f, -2.0f, 1000.0f, 250.0f },
        { 48000.0, 15000.0f, 1.0f, 15000.0f, 22000.0f },
        { 22050.0, 8000.0f, 2.0f, 8000.0f, 11025.0f },
        { 48000.0, 40.0f, -3.0f, 40.0f, 20.0f },
    };

    for (const auto& c : cases)
    {
        QoLadderFilter<double> filter;
        filter.prepare (specAt (c.rate));
        filter.setCutoffFrequencyHz (c.hz, c.octaves);
        // The cutoff coefficient is exp(-2π × hz / rate); for 1000 Hz at 48 kHz that is
        // exp(-0.1309), about 0.877.
        const auto scaler = -2.0 * juce::MathConstants<double>::pi / c.rate;
        EXPECT_DOUBLE_EQ (filter.getCutoffCoef (0), std::exp (c.expectedHz0 * scaler)) << c.hz << " " << c.octaves;
        EXPECT_NEAR (filter.getCutoffCoef (1), std::exp (c.expectedHz1 * scaler), 1e-12) << c.hz << " " << c.octaves;
    }
}

TEST (QoLadderFilter, driveAndResonanceLaws)
{
    QoLadderFilter<float> filter;
    filter.setDrive (1.0f);
    // A drive of 1 maps to an input gain of 1.0006 and a feedback drive of 1.
    EXPECT_NEAR (filter.getInputGain(), 1.0006f, 1e-6f);
    EXPECT_FLOAT_EQ (filter.getFeedbackDrive(), 1.0f);

    // Resonance maps as 0.1 + 0.9 × r: 0 gives 0.1, 0.5 gives 0.55 and 1 gives 1.
    for (const auto& [r, scaled] : { std::pair { 0.0f, 0.1f }, std::pair { 1.0f, 1.0f }, std::pair { 0.5f, 0.55f } })
    {
        filter.setResonance (r);
        // reset then updateSmoothers makes getScaledResonance report the mapped target instead of
        // a point partway along a ramp.
        filter.reset();
        filter.updateSmoothers();
        EXPECT_FLOAT_EQ (filter.getScaledResonance(), scaled) << r;
    }
}

TEST (QoLadderFilter, saturatesBeyondTheTableAndSameModeKeepsStatesWhileANewModeClearsThem)
{
    auto firstOutputFor = [] (float x)
    {
        QoLadderFilter<float> filter;
        filter.prepare (specAt (48000.0));
        filter.setCutoffFrequencyHz (5000.0f, 0.0f);
        StereoSignal s (1, x);
        run (filter, s);
        return s.left[0];
    };
    // Inputs 1 and 4 give different first outputs, so the curve is still moving there.
    EXPECT_NE (firstOutputFor (1.0f), firstOutputFor (4.0f));
    // Past that point the output saturates, so a constant 4.2 and a constant 100 give identical
    // first outputs.
    EXPECT_EQ (firstOutputFor (4.2f), firstOutputFor (100.0f));   // 1.2 x 4.2 is past 5

    QoLadderFilter<float> filter;
    filter.prepare (specAt (48000.0));
    filter.setCutoffFrequencyHz (500.0f, 0.0f);
    StereoSignal impulse (64);
    impulse.left[0] = 1.0f;
    run (filter, impulse);

    // Setting the mode the filter already has keeps its states, so the impulse still rings after
    // the call.
    filter.setMode (Mode::LPF12);   // the current mode
    StereoSignal tail (64);
    run (filter, tail);
    EXPECT_NE (tail.left[10], 0.0f);

    // A different mode clears the states, so silence in gives exact zeros out.
    filter.setMode (Mode::HPF24);
    StereoSignal silent (64);
    run (filter, silent);
    EXPECT_EQ (silent.left, std::vector<float> (64, 0.0f));
}

TEST (QoLadderFilter, disabledOrBypassedPassesTheBlockUnchanged)
{
    for (const bool bypass : { false, true })
    {
        QoLadderFilter<float> filter;
        filter.prepare (specAt (48000.0));
        // The first pass disables the filter with an unbypassed context; the second leaves it
        // enabled but bypasses the context. Each must leave the block unchanged.
        filter.setEnabled (bypass);
        auto s = StereoSignal::noise (256, 1.0f, 3);
        const auto original = s.left;
        auto block = s.block();
        juce::dsp::ProcessContextReplacing<float> context (block);
        context.isBypassed = bypass;
        filter.process (context);
        EXPECT_EQ (s.left, original);
    }
}

TEST (QoLadderFilter, staysFiniteAtEveryRateAtFullResonanceAndDrive)
{
    for (const auto rate : { 22050.0, 44100.0, 96000.0, 192000.0 })
        for (const auto hz : { 20.0f, 2000.0f, 20000.0f, 90000.0f })
        {
            QoLadderFilter<float> filter;
            filter.setMode (Mode::HPF24);
            filter.prepare (specAt (rate));
            filter.setCutoffFrequencyHz (hz, 1.5f);
            filter.setResonance (1.0f);
            filter.setDrive (10.0f);
            // Noise at amplitude 20 with a seed taken from hz; 90000 Hz lies above half the sample
            // rate at every rate tried, and the 1.5-octave offset pushes channel 1 even higher.
            auto s = StereoSignal::noise (8192, 20.0f, (int) hz);
            run (filter, s);
            for (size_t i = 0; i < s.left.size(); ++i)
                ASSERT_TRUE (std::isfinite (s.left[i]) && std::isfinite (s.right[i]) && std::abs (s.left[i]) < 100.0f) << rate << " " << hz;
        }
}
