/*
 * Tests the three modulation display panels against known inputs. The LFO fixture gives
 * LfoWaveDispPanel its draw parameters through FixedParams, and gives it the engine phase through
 * `modData.lfoData[2]`. Tests call `updatePath` after changing the parameters, and pump messages
 * wherever the panel's own poll has to pick up a record change. The sweep fixture shows a random
 * panel fed from `rndData[1]` and an envelope panel fed from `envfData[3]`; each `updatePath` call
 * moves their sweep by 1/128. Both fixtures place the panels in a ShowingHost at 200x100, so their
 * timers run.
 */
#include "data/ModDataHandler.h"
#include "dsp/LfoSharedTable.h"
#include "panels/mod/EnvfDispPanel.h"
#include "panels/mod/LfoWaveDispPanel.h"
#include "panels/mod/SahDispPanel.h"
#include "unit/editor/mod/ModPanelTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Hands the display whatever `params` holds, so each case sets the parameters directly instead of
// going through the unit's tree.
struct FixedParams : LfoDrawParamsSource
{
    LfoDrawParams getPramStatesForDrawPath() const override { return params; }
    LfoDrawParams params;
};

struct LfoWaveDisplay : ::testing::Test
{
    LfoWaveDisplay()
    {
        host.addAndMakeVisible (display);
        display.setBounds (0, 0, 200, 100);
    }

    float table (int wave, float phase) const { return tables->getWave (wave).processSample (phase); }

    juce::UndoManager undo;
    ModDataHandler modData { undo };
    FixedParams owner;
    juce::SharedResourcePointer<LfoSharedTable> tables;
    ShowingHost host;
    // Declared after `owner`, `modData` and `host`, so everything it is built from and shown in
    // already exists when it is constructed.
    LfoWaveDispPanel display { owner, modData, 2 };
};
} // namespace

TEST_F (LfoWaveDisplay, waveFollowsTheSettings)
{
    // One step is 1/127, so point j samples phase j/127 and point 127 lands on phase 1.
    constexpr float step = 0.007874f;
    struct Case
    {
        const char* what;
        LfoDrawParams params;
        std::function<float (int j)> expected;
    };
    // Reading the cases, the bools select bipolar, invert, square and saturate; the floats are
    // start phase, offset and level; the int picks the table. For example, bipolar with offset 0.5
    // and level 0.5 maps a table value of 1 to 0.75 and 0 to 0.25.
    const Case cases[] {
        { "defaults draw table 0 itself", {}, [this] (int j) { return table (0, (float) j * step); } },
        { "level 0.5 bipolar sits in the middle half",
          { true, false, false, false, 0.0f, 0.5f, 0.5f, 3 },
          [this] (int j) { return table (3, (float) j * step) * 0.5f + 0.25f; } },
        { "level 0.5 unipolar sits in the lower half",
          { false, false, false, false, 0.0f, 0.5f, 0.5f, 3 },
          [this] (int j) { return table (3, (float) j * step) * 0.5f; } },
        { "offset 1 clamps to the top", { false, false, false, false, 0.0f, 1.0f, 1.0f, 1 }, [] (int) { return 1.0f; } },
        { "offset 0 clamps to the bottom", { false, false, false, false, 0.0f, 0.0f, 1.0f, 1 }, [] (int) { return 0.0f; } },
        { "invert then square",
          { false, true, true, false, 0.0f, 0.5f, 1.0f, 5 },
          [this] (int j)
          {
              // Inverting comes before squaring, so a table value of 0.25 becomes 0.75 and then
              // 0.5625.
              const float m = 1.0f - table (5, (float) j * step);
              return m * m;
          } },
        { "start phase shifts the cycle",
          { false, false, false, false, 0.25f, 0.5f, 1.0f, 0 },
          [this] (int j) { return table (0, std::fmod ((float) j * step + 0.25f, 1.0f)); } },
    };

    for (const auto& c : cases)
    {
        owner.params = c.params;
        display.updatePath();
        for (int j = 0; j < LfoWaveDispPanel::numPoints; ++j)
            ASSERT_NEAR (display.getWaveValues()[(size_t) j], c.expected (j), 1.0e-5f) << c.what << " at " << j;
    }

    // Saturation has no closed form here, so it is only bounded: point 64 (phase about 0.504) must
    // rise above the plain ramp value and stay at or below 1.
    owner.params = { false, false, false, true, 0.0f, 0.5f, 1.0f, 0 };
    display.updatePath();
    const float saturatedTop = display.getWaveValues()[64];
    EXPECT_GT (saturatedTop, table (0, 64 * step)) << "saturation lifts the middle of the ramp";
    EXPECT_LE (saturatedTop, 1.0f);
}

