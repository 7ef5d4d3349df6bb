/*
 * Plays step sequencer 1 in a one-unit rack, with the host running at 120 BPM, and samples its
 * output on channel 24 at known points of each 6000-sample step. It checks step order over a
 * range, linked steps, shapes, gate, polarity, free rate and the off switch. play advances the
 * host position by blockSize/24000 beats per block, so the position stays in line with the samples
 * produced.
 */
#include "ModRackFixture.h"

#include <gtest/gtest.h>

namespace
{
juce::String stepId (char firstLetter, char secondLetter, int item)
{
    // Items below 10 take the first letter and the rest take the second, followed by the last
    // digit: step 12 with 'l' and 'm' gives M_E0_m2.
    return "M_E0_" + juce::String::charToString (item < 10 ? firstLetter : secondLetter) + juce::String (item % 10);
}

// Step sequencer 1, synced at 1/16 (6000 samples a step at 120 BPM) with the host
// running from position 0.
struct StepSeqRack : ModRackFixture
{
    StepSeqRack() { setRack ("MOD:250"); }

    void setStep (int step, float value, int shape = 0)
    {
        set (stepId ('l', 'm', step), value);
        set (stepId ('s', 't', step), shape);
    }
    void link (int step) { set (stepId ('q', 'r', step), 1); }

    std::vector<float> play (int numBlocks, int blockSize = 500)
    {
        std::vector<float> out;
        double ppq = 0.0;
        for (int b = 0; b < numBlocks; ++b, ppq += blockSize / 24000.0)
        {
            setHost (ppq, true, 120.0f);
            run (blockSize);
            for (int i = 0; i < blockSize; ++i)
                out.push_back (sample (24, i));
        }
        return out;
    }
};

// The value in the middle of each step of 6000 samples.
std::vector<float> midStepValues (const std::vector<float>& out, int numSteps)
{
    std::vector<float> values;
    for (int k = 0; k < numSteps; ++k)
        values.push_back (out[(size_t) (6000 * k + 3000)]);
    return values;
}
} // namespace

TEST (QoStepSeqEngine, PlaysItsRangeInOrderAcrossCycles)
{
    struct Case { int first; int last; std::vector<int> steps; };
    const Case cases[] {
        { 4, 7, { 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5 } },
        { 0, 2, { 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2 } },
    };
    for (const auto& c : cases)
    {
        StepSeqRack rack;
        for (int step = 0; step < 16; ++step)
            rack.setStep (step, (float) (step + 1) / 16.0f);
        rack.set ("M_E0_d0", c.first);
        rack.set ("M_E0_e0", c.last);
        // 220 blocks of 500 give 110000 samples, enough for 18 steps of 6000.
        const auto values = midStepValues (rack.play (220), 18);
        for (size_t k = 1; k < c.steps.size(); ++k) // step 0 still ramps the output level up
            EXPECT_NEAR (values[k], (float) (c.steps[k] + 1) / 16.0f, 1.0e-4f) << "step " << k;
    }
}

TEST (QoStepSeqEngine, LinkedStepsPlayOneShapeWithTheFirstStepsValue)
{
    StepSeqRack rack;
    rack.setStep (2, 0.8f, 4); // "up"
    rack.setStep (3, 0.1f, 1); // ignored inside the run
    rack.setStep (4, 0.1f, 1);
    // Linking 2 to 3 and 3 to 4 makes steps 2–4 one run that uses step 2's value and shape over
    // 18000 samples.
    rack.link (2);
    rack.link (3);
    const auto out = rack.play (72);
    // Halfway through the run, 9000 samples in, the up ramp stands at 0.8 × 0.5.
    const float halfWay = out[6000 * 2 + 9000];
    EXPECT_NEAR (halfWay, 0.8f * 0.5f, 0.01f) << "the ramp spans all three steps";
    EXPECT_NEAR (out[6000 * 5 - 10], 0.8f, 0.01f);
    // 100 samples into the run, the ramp stands at 0.8 × 100 / 18000.
    EXPECT_NEAR (out[6000 * 2 + 100], 0.8f * 100.0f / 18000.0f, 0.01f);
}

TEST (QoStepSeqEngine, ShapesGateAndPolarity)
{
    // step 1 of a sequence with every step alike; values sampled across that step
    struct Case { float value; int shape; bool bipolar; float gate; std::array<float, 3> atQuarters; };
    // Samples 7500, 9000 and 10500 are the quarters of step 1. Bipolar cases center on 0: value 1
    // rising gives 0.125, 0.25 and 0.375, value 0 gives their negatives, and 0.5 falling stays at
    // 0.
    const Case cases[] {
        { 0.6f, 0, false, 0.0f, { 0.6f, 0.0f, 0.0f } },   // gate 0: half the step, then silence
        { 0.6f, 0, false, 1.0f, { 0.6f, 0.6f, 0.6f } },
        { 1.0f, 4, true, 1.0f, { 0.125f, 0.25f, 0.375f } },
        { 0.0f, 4, true, 1.0f, { -0.125f, -0.25f, -0.375f } },
        { 0.5f, 1, true, 1.0f, { 0.0f, 0.0f, 0.0f } },
        { 1.0f, 1, false, 1.0f, { 0.75f, 0.5f, 0.25f } },
    };
    for (const auto& c : cases)
    {
        StepSeqRack rack;
        for (int step = 0; step < 16; ++step)
            rack.setStep (step, c.value, c.shape);
        rack.set ("M_E0_c0", c.bipolar ? 1 : 0);
        rack.set ("M_E0_f0", c.gate);
        const auto out = rack.play (30);
        for (int q = 0; q < 3; ++q)
            EXPECT_NEAR (out[(size_t) (6000 + 1500 * (q + 1))], c.atQuarters[(size_t) q], 0.01f)
                << c.value << " shape " << c.shape << " gate " << c.gate << " at quarter " << q + 1;
    }
}

TEST (QoStepSeqEngine, FreeRateAndOffSwitch)
{
    StepSeqRack rack;
    rack.set ("M_E0_h0", 0);
    rack.set ("M_E0_k0", 1.0f); // 64 steps a second: 750 samples a step
    for (int step = 0; step < 16; ++step)
        rack.setStep (step, (float) (step + 1) / 16.0f);
    const auto out = rack.play (20);
    // Over 7500 samples at 750 a step, the value changes 10 times.
    int changes = 0;
    for (size_t i = 2000; i < 2000 + 7500; ++i)
        changes += std::abs (out[i] - out[i - 1]) > 1.0e-3f ? 1 : 0;
    EXPECT_EQ (changes, 10);

    // With the off switch at 0, every sample of the next block must be 0.
    rack.set ("M_E0_a0", 0);
    rack.run (300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (rack.sample (24, i), 0.0f);
}
