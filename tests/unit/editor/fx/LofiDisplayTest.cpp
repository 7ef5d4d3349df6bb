#include "data/FxDataHandler.h"
#include "panels/fx/FX_LofiPnl.h"
#include "panels/fx/FxCurvePaths.h"
#include "unit/editor/fx/FxRackRig.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
constexpr FxId lofi = 20;

struct LofiRig
{
    LofiRig()
    {
        rig.load ("FX:10 210");
        panel = rig.panel<FX_LofiPnl> (lofi);
        if (panel != nullptr)
            panel->setBounds (0, 0, 260, 188);
    }

    LofiDispPanel& display() { return panel->getDisplay(); }
    LofiData& published() { return rig.rig.processor.getFxData().lofiData; }

    // Whether the display shows the pair's staircase at its size now: a layout that lands
    // late redraws the wave without any new pair.
    bool drawsPair (int sampleRate, int levels)
    {
        const auto staircase = display().makeStaircase (display().getLocalBounds().toFloat(), sampleRate, levels);
        return staircase.has_value() && display().getWavePath() == FxCurvePaths::outline (*staircase, juce::PathStrokeType (display().getLineThickness()));
    }

    void publish (int sampleRate, int levels)
    {
        published().displaySampleRate = sampleRate;
        published().displayLevels = levels;
        published().displayChanged = true;
    }

    FxRackRig rig;
    FX_LofiPnl* panel = nullptr;
};

// The y of every point, and how often consecutive points change it.
struct Steps
{
    std::set<float> levels;
    int changes = 0;
};

Steps stepsOf (const juce::Path& path)
{
    Steps steps;
    std::optional<float> last;
    for (juce::Path::Iterator it (path); it.next();)
    {
        steps.levels.insert (it.y1);
        if (last.has_value() && *last != it.y1)
            ++steps.changes;
        last = it.y1;
    }
    return steps;
}
} // namespace

// The staircase from the published pair: at 44.1 kHz and 65535 levels a sine resampled at
// every point, at 0 Hz held for 128 points, with 4 levels on two steps.
TEST (LofiDisplay, drawsThePublishedRateAndLevels)
{
    LofiRig r;
    ASSERT_NE (r.panel, nullptr);
    const juce::Rectangle<float> area { 0.0f, 0.0f, 200.0f, 100.0f };
    const auto smooth = stepsOf (*r.display().makeStaircase (area, 44100, 65535));
    EXPECT_GT (smooth.levels.size(), 100u);
    const auto held = stepsOf (*r.display().makeStaircase (area, 0, 65535));
    EXPECT_LE (held.changes, 5);
    const auto coarse = stepsOf (*r.display().makeStaircase (area, 44100, 4));
    EXPECT_EQ (coarse.levels.size(), 2u); // two steps, the start on the upper one

    // Fitted between margins of 10 % of the inner height.
    const auto bounds = r.display().makeStaircase (area, 44100, 65535)->getBounds();
    EXPECT_NEAR (bounds.getY(), 1.0f + 9.8f, 0.01f);
    EXPECT_NEAR (bounds.getBottom(), 1.0f + 98.0f - 9.8f, 0.01f);

    // The polling takes a newly published pair into the picture.
    ASSERT_TRUE (pumpUntil ([&] { return r.display().isPolling() && r.drawsPair (44100, 65535); }));
    const auto before = r.display().getWavePath();
    r.publish (2000, 8);
    ASSERT_TRUE (pumpUntil ([&] { return r.display().getShownPair() == std::make_pair (2000, 8); }));
    EXPECT_TRUE (pumpUntil ([&] { return r.drawsPair (2000, 8); })) << "the new pair is drawn";
    EXPECT_FALSE (r.published().displayChanged.load());
    EXPECT_NE (r.display().getWavePath(), before);

    // The panel's own controls change nothing until the unit publishes.
    r.panel->getValueSlider ("c0")->setValue (0.2);
    r.panel->getSelector ("i0")->getButton (2).triggerClick();
    pump (200);
    EXPECT_EQ (r.display().getShownPair(), std::make_pair (2000, 8));
    EXPECT_TRUE (pumpUntil ([&] { return r.drawsPair (2000, 8); }));
}

