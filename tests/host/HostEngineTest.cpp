/*
 * Drives the plug-in offline through PluginHost: each test sets host parameters by normalised
 * value, prepares, then renders the three-tone signal or a constant in blocks and checks the
 * output. Latency is measured as the lag, 0 to 16 samples, that best matches channel 0 to the
 * input over the second half of the render. Other tests compare renders across block sizes,
 * restart the master gain ramp by starting the transport, and check the ±20 output clip. Each
 * helper takes an offset so consecutive renders continue one unbroken input.
 */
#include "host/PluginHost.h"
#include <gtest/gtest.h>

// The engine as a host drives it: offline rendering with a scripted play head.
namespace
{
constexpr double fs = PluginHost::defaultRate;

float lowTones (int i)
{
    const auto t = juce::MathConstants<double>::twoPi * i / fs;
    // Three 0.1 sines, so the input never exceeds 0.3 in magnitude; the index is absolute, which
    // lets measuredDelay rebuild the exact input at any lag.
    return (float) (0.1 * std::sin (110.0 * t) + 0.1 * std::sin (347.0 * t) + 0.1 * std::sin (1013.0 * t));
}

// Indices of the host parameters these tests move, in the profile's order.
enum Param { power = 0, filterType = 1, mix = 4, masterOut = 6, svfReso = 8, svfDrive = 10 };

void setPlain (PluginHost& host, Param index, float normalised)
{
    host.parameterAt (index)->setValueNotifyingHost (normalised);
}

/** Renders numSamples of the low tones on both main channels in blocks of blockSize. */
juce::AudioBuffer<float> renderTones (PluginHost& host, int numSamples, int blockSize, int offset = 0)
{
    juce::AudioBuffer<float> out (2, numSamples);
    for (int start = 0; start < numSamples; start += blockSize)
    {
        // The last block may be short: 8192 samples in blocks of 129 give 63 full blocks (8127
        // samples) and one of 65.
        const auto length = juce::jmin (blockSize, numSamples - start);
        auto block = host.constantBuffer (length, 0.0f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
                block.setSample (ch, i, lowTones (offset + start + i));
        host.render (block);
        for (int ch = 0; ch < 2; ++ch)
            out.copyFrom (ch, start, block, ch, 0, length);
    }
    return out;
}

int measuredDelay (const juce::AudioBuffer<float>& out, int start, int offset = 0)
{
    int best = 0;
    double bestError = std::numeric_limits<double>::max();
    // Only channel 0 is compared; a later lag replaces the best only on strictly smaller error, so
    // ties keep the smaller lag.
    for (int lag = 0; lag <= 16; ++lag)
    {
        double error = 0.0;
        for (int i = start; i < out.getNumSamples(); ++i)
            error += std::pow (out.getSample (0, i) - lowTones (offset + i - lag), 2.0);
        if (error < bestError)
        {
            bestError = error;
            best = lag;
        }
    }
    return best;
}
} // namespace

TEST (HostEngine, latencyTheHostIsToldIsTheDelayOfTheOutput)
{
    PluginHost host;
    // Fully wet, so no undelayed dry signal is mixed in to pull the best lag towards zero.
    setPlain (host, mix, 1.0f); // all wet
    host.prepare();
    const auto reported = waitForLatency (host, [] (int latency) { return latency > 0; });
    EXPECT_GT (reported, 0) << "the SVF oversamples, and says so once prepared";

    const auto out = renderTones (host, 16384, PluginHost::defaultBlock);
    // Starting at 8192 skips the first half, where the filter is still settling.
    EXPECT_EQ (measuredDelay (out, 8192), reported);
}

TEST (HostEngine, changedFilterTypeReachesTheHostAsNewLatency)
{
    PluginHost host;
    setPlain (host, mix, 1.0f);
    host.prepare();
    const auto svfLatency = waitForLatency (host, [] (int latency) { return latency > 0; });
    ASSERT_GT (svfLatency, 0);

    struct Step { float typeNormalised; int latency; };
    int offset = 0;
    // With six types over 0..1, 0.6 × 5 = 3 and 0.4 × 5 = 2.
    for (const auto& step : { Step { 0.6f, 0 }, Step { 0.4f, svfLatency } }) // "Xover", "Dual"
    {
        setPlain (host, filterType, step.typeNormalised);
        // One block is rendered between the type change and the latency check.
        renderTones (host, 512, 512, offset);
        // Advancing the offset keeps the input continuous, so the reference inside measuredDelay
        // matches what was fed in.
        offset += 512;
        EXPECT_EQ (waitForLatency (host, [&] (int latency) { return latency == step.latency; }), step.latency);
        const auto out = renderTones (host, 16384, 512, offset);
        // The open Dual passes the tones delayed; the crossover reshapes them (Haas, levels).
        if (step.latency > 0)
        {
            EXPECT_EQ (measuredDelay (out, 8192, offset), step.latency);
        }
        offset += 16384;
    }
}

TEST (HostEngine, offlineRenderDoesNotDependOnBlockSize)
{
    juce::AudioBuffer<float> reference;
    // 512 runs first and becomes the reference; 1, 7 and 129 do not divide 8192, so short final
    // blocks are covered too.
    for (const int blockSize : { 512, 1, 7, 64, 129 })
    {
        // A fresh host per size, so no filter state carries from one render to the next.
        PluginHost host;
        setPlain (host, svfReso, 0.7f); // resonance
        setPlain (host, svfDrive, 0.5f); // drive
        setPlain (host, mix, 0.6f); // mix
        host.playHead.playing = true;
        host.prepare();
        const auto out = renderTones (host, 8192, blockSize);
        if (blockSize == 512)
        {
            reference = out;
            continue;
        }
        float worst = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 8192; ++i)
                worst = juce::jmax (worst, std::abs (out.getSample (ch, i) - reference.getSample (ch, i)));
        EXPECT_LT (worst, 1.0e-4f) << "blocks of " << blockSize;
    }
}

