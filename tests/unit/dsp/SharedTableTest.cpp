/*
 * Checks shared lookup curves and LFO wave shapes against anchor values.
 * SharedTable::processSample maps an input through a curve chosen by index. qoWavetableHandler
 * supplies the wave functions by index. LfoSharedTable holds sampled tables of those functions,
 * which must agree with them at 128 evenly spaced inputs.
 */
#include "dsp/LfoSharedTable.h"
#include "dsp/SharedTable.h"

#include <gtest/gtest.h>

namespace
{
TEST (SharedTable, curvesHitTheirAnchorValues)
{
    struct Case
    {
        int curve;
        float x, expected, tolerance;
    };
    // The rate and time curves are pinned at their ends; for example, lfoFreeRate runs from 0.01
    // at 0 to 20 at 1 and gives about 1.10 at 0.5. It also holds inputs of 7 and −1 at those ends.
    // swing takes −1 to 1 and gives 0, 0.5 and 1 there. exp20 at 0.5 is (√20 − 1) / 19 ≈ 0.183.
    // stepFallFast at 0.5 gets a wider tolerance than its ends.
    const Case cases[] = {
        { SharedTable::lfoFreeRate, 0.0f, 0.01f, 1.0e-6f },
        { SharedTable::lfoFreeRate, 1.0f, 20.0f, 1.0e-4f },
        { SharedTable::lfoFreeRate, 0.5f, 1.10f, 0.01f },
        { SharedTable::lfoFreeRate, 7.0f, 20.0f, 1.0e-4f },   // clamped above
        { SharedTable::lfoFreeRate, -1.0f, 0.01f, 1.0e-6f },  // clamped below
        { SharedTable::slowFreeRate, 1.0f, 10.0f, 1.0e-4f },
        { SharedTable::stepFreeRate, 1.0f, 64.0f, 1.0e-4f },
        { SharedTable::attackTime, 0.0f, 0.0001f, 1.0e-7f },
        { SharedTable::attackTime, 1.0f, 0.5f, 1.0e-5f },
        { SharedTable::releaseTime, 0.0f, 0.005f, 1.0e-6f },
        { SharedTable::releaseTime, 1.0f, 1.0f, 1.0e-5f },
        { SharedTable::stepFallLinear, 0.25f, 0.75f, 1.0e-5f },
        { SharedTable::stepFallFast, 1.0f, 0.0f, 1.0e-5f },
        { SharedTable::stepFallFast, 0.5f, 1.0f - (1.0f - std::exp2 (-2.65f)) * 1.0260439547124869f, 2.0e-3f },
        { SharedTable::stepFallSlow, 1.0f, 0.0f, 1.0e-5f },
        { SharedTable::stepRiseLinear, 0.3f, 0.3f, 1.0e-5f },
        { SharedTable::stepRiseExp, 1.0f, 1.0f, 1.0e-5f },
        { SharedTable::stepRiseFast, 1.0f, 1.0f, 1.0e-5f },
        { SharedTable::swing, -1.0f, 0.0f, 1.0e-6f },
        { SharedTable::swing, 0.0f, 0.5f, 1.0e-4f },
        { SharedTable::swing, 1.0f, 1.0f, 1.0e-6f },
        { SharedTable::squareRoot, 0.25f, 0.5f, 3.0e-3f },
        { SharedTable::valley, 0.0f, 1.3333334f, 1.0e-6f },
        { SharedTable::valley, 1.0f, 1.3333334f, 1.0e-6f },
        { SharedTable::valley, 0.5f, 0.67f, 0.01f },      // no point falls on the centre
        { SharedTable::power18, 0.5f, std::pow (0.5f, 1.8f), 2.0e-3f },
        { SharedTable::smoothStep, 0.5f, 0.5f, 1.0e-4f },
        { SharedTable::exp300, 1.0f, 1.0f, 1.0e-5f },
        { SharedTable::exp20, 0.0f, 0.0f, 1.0e-6f },
        { SharedTable::exp20, 1.0f, 1.0f, 2.0e-3f },      // the Pade approximant lands just below 1
        { SharedTable::exp20, 0.5f, (std::sqrt (20.0f) - 1.0f) / 19.0f, 2.0e-3f },
        { SharedTable::smoothingTime, 0.0f, 0.005f, 1.0e-6f },
        { SharedTable::smoothingTime, 1.0f, 0.38f, 1.0e-5f },
    };

    // Every SharedResourcePointer of the same type refers to one instance, so this is the same
    // table any other holder sees.
    juce::SharedResourcePointer<SharedTable> table;
    for (const auto& c : cases)
        EXPECT_NEAR (table->processSample (c.curve, c.x), c.expected, c.tolerance) << "curve " << c.curve << " at " << c.x;
}

TEST (SharedTable, waveFunctionsHitTheirAnchorValues)
{
    struct Case
    {
        int wave;
        float x, expected;
    };
    // Wave 1 rises and falls symmetrically about 0.5. Wave 2 and the unknown index 99 both return
    // the input. Wave 5 jumps from 0 to 1 just after 0.5. Wave 7 gives 0, 1/3, 2/3 and 1 at 0.2,
    // 0.4, 0.6 and 0.8.
    const Case cases[] = {
        { 0, 0.0f, 0.0f }, { 0, 0.25f, 0.42f }, { 0, 0.5f, 1.0f }, { 0, 1.0f, 0.0f },
        { 1, 0.25f, 0.5f }, { 1, 0.5f, 1.0f }, { 1, 0.75f, 0.5f },
        { 2, 0.3f, 0.3f },
        { 3, 0.0f, 0.0f }, { 3, 0.5f, 1.0f - 3.482202253184496f * std::pow (0.5f, 2.8f) }, { 3, 1.0f, 1.0f },
        { 4, 0.2f, 0.371428f }, { 4, 0.5f, 0.5f }, { 4, 1.0f, 1.0f },
        { 5, 0.5f, 0.0f }, { 5, 0.51f, 1.0f },
        { 6, 0.3f, 0.0f }, { 6, 0.5f, 0.5f }, { 6, 0.7f, 1.0f },
        { 7, 0.2f, 0.0f }, { 7, 0.4f, 0.333333f }, { 7, 0.6f, 0.666666f }, { 7, 0.8f, 1.0f },
        { 99, 0.3f, 0.3f }, // unknown index: the ramp
    };

    juce::SharedResourcePointer<qoWavetableHandler> handler;
    for (const auto& c : cases)
        EXPECT_NEAR (handler->getWavetableFunc (c.wave) (c.x), c.expected, 1.0e-5f) << "wave " << c.wave << " at " << c.x;
}

TEST (SharedTable, lfoTablesSampleTheWaveFunctions)
{
    juce::SharedResourcePointer<LfoSharedTable> tables;
    juce::SharedResourcePointer<qoWavetableHandler> handler;
    // numWaves bounds the loop, so every wave the handler declares is compared.
    for (int wave = 0; wave < qoWavetableHandler::numWaves; ++wave)
    {
        const auto function = handler->getWavetableFunc (wave);
        for (int i = 0; i < 128; ++i)
        {
            // Spaces 128 inputs evenly from 0 to 1, both ends included.
            const auto x = (float) i / 127.0f;
            EXPECT_NEAR (tables->getWave (wave).processSample (x), function (x), 1.0e-5f) << wave << " point " << i;
        }
    }
}
} // namespace
