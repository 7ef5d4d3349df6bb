#include "data/FxDataHandler.h"
#include "panels/fx/Eq3DispPanel.h"
#include "unit/editor/controls/MouseEvents.h"
#include "unit/editor/fx/FxDynEqRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
void injectResponse (ThreeBandEqData& data, std::vector<double> magnitudes)
{
    const juce::ScopedLock lock (data.responseLock);
    data.response = std::move (magnitudes);
    data.responseChanged = true;
}

// A three-band unit alone in the rack, with its display and its data.
struct ThreeBandRig
{
    bool refreshing()
    {
        return pumpUntil ([this] { return display.isRefreshing(); });
    }

    FxRackRig rig;
    ThreeBandEqData& data = rig.rig.processor.getFxData().threeBandEqData;
    EqResponseDisplay& display = dynamic_cast<FX_3BandEqPnl&> (*FxDynEq::loadUnit (rig, FxDynEq::threeBand)).getDisplay();
};

bool isFinite (juce::Rectangle<float> r)
{
    return std::isfinite (r.getX()) && std::isfinite (r.getY()) && std::isfinite (r.getWidth()) && std::isfinite (r.getHeight());
}
} // namespace

// Levels map to heights: 0 dB at the middle, +-10.9 dB (three-band) or +-12.9 dB (tilt,
// inside 0.05 .. 0.95) at the edges; silence, negative and non-finite magnitudes at the
// -100 dB floor; finite levels beyond the edges run out of the plot.
TEST (FxEqPanels, mapLevelsToHeights)
{
    FxRackRig rig;
    const auto inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double magnitude, threeBand, tilt;
    };
    const Case cases[] {
        { 1.0, 0.5, 0.5 },
        { std::pow (10.0, 10.9 / 20.0), 0.0, 0.5 - 10.9 * 0.03488372 },
        { std::pow (10.0, -12.9 / 20.0), 1.0 + 2.0 * 0.04587156, 0.95 },
        { 10.0, 0.5 - 20.0 * 0.04587156, 0.5 - 20.0 * 0.03488372 },
        { 0.0, 5.0871558, 3.9883718 },
        { -1.0, 5.0871558, 3.9883718 },
        { 1e-9, 5.0871558, 3.9883718 },
        { std::nan (""), 5.0871558, 3.9883718 },
        { inf, 5.0871558, 3.9883718 },
    };
    rig.load ("FX:10 180 200");
    ASSERT_TRUE (rig.awaitRack());
    auto* tilt = rig.panel<FX_TiltEqPnl> (FxDynEq::tiltEq);
    auto* threeBand = rig.panel<FX_3BandEqPnl> (FxDynEq::threeBand);
    ASSERT_NE (tilt, nullptr);
    ASSERT_NE (threeBand, nullptr);
    for (const auto& c : cases)
    {
        EXPECT_NEAR (threeBand->getDisplay().heightFraction (c.magnitude), c.threeBand, 1e-5) << c.magnitude;
        EXPECT_NEAR (tilt->getDisplay().heightFraction (c.magnitude), c.tilt, 1e-5) << c.magnitude;
    }
}

// The curve of injected magnitudes: n samples span 0.013 (n - 1) of the width and run
// out 0.1 of it further at the last level; an empty response is a short stroke along the
// top; the data's flag is cleared once copied.
TEST (FxEqPanels, drawInjectedResponses)
{
    ThreeBandRig r;
    ASSERT_TRUE (r.refreshing());
    auto& data = r.data;
    auto& display = r.display;
    const auto W = (float) display.getWidth() - 2.0f, H = (float) display.getHeight() - 2.0f;
    const auto half = 0.5f * display.getLineWidth();

    struct Case
    {
        std::vector<double> magnitudes;
        float right, top;
    };
    const auto loud = std::pow (10.0, 10.9 / 20.0);
    const Case cases[] {
        { {}, 0.1f * W, -half },
        { { 1.0 }, 0.1f * W, 0.5f * H - half },
        { std::vector<double> (11, 1.0), (0.13f + 0.1f) * W, 0.5f * H - half },
        { { loud, 1.0 }, (0.013f + 0.1f) * W, -half },
    };
    for (const auto& c : cases)
    {
        injectResponse (data, c.magnitudes);
        ASSERT_TRUE (pumpUntil ([&] { return ! data.responseChanged.load(); }));
        const auto bounds = display.getCurve().getPath().getBounds();
        EXPECT_NEAR (bounds.getX(), 0.0f, 1.0f) << c.magnitudes.size();
        EXPECT_NEAR (bounds.getRight(), c.right, 1.0f) << c.magnitudes.size();
        EXPECT_NEAR (bounds.getY(), c.top, 1.0f) << c.magnitudes.size();
    }

    // Infinite and missing magnitudes draw at the floor: far below, but finite.
    injectResponse (data, { 1.0, std::numeric_limits<double>::infinity(), std::nan ("") });
    ASSERT_TRUE (pumpUntil ([&] { return ! data.responseChanged.load(); }));
    EXPECT_TRUE (isFinite (display.getCurve().getPath().getBounds()));
    EXPECT_GT (display.getCurve().getPath().getBounds().getBottom(), 5.0f * H);
}

