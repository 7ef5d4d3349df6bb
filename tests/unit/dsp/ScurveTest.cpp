#include "dsp/Scurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
struct DepthCase
{
    const char* name;
    std::function<float (const Scurve&, float)> map;
    float amount;
    float expected;
    float tolerance;
};

float curve0 (const Scurve& s, float d) { return s.calcModDep (d); }
float curve1 (const Scurve& s, float d) { return s.calcModDep2 (d); }

TEST (Scurve, mapsAmountsThroughOddSymmetricCurves)
{
    const DepthCase cases[] = {
        { "zero is exact", curve0, 0.0f, 0.0f, 0.0f },
        { "full is exact", curve0, 1.0f, 1.0f, 0.0f },
        { "negative full is exact", curve0, -1.0f, -1.0f, 0.0f },
        { "half through curve 0", curve0, 0.5f, 0.40613f, 5.0e-4f },
        { "negative half through curve 0", curve0, -0.5f, -0.40613f, 5.0e-4f },
        { "beyond full acts as full", curve0, 1.7f, 1.0f, 0.0f },
        { "beyond negative full", curve0, -3.0f, -1.0f, 0.0f },
        { "half through curve 1", curve1, 0.5f, 0.125f, 1.0e-3f },
        { "curve 2", [] (const Scurve& s, float d) { return s.calcModDep3 (d); }, 0.5f, 0.0625f, 1.0e-3f },
        { "curve 3", [] (const Scurve& s, float d) { return s.calcModDep4 (d); }, 0.5f, 3.0f * std::pow (0.5f, 1.6f) - 2.0f * std::pow (0.5f, 2.4f), 1.0e-3f },
        { "curve 4", [] (const Scurve& s, float d) { return s.calcModDep5 (d); }, -0.5f, -(3.0f * std::pow (0.5f, 3.2f) - 2.0f * std::pow (0.5f, 4.8f)), 1.0e-3f },
        { "curve 5", [] (const Scurve& s, float d) { return s.calcModDep6 (d); }, 0.5f, 15.0f / 255.0f, 1.0e-3f },
        { "curve 5 full", [] (const Scurve& s, float d) { return s.calcModDep6 (d); }, 1.0f, 1.0f, 1.0e-6f },
        { "double curve", [] (const Scurve& s, float d) { return (float) s.calcModDep ((double) d); }, 0.5f, 0.40613f, 5.0e-4f },
        { "switch type 1 is curve 1", [] (const Scurve& s, float d) { return s.calcModDepSwitch (d, 1); }, 0.5f, 0.125f, 1.0e-3f },
        { "switch type 5 passes", [] (const Scurve& s, float d) { return s.calcModDepSwitch (d, 5); }, 0.37f, 0.37f, 0.0f },
        { "switch type -1 passes", [] (const Scurve& s, float d) { return s.calcModDepSwitch (d, -1); }, -1.7f, -1.7f, 0.0f },
    };

    juce::SharedResourcePointer<Scurve> scurve;
    for (const auto& c : cases)
        EXPECT_NEAR (c.map (*scurve, c.amount), c.expected, c.tolerance) << c.name;

    EXPECT_TRUE (std::isnan (scurve->calcModDep (std::nanf (""))));
}

struct Record
{
    float value = 0.0f, amount1 = 0.0f, amount2 = 0.0f;
    int source1 = 0, source2 = 0;
    bool modulated = false;
};

struct ModulationBlock
{
    ModulationBlock()
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, 0.01f * (float) ch + 0.0001f * (float) i);
    }
    juce::AudioBuffer<float> buffer { 56, 512 };
    juce::dsp::AudioBlock<float> block { buffer };
};

TEST (Scurve, modulationSumFollowsTheSlotRule)
{
    struct Case
    {
        const char* name;
        Record record;
        float expected;
    };
    // channel c at sample 63 holds 0.01 c + 0.0063
    const auto sample = [] (int channel) { return 0.01f * (float) channel + 0.0063f; };
    const Case cases[] = {
        { "not modulated reads nothing", { 0.2f, 1.0f, 0.0f, 3, 0, false }, 0.0f },
        { "source 0 adds nothing", { 0.2f, 1.0f, 0.0f, 0, 0, true }, 0.0f },
        { "source 3 reads channel 2", { 0.2f, 1.0f, 0.0f, 3, 0, true }, sample (2) },
        { "second slot alone", { 0.2f, 0.0f, -1.0f, 0, 11, true }, -sample (10) },
        { "amount is shaped by curve 0", { 0.2f, 0.5f, 0.0f, 51, 0, true }, 0.40613f * sample (50) },
        { "sum is limited below one", { 0.2f, 1.0f, 1.0f, 56, 56, true }, 0.9999999f },
        { "source beyond the block is ignored", { 0.2f, 1.0f, 1.0f, 57, 3, true }, sample (2) },
    };

    juce::SharedResourcePointer<Scurve> scurve;
    ModulationBlock mod;
    mod.buffer.setSample (55, 63, 0.7f);
    for (const auto& c : cases)
    {
        EXPECT_NEAR (scurve->getModSum (c.record, mod.block, 63), c.expected, 2.0e-5f) << c.name;
        EXPECT_NEAR (scurve->getModulatedValue (c.record, mod.block, 63), 0.2f + c.expected, 2.0e-5f) << c.name;
    }
    EXPECT_EQ (scurve->getModSum (cases[5].record, mod.block, 63), Scurve::maxModSum);
}

TEST (Scurve, rateModulationUsesTheCubicCurve)
{
    juce::SharedResourcePointer<Scurve> scurve;
    ModulationBlock mod;
    mod.buffer.setSample (4, 35, 1.0f);
    const Record record { 0.0f, 0.5f, 0.0f, 5, 0, true };
    EXPECT_NEAR (scurve->getRateModSum (record, mod.block, 35), 0.125f, 1.0e-3f);
}

TEST (Scurve, readIndexDependsOnSide)
{
    struct Case
    {
        int numSamples, filterIndex, modIndex;
    };
    for (const auto& c : { Case { 64, 63, 35 }, Case { 512, 128, 35 }, Case { 129, 128, 35 }, Case { 20, 19, 19 }, Case { 1, 0, 0 } })
    {
        EXPECT_EQ (Scurve::filterReadIndex (c.numSamples), c.filterIndex) << c.numSamples;
        EXPECT_EQ (Scurve::modEngineReadIndex (c.numSamples), c.modIndex) << c.numSamples;
    }
}
} // namespace
