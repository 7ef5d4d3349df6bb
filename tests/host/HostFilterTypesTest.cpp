#include "host/PluginHost.h"
#include <gtest/gtest.h>

// Every value of "Filter Type", chosen by the host while audio runs, selects a working engine.
namespace
{
constexpr double fs = PluginHost::defaultRate;
constexpr int segment = 48 * PluginHost::defaultBlock;
// Host parameter indices of "Filter Type" and "Filter Mix" in the profile's order.
constexpr int filterTypeIndex = 1, mixIndex = 4;

float tones (int i)
{
    const auto t = juce::MathConstants<double>::twoPi * i / fs;
    return (float) (0.1 * std::sin (110.0 * t) + 0.1 * std::sin (347.0 * t) + 0.1 * std::sin (1013.0 * t));
}

/** How far the output is from the input at the best lag up to 16 samples, relative to the input. */
float residualFromInput (const juce::AudioBuffer<float>& out, int from, int offset)
{
    double best = std::numeric_limits<double>::max(), power = 0.0;
    for (int i = from; i < out.getNumSamples(); ++i)
        power += std::pow (tones (offset + i), 2.0);
    for (int lag = 0; lag <= 16; ++lag)
    {
        double error = 0.0;
        for (int i = from; i < out.getNumSamples(); ++i)
            error += std::pow (out.getSample (1, i) - tones (offset + i - lag), 2.0);
        best = std::min (best, error);
    }
    return (float) std::sqrt (best / power);
}
} // namespace

TEST (HostFilterTypes, everyTypeTheHostChoosesFiltersTheRunningAudio)
{
    // The open SVF and Dual pass the tones almost unchanged; the other four reshape them.
    struct Case { int type; bool reshapes; };
    const Case cases[] { { 1, true }, { 3, true }, { 4, true }, { 5, true }, { 2, false }, { 0, false }, { 5, true }, { 1, true } };

    PluginHost host;
    host.parameterAt (mixIndex)->setValueNotifyingHost (1.0f); // all wet
    host.prepare();
    int offset = 0;
    for (const auto& c : cases)
    {
        host.parameterAt (filterTypeIndex)->setValueNotifyingHost ((float) c.type / 5.0f);
        juce::AudioBuffer<float> out (2, segment);
        for (int start = 0; start < segment; start += PluginHost::defaultBlock)
        {
            auto block = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < PluginHost::defaultBlock; ++i)
                    block.setSample (ch, i, tones (offset + start + i));
            host.render (block);
            for (int ch = 0; ch < 2; ++ch)
                out.copyFrom (ch, start, block, ch, 0, PluginHost::defaultBlock);
        }

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < segment; ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i))) << "type " << c.type;
        EXPECT_GT (out.getRMSLevel (1, segment / 2, segment / 2), 0.001f) << "type " << c.type << " is not silent";
        const auto residual = residualFromInput (out, segment / 2, offset);
        if (c.reshapes)
            EXPECT_GT (residual, 0.3f) << "type " << c.type;
        else
            EXPECT_LT (residual, 0.1f) << "type " << c.type;
        offset += segment;
    }
}