// The refresh runs only while the display shows: the power off hides it and stops the
// refresh within 800 ms, leaving new data unread; power on resumes it.
TEST (FxEqPanels, refreshOnlyWhileShowing)
{
    ThreeBandRig r;
    ASSERT_TRUE (r.refreshing());
    auto& rig = r.rig;
    auto& data = r.data;
    auto& display = r.display;

    rig.unitTree ("F_D2_").setProperty ("F_D2_a0", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! display.isRefreshing(); }));
    injectResponse (data, { 2.0 });
    pump (300);
    EXPECT_TRUE (data.responseChanged.load());

    rig.unitTree ("F_D2_").setProperty ("F_D2_a0", 1, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! data.responseChanged.load(); }));
}

// Line widths by display height, and a display without area draws finite paths.
TEST (FxEqPanels, scaleTheirStrokesAndSurviveNoArea)
{
    FxRackRig rig;
    auto* panel = dynamic_cast<FX_TiltEqPnl*> (FxDynEq::loadUnit (rig, FxDynEq::tiltEq));
    ASSERT_NE (panel, nullptr);
    auto& display = panel->getDisplay();
    struct Case
    {
        int height;
        float width;
    };
    for (const auto& c : { Case { 20, 1.0f }, Case { 40, 1.6f }, Case { 100, 2.0f } })
    {
        display.setSize (200, c.height);
        EXPECT_FLOAT_EQ (display.getLineWidth(), c.width) << c.height;
    }
    display.setSize (0, 0);
    auto& data = rig.rig.processor.getFxData().tiltEqData;
    {
        const juce::ScopedLock lock (data.responseLock);
        data.response = { 1.0, 0.5 };
        data.responseChanged = true;
    }
    ASSERT_TRUE (pumpUntil ([&] { return ! data.responseChanged.load(); })) << "the display takes the response";
    display.drawPosCircle();
    EXPECT_TRUE (isFinite (display.getCurve().getPath().getBounds()));
    EXPECT_TRUE (isFinite (display.getCircle().getPath().getBounds()));
}