TEST_F (LfoWaveDisplay, waveFillsThePlotFromBottomToTop)
{
    const auto plot = display.getPlotArea();
    // At 200x100 the plot spans x 3.96 to 194.04 and y 12 to 88; the expected path bounds below
    // are measured inside this rectangle.
    EXPECT_NEAR (plot.getX(), 3.96f, 1.0e-4f);
    EXPECT_NEAR (plot.getWidth(), 190.08f, 1.0e-4f);
    EXPECT_EQ (plot.getY(), 12.0f);
    EXPECT_EQ (plot.getHeight(), 76.0f);
    const auto& values = display.getWaveValues();
    const auto [low, high] = std::minmax_element (values.begin(), values.end());
    const auto bounds = display.getWavePath().getBounds();
    // The outline of a 1-pixel stroke reaches half a pixel beyond the polyline.
    EXPECT_NEAR (bounds.getY(), plot.getY() + (1.0f - *high) * plot.getHeight() - 0.5f, 0.6f);
    // Value 1 maps to the plot top and 0 to its bottom, so the lowest wave value sets the path's
    // bottom.
    EXPECT_NEAR (bounds.getBottom(), plot.getY() + (1.0f - *low) * plot.getHeight() + 0.5f, 0.6f);
    EXPECT_NEAR (bounds.getX(), plot.getX() - 0.5f, 0.6f);
    // The last point sits at 127 steps, about 1.0 of the width, so the path spans the whole plot
    // width.
    EXPECT_NEAR (bounds.getRight(), plot.getX() + 127.0f * 0.007874f * plot.getWidth() + 0.5f, 0.6f);
}

TEST_F (LfoWaveDisplay, dotFollowsTheEnginePhaseWhileShowing)
{
    // Polling only runs while the panel is showing, which the ShowingHost provides; the later
    // pumps depend on this.
    ASSERT_TRUE (display.isPolling());
    auto& record = modData.lfoData[2];
    const auto plot = display.getPlotArea();

    // The column is phase times 127, rounded: 0.5 gives 63.5, which rounds to 64, and 0.25 gives
    // 31.75, which rounds to 32.
    const std::pair<float, int> phases[] { { 0.5f, 64 }, { 0.25f, 32 }, { 1.0f, 127 } };
    for (const auto& [phase, column] : phases)
    {
        record.dispPhase = phase;
        // The dot moves only when the timer reads the record, so the test pumps until it arrives
        // instead of checking right away.
        EXPECT_TRUE (pumpUntil ([&] { return std::abs (display.getDotPath().getBounds().getCentreX() - (plot.getX() + phase * plot.getWidth())) < 0.01f; }))
            << phase;
        const auto centre = display.getDotPath().getBounds().getCentre();
        EXPECT_NEAR (centre.x, plot.getX() + phase * plot.getWidth(), 0.01f) << phase;
        EXPECT_NEAR (centre.y, plot.getY() + (1.0f - display.getWaveValues()[(size_t) column]) * plot.getHeight(), 0.01f)
            << phase;
    }
    // The dot path's width is twice `getDotRadius`, so the dot is a circle of that radius.
    EXPECT_NEAR (display.getDotPath().getBounds().getWidth(), 2.0f * display.getDotRadius(), 0.01f);

    record.dispPhase = std::numeric_limits<float>::quiet_NaN();
    pumpMessages (120);
    // The previous phase was 1.0, which put the dot at the plot's right edge; after NaN it must
    // still be there, so a NaN is ignored rather than drawn.
    EXPECT_NEAR (display.getDotPath().getBounds().getCentreX(), plot.getRight(), 0.01f) << "a NaN phase is no news";

    record.dispPhase = -0.5f;
    // A negative phase clears the dot entirely.
    EXPECT_TRUE (pumpUntil ([&] { return display.getDotPath().isEmpty(); }));
}