// Rates beyond 44.1 kHz either way draw as 44.1 kHz does, with no overflow of the hold;
// levels below 2 as 2; a display without height keeps the wave it had.
TEST (LofiDisplay, drawsDegenerateInputsSafely)
{
    LofiRig r;
    ASSERT_NE (r.panel, nullptr);
    const juce::Rectangle<float> area { 0.0f, 0.0f, 200.0f, 100.0f };
    const auto atTop = *r.display().makeStaircase (area, 44100, 65535);
    for (const auto rate : { 96000, std::numeric_limits<int>::max(), -44100, std::numeric_limits<int>::min() })
        EXPECT_EQ (*r.display().makeStaircase (area, rate, 65535), atTop) << rate;
    EXPECT_EQ (*r.display().makeStaircase (area, 44100, std::numeric_limits<int>::min()), *r.display().makeStaircase (area, 44100, 2));
    EXPECT_TRUE (r.display().makeStaircase (area, 44100, std::numeric_limits<int>::max())->getBounds().isFinite());

    for (const auto height : { 0.0f, 2.0f })
        EXPECT_FALSE (r.display().makeStaircase ({ 0.0f, 0.0f, 200.0f, height }, 44100, 65535).has_value()) << height;
    // Without width there is nothing to scale: the points stay on one line.
    EXPECT_TRUE (r.display().makeStaircase ({ 0.0f, 0.0f, 2.0f, 100.0f }, 44100, 65535).has_value());

    ASSERT_TRUE (pumpUntil ([&] { return r.display().isPolling() && ! r.display().getWavePath().isEmpty(); }));
    const auto wave = r.display().getWavePath();
    r.display().setSize (r.display().getWidth(), 0);
    pump (200);
    EXPECT_EQ (r.display().getWavePath(), wave);
    EXPECT_TRUE (r.display().getGridPath().getBounds().isFinite());
}

// The polling runs only while the display can be seen: it stops within a second when the
// panel is minimised or the unit switched off (which hides the display), leaving the
// published flag raised, and picks the pair up once the display shows again.
TEST (LofiDisplay, pollsOnlyWhileShowing)
{
    LofiRig r;
    ASSERT_NE (r.panel, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return r.display().isPolling(); }));

    r.panel->setMinimised (true);
    EXPECT_TRUE (pumpUntil ([&] { return ! r.display().isPolling(); }));
    r.publish (11025, 16);
    pump (3 * LofiDispPanel::pollMs);
    EXPECT_TRUE (r.published().displayChanged.load());
    r.panel->setMinimised (false);
    EXPECT_TRUE (pumpUntil ([&] { return r.display().getShownPair() == std::make_pair (11025, 16); }));

    r.panel->getUnitTree().setProperty ("F_E0_a0", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! r.display().isVisible() && ! r.display().isPolling(); }));
    r.panel->getUnitTree().setProperty ("F_E0_a0", 1, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return r.display().isPolling(); }));
}

// A display disabled while it was resized draws nothing meanwhile and brings its wave
// to the new size once it is enabled again.
TEST (LofiDisplay, redrawsWhenEnabledAgain)
{
    LofiRig r;
    ASSERT_NE (r.panel, nullptr);
    auto& display = r.display();
    ASSERT_TRUE (pumpUntil ([&] { return display.isPolling() && ! display.getWavePath().isEmpty(); }));
    const auto wide = display.getWavePath();

    display.setEnabled (false);
    EXPECT_FALSE (display.isWaveShown());
    display.setSize (display.getWidth() / 2, display.getHeight());
    pump (3 * LofiDispPanel::pollMs);
    EXPECT_EQ (display.getWavePath(), wide);

    display.setEnabled (true);
    EXPECT_TRUE (display.isWaveShown());
    EXPECT_TRUE (pumpUntil ([&] { return display.getWavePath().getBounds().getRight() < wide.getBounds().getRight() * 0.75f; }));
}

// The wave's line grows with 2 % of the height from 50 pixels up to 4; the grid's
// horizontal rules at 7 % steps run on below the bottom.
TEST (LofiDisplay, scalesItsLinesWithItsHeight)
{
    LofiRig r;
    ASSERT_NE (r.panel, nullptr);
    auto& display = r.display();
    struct Case
    {
        int height;
        float thickness;
    };
    for (const auto& c : { Case { 40, 1.0f }, Case { 49, 1.0f }, Case { 50, 1.0f }, Case { 100, 2.0f }, Case { 300, 4.0f } })
    {
        display.setSize (200, c.height);
        EXPECT_FLOAT_EQ (display.getLineThickness(), c.thickness) << c.height;
    }
    display.setSize (200, 100);
    const auto grid = display.getGridPath().getBounds();
    // Rules 1 pixel wide, outlined with a 0.5 pixel line.
    EXPECT_NEAR (grid.getRight(), 200.25f, 0.01f);
    EXPECT_NEAR (grid.getBottom(), 133.75f, 0.01f);
}