// A press sets Center and Tilt from its position, as an edit; a drag past the display
// pins them at 0 or 1; the circle follows the record, kept inside the display.
TEST (FxEqPanels, tiltDisplaySetsCenterAndTilt)
{
    FxRackRig rig;
    auto* panel = dynamic_cast<FX_TiltEqPnl*> (FxDynEq::loadUnit (rig, FxDynEq::tiltEq));
    ASSERT_NE (panel, nullptr);
    auto& display = panel->getDisplay();
    auto unit = rig.unitTree ("F_D4_");
    const auto w = (float) display.getWidth(), h = (float) display.getHeight();

    struct Case
    {
        juce::Point<float> at;
        double centre, tilt;
    };
    const Case cases[] {
        { { 0.0f, 0.0f }, 0.0, 1.0 },
        { { 0.25f * w, 0.75f * h }, 0.25, 0.25 },
        { { 2.0f * w, 3.0f * h }, 1.0, 0.0 },
        { { -w, -h }, 0.0, 1.0 },
    };
    for (const auto& c : cases)
    {
        display.mouseDrag (mouseAt (display, c.at, leftButton, c.at, true));
        EXPECT_TRUE (pumpUntil (
            [&]
            { return std::abs ((double) unit.getProperty ("F_D4_c0") - c.centre) < 1e-4 && std::abs ((double) unit.getProperty ("F_D4_d0") - c.tilt) < 1e-4; }))
            << c.at.toString();
    }

    // A ring while the pointer is elsewhere, a disc while it hovers over the circle.
    unit.setProperty ("F_D4_c0", 0.5, nullptr);
    unit.setProperty ("F_D4_d0", 0.5, nullptr);
    display.drawPosCircle();
    const auto centre = display.getCircleBox().getCentre();
    ASSERT_EQ (centre, juce::Point<float> (0.5f * w, 0.5f * h));
    EXPECT_FALSE (display.getCircle().getPath().contains (centre));
    display.mouseMove (mouseAt (display, centre));
    EXPECT_TRUE (display.getCircle().getPath().contains (centre));
    display.mouseExit (mouseAt (display, {}));
    EXPECT_FALSE (display.getCircle().getPath().contains (centre));

    // Centre 0 and tilt 1: the circle sits whole in the top-left corner.
    unit.setProperty ("F_D4_c0", 0.0, nullptr);
    unit.setProperty ("F_D4_d0", 1.0, nullptr);
    display.drawPosCircle();
    const auto circle = display.getCircle().getPath().getBounds();
    EXPECT_GE (circle.getX(), -0.5f * display.getLineWidth() - 0.1f);
    EXPECT_GE (circle.getY(), -0.5f * display.getLineWidth() - 0.1f);
    EXPECT_NEAR (display.getCircleBox().getX(), -0.075f * h, 0.01f);
}

// The display's plate on top, the cut-off strip under it with the high-pass group at its
// left end and the low-pass group at its right end; the controls below stay in the body.
TEST (FxEqPanels, layOutDisplayStripAndControls)
{
    struct Case
    {
        FxId id;
        float displayShare, stripShare, groupShare;
        const char *highPass, *lowPass;
    };
    const Case cases[] { { FxDynEq::threeBand, 0.36f, 0.46f, 0.38f, "i0", "j0" }, { FxDynEq::tiltEq, 0.43f, 0.41f, 0.43f, "f0", "g0" } };
    FxRackRig rig;
    for (const auto& c : cases)
    {
        auto* panel = FxDynEq::loadUnit (rig, c.id);
        ASSERT_NE (panel, nullptr);
        const auto body = panel->getBodyArea();
        const auto m = juce::jlimit (1, 12, (int) (0.03f * (float) body.getHeight()));
        const auto X = body.getX() + m, Y = body.getY() + m, W = body.getWidth() - 2 * m, H = body.getHeight() - 2 * m;
        const auto A = (int) (c.displayShare * (float) H);
        const auto g = juce::jlimit (1, 8, (int) (0.04f * (float) A));
        const auto B = (int) (c.stripShare * (float) (A - g));
        EXPECT_EQ (FxDynEq::displayOf (*panel)->getBounds(), juce::Rectangle<int> (X + 1, Y + 1, W - 2, A - g - 2)) << c.id;

        const auto dx = (int) (0.025f * (float) W), dy = juce::jmax ((int) (0.2f * (float) B), 1);
        const auto W2 = W - 2 * dx, L = (int) (c.groupShare * (float) W2), S = (int) (0.35f * (float) L);
        EXPECT_EQ (panel->getControl (c.highPass)->getBounds(), juce::Rectangle<int> (X + dx + S, Y + A + dy, L - S, B - 2 * dy)) << c.id;
        EXPECT_EQ (panel->getControl (c.lowPass)->getRight(), X + dx + W2) << c.id;

        for (const auto& row : panel->getDescription().controls)
        {
            const auto bounds = panel->getControl (row.key)->getBounds();
            EXPECT_FALSE (bounds.isEmpty()) << c.id << " " << row.key;
            EXPECT_TRUE (body.contains (bounds)) << c.id << " " << row.key;
            if (auto* slots = panel->getSlots (row.key))
            {
                EXPECT_EQ (slots->getX(), bounds.getRight()) << c.id << " " << row.key;
            }
        }
    }
}

