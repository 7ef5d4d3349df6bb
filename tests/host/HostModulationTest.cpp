#include "host/PluginHost.h"
#include <gtest/gtest.h>

// The modulation rack as a saved state brings it: units and their order in "modmain",
// modulation slots of the filter in "filtermain".
namespace
{
constexpr int fs = (int) PluginHost::defaultRate;

// A document whose LFO 1 plays a 1 Hz rectangle (1/2 division at 120 BPM) that closes the
// filter level for the second half of every cycle.
std::unique_ptr<juce::XmlElement> gatedLevelDocument (PluginHost& host, bool modulationOn)
{
    auto document = host.saveDocument();
    auto* filter = document->getChildByName ("filtermain");
    filter->setAttribute ("A0_d1", 1);    // source: LFO 1
    filter->setAttribute ("A0_d2", -1.0); // full depth, downwards

    auto* mod = document->getChildByName ("modmain");
    mod->setAttribute ("M_Z0_a0", modulationOn ? 1.0 : 0.0);
    mod->setAttribute ("M_Z0_b0", "MOD:10");
    auto* lfo = mod->createNewChildElement ("M_A0_");
    lfo->setAttribute ("M_A0_g0", 5); // rectangle: 0, then 1 from half the cycle
    lfo->setAttribute ("M_A0_h0", 1);
    lfo->setAttribute ("M_A0_j0", 8);
    return document;
}

// A document whose envelope follower 1 listens to the sidechain and closes the filter level
// as the sidechain grows loud.
std::unique_ptr<juce::XmlElement> duckedByTheSidechain (PluginHost& host)
{
    auto document = host.saveDocument();
    auto* filter = document->getChildByName ("filtermain");
    filter->setAttribute ("A0_d1", 13); // source: envelope follower 1
    filter->setAttribute ("A0_d2", -1.0);

    auto* mod = document->getChildByName ("modmain");
    mod->setAttribute ("M_Z0_b0", "MOD:130");
    mod->createNewChildElement ("M_C0_")->setAttribute ("M_C0_c0", 1);
    return document;
}

// Output RMS of a quarter second of noise on the main input with a constant sidechain.
double rmsWithSidechain (PluginHost& host, float sidechain)
{
    juce::Random random (3);
    double sum = 0.0;
    for (int start = 0; start < fs / 4; start += PluginHost::defaultBlock)
    {
        auto block = host.constantBuffer (PluginHost::defaultBlock, sidechain);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
        host.render (block);
        if (start >= fs / 8) // after the follower has settled
            for (int i = 0; i < block.getNumSamples(); ++i)
                sum += block.getSample (0, i) * block.getSample (0, i);
    }
    return std::sqrt (sum / (fs / 8));
}

// RMS of each tenth of a second of one second of noise through the plug-in.
std::vector<double> tenthsOfASecond (PluginHost& host)
{
    juce::Random random (7);
    std::vector<double> rms;
    double sum = 0.0;
    int counted = 0;
    for (int start = 0; start < 2 * fs; start += PluginHost::defaultBlock)
    {
        auto block = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
        host.render (block);
        for (int i = 0; i < block.getNumSamples() && start + i >= fs; ++i) // the second second
        {
            sum += block.getSample (0, i) * block.getSample (0, i);
            if (++counted == fs / 10)
            {
                rms.push_back (std::sqrt (sum / counted));
                sum = 0.0;
                counted = 0;
            }
        }
    }
    return rms;
}
} // namespace

TEST (HostModulation, lfoFromALoadedRackGatesTheFilterLevel)
{
    PluginHost host;
    host.loadChunk (frameChunk (*gatedLevelDocument (host, true)));
    pumpMessages (50);
    host.prepare();
    const auto rms = tenthsOfASecond (host);
    ASSERT_EQ (rms.size(), 10u);

    // one cycle per second: open for one half, closed for the other
    const double loudest = *std::max_element (rms.begin(), rms.end());
    const auto open = std::count_if (rms.begin(), rms.end(), [&] (double r) { return r > 0.5 * loudest; });
    const auto closed = std::count_if (rms.begin(), rms.end(), [&] (double r) { return r < 0.001 * loudest; });
    EXPECT_GT (loudest, 0.01);
    EXPECT_GE (open, 4);
    EXPECT_GE (closed, 4);
}

TEST (HostModulation, modulationOffLeavesTheFilterLevelAlone)
{
    PluginHost host;
    host.loadChunk (frameChunk (*gatedLevelDocument (host, false)));
    pumpMessages (50);
    host.prepare();
    const auto rms = tenthsOfASecond (host);
    ASSERT_EQ (rms.size(), 10u);
    const auto [low, high] = std::minmax_element (rms.begin(), rms.end());
    EXPECT_GT (*low, 0.8 * *high);
}

TEST (HostModulation, envelopeFollowerOnTheSidechainDucksTheFilter)
{
    PluginHost host;
    ASSERT_EQ (host.plugin().getTotalNumInputChannels(), 3) << "stereo main and a mono sidechain";
    host.loadChunk (frameChunk (*duckedByTheSidechain (host)));
    pumpMessages (50);
    host.prepare();

    const double quietSidechain = rmsWithSidechain (host, 0.0f);
    const double loudSidechain = rmsWithSidechain (host, 0.9f);
    const double quietAgain = rmsWithSidechain (host, 0.0f);
    EXPECT_GT (quietSidechain, 0.01);
    EXPECT_LT (loudSidechain, 0.15 * quietSidechain);
    EXPECT_NEAR (quietAgain, quietSidechain, 0.1 * quietSidechain);
}