TEST (HostEngine, transportStartResetsTheMasterGainRamp)
{
    PluginHost host;
    setPlain (host, power, 0.0f); // filter off: the input, delayed
    host.prepare();
    auto dc = host.constantBuffer (512, 0.1f);
    // Four blocks of 0.1 with the filter off let the delay line fill before the gain change.
    for (int i = 0; i < 4; ++i)
    {
        dc = host.constantBuffer (512, 0.1f);
        host.render (dc);
    }

    setPlain (host, masterOut, 1.0f); // Master Out to +12 dB while stopped: a 40 ms ramp
    dc = host.constantBuffer (256, 0.1f);
    host.render (dc);
    // 0.2 is about half of the 0.398 target, so a ramp not yet finished stays below it.
    EXPECT_LT (dc.getSample (0, 255), 0.2f) << "stopped: still ramping";

    host.playHead.playing = true;
    dc = host.constantBuffer (256, 0.1f);
    host.render (dc);
    // 0.1 × 10^(12/20) = 0.1 × 3.98107 ≈ 0.398, the settled target value.
    EXPECT_NEAR (dc.getSample (0, 0), 0.398f, 0.002f) << "the first playing block starts at the target";
}

TEST (HostEngine, outputIsClippedToTwentyAfterTheMasterGain)
{
    PluginHost host;
    setPlain (host, power, 0.0f);
    setPlain (host, masterOut, 1.0f); // +12 dB
    host.prepare();
    struct Case { float in, out; };
    // 0.5 and -2 stay inside the clip (1.99 and -7.96); 6 × 3.98 ≈ 23.9 clips to 20, and -100
    // clips to -20.
    for (const auto& c : { Case { 0.5f, 0.5f * 3.98107f }, Case { -2.0f, -2.0f * 3.98107f }, Case { 6.0f, 20.0f }, Case { -100.0f, -20.0f } })
    {
        auto buffer = host.constantBuffer (512, c.in);
        // Eight blocks let the gain ramp and the delay settle before the last sample is read.
        for (int i = 0; i < 8; ++i)
        {
            buffer = host.constantBuffer (512, c.in);
            host.render (buffer);
        }
        EXPECT_NEAR (buffer.getSample (0, 511), c.out, 1.0e-3f) << c.in;
        EXPECT_NEAR (buffer.getSample (1, 511), c.out, 1.0e-3f) << c.in;
    }
}
