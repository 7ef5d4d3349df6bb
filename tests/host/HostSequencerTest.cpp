#include "host/PluginHost.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The tempo-driven modulation units, loaded from a crafted state, drive the filter level
// while the host's transport plays at 120 BPM: each unit's pattern shows in the output
// level of a steady noise input.
namespace
{
constexpr int fs = (int) PluginHost::defaultRate;
constexpr int sixteenth = fs / 8; // 120 BPM: a beat lasts half a second

class HostSequencer : public ::testing::Test
{
protected:
    // Puts the unit with the given modulation channel alone in the rack and lets that
    // channel close the filter level at full depth; returns the unit's tree to fill in.
    juce::XmlElement& rackWith (int channel, const juce::String& head)
    {
        document = host.saveDocument();
        auto* filter = document->getChildByName ("filtermain");
        filter->setAttribute ("A0_d1", channel + 1);
        filter->setAttribute ("A0_d2", -1.0);

        auto* mod = document->getChildByName ("modmain");
        mod->setAttribute ("M_Z0_a0", 1.0);
        mod->setAttribute ("M_Z0_b0", "MOD:" + juce::String ((channel + 1) * 10));
        return *mod->createNewChildElement (head);
    }

    // Loads the document and starts the transport at the given position in beats.
    void play (double startBeat = 0.0)
    {
        host.loadChunk (frameChunk (*document));
        pumpMessages (50);
        host.prepare();
        host.playHead.bpm = 120.0;
        host.playHead.ppq = startBeat;
        host.playHead.timeInSamples = (juce::int64) (startBeat * fs / 2);
        host.playHead.playing = true;
    }

    // A gate sequencer stepping every sixteenth through the given cell levels.
    void gateSequencerPlaying (const std::array<int, 16>& cells)
    {
        auto& gate = rackWith (48, "M_I0_");
        gate.setAttribute ("M_I0_h0", 1);  // synced
        gate.setAttribute ("M_I0_j0", 11); // a step per sixteenth
        for (int cell = 0; cell < 16; ++cell)
            gate.setAttribute ("M_I0_" + juce::String (cell < 10 ? "l" : "m") + juce::String (cell % 10), cells[(size_t) cell]);
    }

    // Output RMS of the middle half of each of `count` windows of noise, so the filter
    // level's smoothing at the window edges does not count.
    std::vector<double> levelPerWindow (int windowLength, int count)
    {
        juce::Random random (11);
        std::vector<double> rms ((size_t) count, 0.0);
        const int total = windowLength * count;
        for (int start = 0; start < total; start += PluginHost::defaultBlock)
        {
            auto block = host.constantBuffer (PluginHost::defaultBlock, 0.0f);
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < block.getNumSamples(); ++i)
                    block.setSample (ch, i, 0.2f * (random.nextFloat() - 0.5f));
            host.render (block);
            for (int i = 0; i < block.getNumSamples() && start + i < total; ++i)
            {
                const int inWindow = (start + i) % windowLength;
                if (inWindow >= windowLength / 4 && inWindow < 3 * windowLength / 4)
                    rms[(size_t) ((start + i) / windowLength)] += block.getSample (0, i) * block.getSample (0, i);
            }
        }
        for (auto& r : rms)
            r = std::sqrt (r / (windowLength / 2));
        return rms;
    }

    PluginHost host;
    std::unique_ptr<juce::XmlElement> document;
};

double loudestOf (const std::vector<double>& levels)
{
    return *std::max_element (levels.begin(), levels.end());
}
} // namespace

// 1 closes the filter level, 0 leaves it open
constexpr std::array<int, 16> gateCells { 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0 };

void expectGatePattern (const std::vector<double>& levels, int firstCell)
{
    const double loudest = loudestOf (levels);
    EXPECT_GT (loudest, 0.01);
    for (size_t step = 0; step < levels.size(); ++step)
    {
        const auto cell = ((size_t) firstCell + step) % 16;
        if (gateCells[cell] == 1)
            EXPECT_LT (levels[step], 0.05 * loudest) << "closed cell " << cell << " at sixteenth " << step;
        else
            EXPECT_GT (levels[step], 0.7 * loudest) << "open cell " << cell << " at sixteenth " << step;
    }
}

