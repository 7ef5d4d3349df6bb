#include "host/PluginHost.h"
#include <gtest/gtest.h>

// A unit the editor adds reaches the audio: the editor writes the rack order, the unit's
// tree (every value its panel's initialize() writes) and the knob slot's source and
// amount; the host saves and restores that state, and the filter moves at the unit's rate.
namespace
{
constexpr int fs = (int) PluginHost::defaultRate;

// LFO 1 as a newly added panel writes it, then switched to tempo sync at 1/2 (one cycle a
// second at 120 BPM), routed to the SVF cutoff at full depth downwards.
std::unique_ptr<juce::XmlElement> lfoOnTheCutoff (PluginHost& host)
{
    auto document = host.saveDocument();
    auto* mod = document->getChildByName ("modmain");
    mod->setAttribute ("M_Z0_b0", "MOD:10");
    auto* lfo = mod->createNewChildElement ("M_A0_");
    const std::pair<const char*, double> initialised[] {
        { "a0", 1 },   { "z0", 0 },   { "z1", 0 },   { "0", 0 },    { "c0", 0 },   { "d0", 0 },   { "e0", 0 },
        { "f0", 0 },   { "h0", 0 },   { "i0", 0 },   { "j0", 8 },   { "j1", 0 },   { "j2", 0 },   { "j3", 0 },
        { "j4", 0 },   { "k0", 0.3 }, { "k1", 0 },   { "k2", 0 },   { "k3", 0 },   { "k4", 0 },   { "g0", 0 },
        { "l0", 0 },   { "l1", 0 },   { "l2", 0 },   { "m0", 0.5 }, { "m1", 0 },   { "m2", 0 },   { "n0", 0 },
        { "n1", 0 },   { "n2", 0 },   { "o0", 1 },   { "o1", 0 },   { "o2", 0 },
    };
    for (const auto& [suffix, value] : initialised)
        lfo->setAttribute (juce::String ("M_A0_") + suffix, value);
    lfo->setAttribute ("M_A0_h0", 1); // the sync switch the user then clicks

    auto* filter = document->getChildByName ("filtermain");
    filter->setAttribute ("A1_a1", 1);    // the cutoff slot's source: LFO 1
    filter->setAttribute ("A1_a2", -1.0); // its amount
    return document;
}

// RMS of consecutive 50 ms windows of noise through the plug-in, after a settling second.
std::vector<double> envelope (PluginHost& host, int seconds)
{
    juce::Random random (11);
    std::vector<double> rms;
    double sum = 0.0;
    int counted = 0;
    for (int start = 0; start < (seconds + 1) * fs; start += PluginHost::defaultBlock)
    {
        auto block = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
        host.render (block);
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            if (start + i < fs || (int) rms.size() == 20 * seconds)
                continue;
            sum += block.getSample (0, i) * block.getSample (0, i);
            if (++counted == fs / 20)
            {
                rms.push_back (std::sqrt (sum / counted));
                sum = 0.0;
                counted = 0;
            }
        }
    }
    return rms;
}

// Pearson correlation of the envelope with itself shifted by `lag` windows.
double autocorrelation (const std::vector<double>& e, size_t lag)
{
    const size_t n = e.size() - lag;
    double ma = 0.0, mb = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        ma += e[i];
        mb += e[i + lag];
    }
    ma /= (double) n;
    mb /= (double) n;
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        ab += (e[i] - ma) * (e[i + lag] - mb);
        aa += (e[i] - ma) * (e[i] - ma);
        bb += (e[i + lag] - mb) * (e[i + lag] - mb);
    }
    return ab / std::sqrt (aa * bb);
}
} // namespace

TEST (HostModUnit, anAddedLfoMovesTheCutoffAtItsRate)
{
    PluginHost host;
    host.playHead.playing = true;
    host.loadChunk (frameChunk (*lfoOnTheCutoff (host)));
    pumpMessages (50);
    host.prepare();

    const auto e = envelope (host, 3);
    ASSERT_EQ (e.size(), 60u);
    const auto [low, high] = std::minmax_element (e.begin(), e.end());
    EXPECT_GT (*high, 0.01) << "the open filter lets the noise through";
    EXPECT_GT (*high, 4.0 * *low) << "the closing cutoff is heard";

    // One cycle a second: the level repeats after 20 windows and is opposite after 10.
    EXPECT_GT (autocorrelation (e, 20), 0.8);
    EXPECT_LT (autocorrelation (e, 10), 0.0);
}