// The display makes no band handle of its own; one placed on it is dragged with its
// centre inside the handle's limits, reports where it stands as fractions of the handle
// area (x from the left, y from the bottom), and is let go on release.
TEST (FxEqPanels, threeBandDisplayDragsABandHandleInsideItsLimits)
{
    ThreeBandRig r;
    auto& display = dynamic_cast<Eq3DispPanel&> (r.display);
    display.setSize (200, 100); // the handle area: 7 px margins, 186 by 86
    ThreeBandDispPosComp handle (1);
    display.addAndMakeVisible (handle);
    handle.setBounds (90, 40, 20, 20);
    handle.constrainer.limit = { 10, 10, 180, 80 };
    EXPECT_EQ (handle.getPosFactor(), juce::Point<float> (0.0f, 1.0f));

    // A right-button press leaves the handle alone.
    handle.mouseDown (mouseAt (handle, { 10.0f, 10.0f }, rightButton, { 10.0f, 10.0f }));
    EXPECT_EQ (display.getActiveHandle(), nullptr);
    handle.mouseDown (mouseAt (handle, { 10.0f, 10.0f }, leftButton, { 10.0f, 10.0f }));
    ASSERT_EQ (display.getActiveHandle(), &handle);

    struct Case
    {
        juce::Point<float> to;
        juce::Point<int> position;
        juce::Point<float> factor;
    };
    const Case cases[] {
        { { 500.0f, 500.0f }, { 180, 80 }, { 1.0f, 0.0f } },                           // the far edges; below the area reads 0
        { { -500.0f, -500.0f }, { 0, 0 }, { 10.0f / 186.0f, 1.0f - 10.0f / 86.0f } }, // the near edges
        { { 110.0f, 60.0f }, { 100, 50 }, { 110.0f / 186.0f, 1.0f - 60.0f / 86.0f } },
    };
    for (const auto& c : cases)
    {
        display.mouseDrag (mouseAt (display, c.to, leftButton, { 100.0f, 50.0f }, true));
        EXPECT_EQ (handle.getPosition(), c.position) << c.to.toString();
        EXPECT_NEAR (handle.getPosFactor().x, c.factor.x, 1e-6f) << c.to.toString();
        EXPECT_NEAR (handle.getPosFactor().y, c.factor.y, 1e-6f) << c.to.toString();
    }

    display.mouseUp (mouseAt (display, { 110.0f, 60.0f }, leftButton, { 100.0f, 50.0f }, true));
    EXPECT_EQ (display.getActiveHandle(), nullptr);
    // Without an active handle a drag on the display moves nothing.
    display.mouseDrag (mouseAt (display, { 0.0f, 0.0f }, leftButton, { 100.0f, 50.0f }, true));
    EXPECT_EQ (handle.getPosition(), juce::Point<int> (100, 50));
}

// The limit rule: half the handle's height keeps its centre inside the rectangle on both
// axes; a rectangle too small for both limits gives the lower; an empty proposal stays.
TEST (FxEqPanels, bandHandleLimitsKeepItsCentreInside)
{
    struct Case
    {
        juce::Rectangle<int> limit, proposed, kept;
    };
    const Case cases[] {
        { { 10, 10, 100, 50 }, { 40, 20, 20, 20 }, { 40, 20, 20, 20 } },
        { { 10, 10, 100, 50 }, { -30, -30, 20, 20 }, { 0, 0, 20, 20 } },
        { { 10, 10, 100, 50 }, { 300, 300, 20, 20 }, { 100, 50, 20, 20 } },
        { { 10, 10, 100, 50 }, { 300, 300, 30, 21 }, { 100, 50, 30, 21 } }, // half of 21 is 10
        { { 50, 50, 0, 0 }, { 10, 90, 20, 20 }, { 40, 40, 20, 20 } },
        { { 10, 10, 100, 50 }, { 300, 300, 0, 20 }, { 300, 300, 0, 20 } },
    };
    for (const auto& c : cases)
    {
        MyConstrainer2 constrainer;
        constrainer.limit = c.limit;
        auto bounds = c.proposed;
        constrainer.checkBounds (bounds, {}, {}, false, false, false, false);
        EXPECT_EQ (bounds, c.kept) << c.proposed.toString();
    }
}

// A handle is a light ring with its letter until the pointer is over it.
TEST (FxEqPanels, bandHandlesShowTheirBandLetterInARing)
{
    for (const auto band : { 0, 1, 2 })
    {
        ThreeBandDispPosComp handle (band);
        handle.setSize (20, 20);
        EXPECT_FALSE (handle.getDisc().getPath().isEmpty()) << band;
        EXPECT_TRUE (handle.getRing().getPath().isEmpty()) << band;
    }
}