TEST_F (HostSequencer, gateSequencerOpensAndClosesOnTheHostsSixteenths)
{
    gateSequencerPlaying (gateCells);
    play();
    expectGatePattern (levelPerWindow (sixteenth, 20), 0); // the pattern, then its start again
}

TEST_F (HostSequencer, gateSequencerFollowsTheHostPositionWhenPlayStartsMidBar)
{
    gateSequencerPlaying (gateCells);
    play (1.25); // the sixth sixteenth of the bar
    expectGatePattern (levelPerWindow (sixteenth, 16), 5);
}

TEST_F (HostSequencer, stepSequencerStepsThroughItsValuesWithinItsRange)
{
    auto& seq = rackWith (24, "M_E0_");
    seq.setAttribute ("M_E0_h0", 1);
    seq.setAttribute ("M_E0_j0", 11);
    seq.setAttribute ("M_E0_d0", 0);
    seq.setAttribute ("M_E0_e0", 3); // four steps, then from the first again
    const std::array<double, 4> values { 0.0, 0.3, 0.6, 0.9 };
    for (int step = 0; step < 4; ++step)
        seq.setAttribute ("M_E0_l" + juce::String (step), values[(size_t) step]);
    play();

    const auto levels = levelPerWindow (sixteenth, 8);
    EXPECT_GT (levels[0], 0.01);
    for (size_t step = 1; step < 4; ++step)
        EXPECT_LT (levels[step], 0.9 * levels[step - 1]) << "a higher value closes more, step " << step;
    for (size_t step = 4; step < 8; ++step)
        EXPECT_NEAR (levels[step], levels[step - 4], 0.05 * levels[0]) << "the range repeats, step " << step;
}

TEST_F (HostSequencer, shaperPlaysItsPointList)
{
    // low for the first half of each cycle, high for the second
    struct Point { double x, y; };
    const std::array<Point, 4> points { { { 0.0, 0.0 }, { 0.49, 0.0 }, { 0.5, 1.0 }, { 0.99, 1.0 } } };
    auto& shaper = rackWith (28, "M_F0_");
    shaper.setAttribute ("M_F0_h0", 1);
    shaper.setAttribute ("M_F0_j0", 8); // a cycle per half note: one second
    auto* editor = shaper.createNewChildElement ("editorvt");
    for (int i = 0; i < (int) points.size(); ++i)
    {
        editor->setAttribute ("M_F0_s_x" + juce::String (i + 1), points[(size_t) i].x);
        editor->setAttribute ("M_F0_s_y" + juce::String (i + 1), points[(size_t) i].y);
        editor->setAttribute ("M_F0_s_c" + juce::String (i + 1), 0.0);
    }
    play();

    const auto levels = levelPerWindow (fs / 4, 8); // quarters of the cycle, two cycles
    const double loudest = loudestOf (levels);
    EXPECT_GT (loudest, 0.01);
    for (size_t quarter = 0; quarter < levels.size(); ++quarter)
    {
        if (quarter % 4 < 2)
            EXPECT_GT (levels[quarter], 0.7 * loudest) << "low half, quarter " << quarter;
        else
            EXPECT_LT (levels[quarter], 0.05 * loudest) << "high half, quarter " << quarter;
    }
}

TEST_F (HostSequencer, twoDimensionalLfoMovesTheLevelAtItsSyncedRate)
{
    auto& lfo = rackWith (32, "M_G0_"); // its X output
    lfo.setAttribute ("M_G0_h0", 1);
    lfo.setAttribute ("M_G0_j0", 8); // a cycle per half note: one second
    play();

    const auto levels = levelPerWindow (fs / 10, 20);
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    EXPECT_GT (*high, 0.01);
    EXPECT_LT (*low, 0.7 * *high) << "the level moves";
    for (size_t tenth = 10; tenth < levels.size(); ++tenth)
        EXPECT_NEAR (levels[tenth], levels[tenth - 10], 0.05 * *high) << "a second later, tenth " << tenth;
}