TEST_F (LfoWaveDisplay, centreLineFollowsTheBipolarSwitchAndPowerOffStopsDrawing)
{
    EXPECT_FALSE (display.showsCentreLine());
    modData.lfoData[2].bipolar = true;
    modData.lfoData[2].dispPhase = 0.3f;
    // The bipolar switch is read from the record by the poll, so the centre line appears only
    // after pumping.
    EXPECT_TRUE (pumpUntil ([&] { return display.showsCentreLine(); }));

    display.setEnabled (false);
    EXPECT_FALSE (display.isPolling());
    display.updatePath();
    EXPECT_TRUE (display.getWavePath().isEmpty()) << "a disabled display shows the background only";

    display.setEnabled (true);
    EXPECT_TRUE (display.isPolling());
    // Re-enabling rebuilds the wave without an explicit `updatePath`.
    EXPECT_FALSE (display.getWavePath().isEmpty());
}

TEST_F (LfoWaveDisplay, dotRadiusFollowsThePlotHeight)
{
    // At height 100 the plot is 76 high and the radius is 7.6. The 12 and 500 cases pin the small
    // and large ends, at 1 and 20.
    const std::pair<int, float> cases[] { { 12, 1.0f }, { 100, 7.6f }, { 500, 20.0f } };
    for (const auto& [height, radius] : cases)
    {
        display.setSize (200, height);
        EXPECT_NEAR (display.getDotRadius(), radius, 1.0e-4f) << height;
    }
}

namespace
{
struct SweepDisplays : ::testing::Test
{
    SweepDisplays()
    {
        // Both panels share one host and one data handler, but each reads its own record index.
        for (juce::Component* c : { (juce::Component*) &rnd, (juce::Component*) &envf })
        {
            host.addAndMakeVisible (c);
            c->setBounds (0, 0, 200, 100);
        }
    }

    juce::UndoManager undo;
    ModDataHandler modData { undo };
    ShowingHost host;
    SahDispPanel rnd { modData, 1 };
    EnvfDispPanel envf { modData, 3 };
};
} // namespace

TEST_F (SweepDisplays, randomTraceWaitsForItsEngineThenSweepsFromTheLeft)
{
    rnd.updatePath();
    EXPECT_FALSE (rnd.isLive());
    // Before any value is published the panel is not live and draws nothing.
    EXPECT_TRUE (rnd.getTracePath().isEmpty()) << "no trace before the engine ran";

    auto& record = modData.rndData[1];
    record.dispValue1 = 0.1f;
    record.dispValue2 = 1.0f;
    rnd.updatePath();
    const auto plot = rnd.getPlotRect();
    EXPECT_EQ (plot, juce::Rectangle<float> (4.0f, 12.0f, 192.0f, 76.0f));
    EXPECT_TRUE (rnd.isLive());
    // The first live update places one point at the left edge, with value 1 at the plot top.
    EXPECT_EQ (rnd.getTracePath().getBounds().getTopLeft(), plot.getTopLeft()) << "1 is drawn at the top, left edge";

    record.dispValue1 = 0.2f;
    record.dispValue2 = 0.0f;
    rnd.updatePath();
    // The second update steps one column, which is width/128, and draws value 0 at the bottom.
    EXPECT_EQ (rnd.getTracePath().getBounds().getBottomRight(),
               juce::Point<float> (plot.getX() + plot.getWidth() / 128.0f, plot.getBottom()));

    // The engine stopped: the trace keeps sweeping at the last value.
    for (int i = 0; i < 10; ++i)
        rnd.updatePath();
    // The first point was at 0 and the second at 1/128; ten more updates reach 11/128, still at
    // the held bottom value.
    EXPECT_FLOAT_EQ (rnd.getSweepPosition(), 11.0f / 128.0f);
    EXPECT_FLOAT_EQ (rnd.getTracePath().getBounds().getBottom(), plot.getBottom());
}

