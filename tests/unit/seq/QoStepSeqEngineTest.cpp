#include "SeqRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int channel = ModIds::firstStepSeq;
constexpr int stepSamples = 6000; // a sixteenth at 120 BPM and 48 kHz
constexpr float level = 0.9999999f;

// Step sequencer 1 on the host's sixteenths from position 0, every step flat at 0.
// Its output level rises over the first 512 samples, so checks start after them.
struct StepSeq : SeqRig
{
    StepSeq()
    {
        setHost (0.0, true, 120.0f);
        setRack ("MOD:250");
        modData.stepSeqData[0].output.value = 1.0f;
    }

    static juce::String item (char first, char second, int index)
    {
        return "M_E0_" + juce::String::charToString (index < 10 ? first : second) + juce::String (index < 10 ? index : index - 10);
    }
    void setValue (int step, float v) { set (item ('l', 'm', step), v); }
    void setShape (int step, int shape) { set (item ('s', 't', step), shape); }
    void setLink (int link, bool on) { set (item ('q', 'r', link), on ? 1 : 0); }

    std::vector<float> playFromStart (int numSamples) { return play (channel, numSamples); }
};
} // namespace

TEST (QoStepSeqEngine, playsItsRangeInALoop)
{
    struct Case
    {
        int first, last;
        std::vector<int> steps;
    };
    const Case cases[] = {
        { 4, 7, { 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7, 4, 5, 6, 7 } },
        { 0, 2, { 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1 } }, // carried across 16-step cycles
        { 9, 9, std::vector<int> (20, 9) },
        { -5, 40, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3 } }, // from a bad state
        { 12, 3, std::vector<int> (20, 12) },                                               // an end before the start
    };
    for (const auto& c : cases)
    {
        StepSeq seq;
        for (int step = 0; step < 16; ++step)
            seq.setValue (step, (float) (step + 1) / 17.0f);
        seq.modData.stepSeqData[0].rangeStart = c.first;
        seq.modData.stepSeqData[0].rangeEnd = c.last;

        const auto out = seq.playFromStart (20 * stepSamples);
        std::vector<int> steps;
        for (int k = 0; k < 20; ++k)
            steps.push_back (juce::roundToInt (out[(size_t) (k * stepSamples + stepSamples / 2)] / level * 17.0f) - 1);
        EXPECT_EQ (steps, c.steps) << c.first << ".." << c.last;
    }
}

TEST (QoStepSeqEngine, aLinkedRunIsOneShapeWithItsFirstStepsValue)
{
    StepSeq seq;
    for (int step = 2; step <= 4; ++step)
        seq.setShape (step, 4); // up
    seq.setValue (2, 1.0f);
    seq.setValue (3, 0.1f);     // not played: the run takes step 2's value
    seq.setLink (2, true);
    seq.setLink (3, true);

    const auto out = seq.playFromStart (6 * stepSamples);
    for (double stepsIntoRun : { 0.5, 1.0, 1.5, 2.0, 2.9 })
    {
        const auto i = (size_t) (2 * stepSamples + stepsIntoRun * stepSamples);
        EXPECT_NEAR (out[i], stepsIntoRun / 3.0, 0.01) << stepsIntoRun;
    }
    EXPECT_EQ ((int) seq.modData.stepSeqData[0].dispStep, 5);
    EXPECT_NEAR (out[5 * stepSamples + 100], 0.0f, 1.0e-6f);
}

TEST (QoStepSeqEngine, joiningARunInItsMiddleStartsItsShapePartWay)
{
    // Range 3..4 with steps 2 to 4 linked: the range never plays step 2, so each
    // pass joins the run at step 3, a third of the way up.
    StepSeq seq;
    for (int step = 2; step <= 4; ++step)
        seq.setShape (step, 4);
    seq.setValue (2, 1.0f);
    seq.setLink (2, true);
    seq.setLink (3, true);
    seq.modData.stepSeqData[0].rangeStart = 3;
    seq.modData.stepSeqData[0].rangeEnd = 4;

    const auto out = seq.playFromStart (4 * stepSamples);
    EXPECT_NEAR (out[stepSamples + 10], 2.0 / 3.0, 0.01);
    EXPECT_NEAR (out[2 * stepSamples + 10], 1.0 / 3.0, 0.01); // range wrapped: joined again at step 3
    EXPECT_NEAR (out[3 * stepSamples + 10], 2.0 / 3.0, 0.01);
}

