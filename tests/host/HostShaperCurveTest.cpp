#include "host/PluginHost.h"
#include <gtest/gtest.h>

// A shaper curve as the editor stores it, in the "editorvt" child of the unit's tree,
// reaches the engine through a loaded state and shapes the filter level over a bar.
namespace
{
constexpr int fs = (int) PluginHost::defaultRate;

struct CurvePoint
{
    double x, y, curvature;
};

// Shaper 1 at one cycle per second (1/2 at 120 BPM), closing the filter level as its
// curve rises, drawing `curve`.
std::unique_ptr<juce::XmlElement> shapedLevelDocument (PluginHost& host, const std::vector<CurvePoint>& curve)
{
    auto document = host.saveDocument();
    auto* filter = document->getChildByName ("filtermain");
    filter->setAttribute ("A0_d1", 29);   // source: shaper 1
    filter->setAttribute ("A0_d2", -1.0); // full depth, downwards

    auto* mod = document->getChildByName ("modmain");
    mod->setAttribute ("M_Z0_b0", "MOD:290");
    auto* shaper = mod->createNewChildElement ("M_F0_");
    shaper->setAttribute ("M_F0_h0", 1);
    shaper->setAttribute ("M_F0_j0", 8);
    auto* editor = shaper->createNewChildElement ("editorvt");
    for (size_t i = 0; i < curve.size(); ++i)
    {
        const auto k = juce::String ((int) i + 1);
        editor->setAttribute ("M_F0_s_x" + k, curve[i].x);
        editor->setAttribute ("M_F0_s_y" + k, curve[i].y);
        editor->setAttribute ("M_F0_s_c" + k, curve[i].curvature);
    }
    return document;
}

// RMS of each tenth of the second second of noise through the plug-in.
std::vector<double> tenthsOfASecond (PluginHost& host)
{
    juce::Random random (11);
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
        for (int i = 0; i < block.getNumSamples() && start + i >= fs; ++i)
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

std::vector<double> renderWithCurve (const std::vector<CurvePoint>& curve)
{
    PluginHost host;
    host.loadChunk (frameChunk (*shapedLevelDocument (host, curve)));
    pumpMessages (50);
    host.prepare();
    return tenthsOfASecond (host);
}
} // namespace

TEST (HostShaperCurve, DrawnGateClosesTheLevelForHalfOfEveryCycle)
{
    // High for the first half, a vertical step down, low to the end.
    const auto rms = renderWithCurve ({ { 0.0, 1.0, 0.0 }, { 0.5, 1.0, 0.0 }, { 0.5, 0.0, 0.0 }, { 1.0, 0.0, 0.0 } });
    ASSERT_EQ (rms.size(), 10u);

    const double loudest = *std::max_element (rms.begin(), rms.end());
    const auto open = std::count_if (rms.begin(), rms.end(), [&] (double r) { return r > 0.5 * loudest; });
    const auto closed = std::count_if (rms.begin(), rms.end(), [&] (double r) { return r < 0.001 * loudest; });
    EXPECT_GT (loudest, 0.01);
    EXPECT_GE (open, 4);
    EXPECT_GE (closed, 4);
}

TEST (HostShaperCurve, FlatCurveAtTheBottomLeavesTheLevelAlone)
{
    const auto rms = renderWithCurve ({ { 0.0, 0.0, 0.0 }, { 0.5, 0.0, 0.0 } });
    ASSERT_EQ (rms.size(), 10u);
    const auto [low, high] = std::minmax_element (rms.begin(), rms.end());
    EXPECT_GT (*high, 0.01);
    EXPECT_GT (*low, 0.8 * *high);
}