TEST_F (SweepDisplays, aSweepTakes127UpdatesAndAResizeRestartsIt)
{
    modData.envfData[3].dispLevel = 0.5f;
    envf.updatePath(); // the restart that the layout requested
    // The first update after layout starts the sweep at position 0.
    EXPECT_FLOAT_EQ (envf.getSweepPosition(), 0.0f);
    for (int i = 1; i < 127; ++i)
        envf.updatePath();
    // The loop runs 126 times, giving 126/128; one more update would reach 127/128, which wraps
    // back to 0.
    EXPECT_FLOAT_EQ (envf.getSweepPosition(), 126.0f / 128.0f);
    envf.updatePath();
    EXPECT_FLOAT_EQ (envf.getSweepPosition(), 0.0f) << "127/128 starts the next sweep";

    for (int i = 0; i < 5; ++i)
        envf.updatePath();
    envf.setSize (300, 80);
    // After a resize the next update restarts the sweep at the new left edge.
    envf.updatePath();
    EXPECT_FLOAT_EQ (envf.getSweepPosition(), 0.0f);
    EXPECT_FLOAT_EQ (envf.getTracePath().getBounds().getWidth(), 0.0f) << "one start point at the new left edge";
}

TEST_F (SweepDisplays, brokenValuesNeverReachThePath)
{
    for (int i = 0; i < 3; ++i)
        envf.updatePath();
    modData.envfData[3].dispLevel = std::numeric_limits<float>::quiet_NaN();
    envf.updatePath();
    const auto bounds = envf.getTracePath().getBounds();
    // A NaN level must not put non-finite coordinates into the path's bounds.
    EXPECT_TRUE (std::isfinite (bounds.getWidth()) && std::isfinite (bounds.getHeight()));
    EXPECT_FLOAT_EQ (bounds.getY(), envf.getPlotRect().getBottom()) << "the trace holds its last value";
    modData.envfData[3].dispLevel = 7.0f;
    envf.updatePath();
    // A level of 7 is drawn at the plot top, so values above 1 are clamped.
    EXPECT_FLOAT_EQ (envf.getTracePath().getBounds().getY(), envf.getPlotRect().getY());
}

TEST_F (SweepDisplays, randomCentreLineFollowsBipolarAndTimersFollowTheEnabledState)
{
    EXPECT_FALSE (rnd.showsCentreLine());
    // The random panel's centre line follows `bipolar` on each `updatePath`; the envelope panel
    // ignores the same flag.
    modData.rndData[1].bipolar = true;
    rnd.updatePath();
    EXPECT_TRUE (rnd.showsCentreLine());
    modData.rndData[1].bipolar = false;
    rnd.updatePath();
    EXPECT_FALSE (rnd.showsCentreLine());
    modData.rndData[1].bipolar = true;
    envf.updatePath();
    EXPECT_FALSE (envf.showsCentreLine()) << "the envelope never shows one";

    // Disabling stops the timer and hides the trace; enabling turns both back on.
    EXPECT_TRUE (envf.isPolling());
    envf.setEnabled (false);
    EXPECT_FALSE (envf.isPolling());
    EXPECT_FALSE (envf.showsTrace());
    envf.setEnabled (true);
    EXPECT_TRUE (envf.isPolling());
    EXPECT_TRUE (envf.showsTrace());
    EXPECT_FLOAT_EQ (envf.getSweepPosition(), 1.1f) << "re-enabling restarts the sweep from the left";

    envf.setSize (200, 1);
    envf.updatePath();
    // At a height of 1 pixel the plot rectangle is empty.
    EXPECT_TRUE (envf.getPlotRect().isEmpty());
}