TEST (QoStepSeqEngine, shapesAndPolarity)
{
    struct Case
    {
        int shape;
        bool bipolar;
        float value, atStart, atMiddle, atEnd;
    };
    const Case cases[] = {
        { 0, false, 0.6f, 0.6f, 0.6f, 0.6f },       // flat
        { 1, false, 1.0f, 1.0f, 0.5f, 0.0f },       // down
        { 2, false, 1.0f, 1.0f, 0.137f, 0.0f },     // down, fast at first
        { 3, false, 1.0f, 1.0f, 0.863f, 0.0f },     // down, slow at first
        { 4, false, 1.0f, 0.0f, 0.5f, 1.0f },       // up
        { 5, false, 1.0f, 0.0f, 0.137f, 1.0f },     // up, exponential
        { 6, false, 1.0f, 0.0f, 0.863f, 1.0f },     // up, fast at first
        { 4, true, 0.5f, 0.0f, 0.0f, 0.0f },        // bipolar centre: silent
        { 4, true, 1.0f, 0.0f, 0.25f, 0.5f },
        { 4, true, 0.0f, 0.0f, -0.25f, -0.5f },
        { 0, true, 0.0f, -0.5f, -0.5f, -0.5f },
    };
    for (const auto& c : cases)
    {
        StepSeq seq;
        seq.set ("M_E0_c0", c.bipolar ? 1 : 0);
        seq.setShape (1, c.shape);
        seq.setValue (1, c.value);
        seq.set ("M_E0_d0", 1); // play step 1 only: every step starts its shape again
        seq.set ("M_E0_e0", 1);
        auto out = seq.playFromStart (2 * stepSamples);
        out.erase (out.begin(), out.begin() + stepSamples);
        EXPECT_NEAR (out[1], c.atStart, 0.01f) << "shape " << c.shape << " bipolar " << c.bipolar << " value " << c.value;
        EXPECT_NEAR (out[stepSamples / 2], c.atMiddle, 0.01f) << "shape " << c.shape << " bipolar " << c.bipolar << " value " << c.value;
        EXPECT_NEAR (out[stepSamples - 2], c.atEnd, 0.01f) << "shape " << c.shape << " bipolar " << c.bipolar << " value " << c.value;
    }
}

TEST (QoStepSeqEngine, gateShortensEachRun)
{
    struct Case
    {
        float gate, soundingSteps;
    };
    // Gate 0 sounds half a step, gate 1 the whole step; out of range gates are limited.
    const Case cases[] = { { 0.0f, 0.5f }, { 0.5f, 0.75f }, { 1.0f, 1.0f }, { -3.0f, 0.5f }, { 7.0f, 1.0f } };
    for (const auto& c : cases)
    {
        StepSeq seq;
        seq.modData.stepSeqData[0].gate.value = c.gate;
        seq.setValue (1, 1.0f);
        seq.setValue (2, 0.5f);
        const auto out = seq.playFromStart (3 * stepSamples);
        for (int step = 1; step < 3; ++step)
        {
            int sounding = 0;
            for (int i = step * stepSamples; i < (step + 1) * stepSamples; ++i)
                sounding += out[(size_t) i] != 0.0f ? 1 : 0;
            EXPECT_NEAR (sounding, c.soundingSteps * stepSamples, 70.0) << "gate " << c.gate << " step " << step;
        }
    }
}

TEST (QoStepSeqEngine, aStepThatBeginsInsideABlockKeepsTheHeldValueBeforeIt)
{
    StepSeq seq;
    seq.setValue (0, 0.2f);
    seq.setValue (1, 0.8f);
    seq.modData.stepSeqData[0].output.value = 0.5f; // the held samples take the level once, not twice

    // 17 blocks of 64 samples, then a block in which the next sixteenth begins at sample 10.
    seq.seqData.ppqPos = (5989.5 - 17 * 64.0) / 24000.0;
    seq.play (channel, 18 * 64, 64);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR (seq.sample (channel, i), 0.1f, 1.0e-5f) << i;
    for (int i = 9; i < 64; ++i)
        EXPECT_NEAR (seq.sample (channel, i), 0.4f, 1.0e-5f) << i;
}
