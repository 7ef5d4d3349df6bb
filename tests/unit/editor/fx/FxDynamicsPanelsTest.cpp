#include "data/FxDataHandler.h"
#include "panels/fx/FX_CompPnl.h"
#include "panels/fx/FX_GatePnl.h"
#include "plugin/QoParamAttacher.h"
#include "support/IgnoreXErrors.h"
#include "unit/editor/fx/FxDynEqRig.h"
#include "unit/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
FX_DynamicsPanel* loadDynamics (FxRackRig& rig, FxId id) { return dynamic_cast<FX_DynamicsPanel*> (FxDynEq::loadUnit (rig, id)); }

// The handler's level buffer of a kind and the lock that guards it.
struct MeterBuffer
{
    std::vector<float>& levels;
    juce::CriticalSection& lock;
};

MeterBuffer meterOf (FxDataHandler& data, FxId id)
{
    if (id == FxDynEq::comp)
        return { data.compData.meterLevels, data.compData.meterLock };
    return { data.gateData.meterLevels, data.gateData.meterLock };
}

void injectLevels (FxDataHandler& data, FxId id, std::initializer_list<float> levels)
{
    const auto meter = meterOf (data, id);
    const juce::ScopedLock sl (meter.lock);
    meter.levels.insert (meter.levels.end(), levels);
}

juce::Rectangle<float> boundsOf (const juce::DrawablePath& d) { return d.getPath().getBounds(); }
} // namespace

// Compressor: above the knee the curve falls by the ratio (1 to about 10); gate: below
// it the curve drops with the ratio, straight down beyond 9.9:1.
TEST (FxDynamicsPanels, curveSlopesFollowTheRatio)
{
    FxRackRig rig;
    struct Case
    {
        FxId id;
        float ratio;
        float slope;
    };
    const Case cases[] {
        { FxDynEq::comp, 0.0f, 1.0f },        { FxDynEq::comp, 1.0f, 1.0f / 9.9896f }, { FxDynEq::gate, 0.0f, 1.0f },
        { FxDynEq::gate, 0.5f, 1.0f / 5.5f }, { FxDynEq::gate, 0.99f, 1e-8f },
    };
    for (const auto& c : cases)
    {
        auto* panel = loadDynamics (rig, c.id);
        ASSERT_NE (panel, nullptr);
        panel->getDisplay().setThreshAndRatio (0.5f, c.ratio);
        EXPECT_NEAR (panel->getDisplay().getSlope(), c.slope, 1e-3f) << c.id << " ratio " << c.ratio;
    }
}

// The knee sits at the raw threshold along the plot, not at the threshold's level in
// dB: the compressor's default puts it at 0.8728 of the plot width.
TEST (FxDynamicsPanels, kneeSitsAtTheRawThreshold)
{
    FxRackRig rig;
    auto* panel = loadDynamics (rig, FxDynEq::comp);
    ASSERT_NE (panel, nullptr);
    auto& display = panel->getDisplay();
    display.setThreshAndRatio (0.8728f, 1.0f);
    const auto plot = display.getPlot();
    const auto lineWidth = display.getLineWidth();
    const juce::Point<float> knee { plot.getX() + 0.8728f * plot.getWidth() - 0.5f * lineWidth, plot.getY() + (1.0f - 0.8728f) * plot.getHeight() };
    const auto dash = juce::jmax (0.05f * plot.getHeight(), 1.0f);
    EXPECT_TRUE (display.getKneeCross().getPath().contains ({ knee.x, plot.getY() + 0.5f * dash }));
    EXPECT_TRUE (display.getKneeCross().getPath().contains ({ plot.getX() + 0.5f * dash, knee.y }));
    EXPECT_TRUE (display.getCurve().getPath().contains (knee));
    // 0 dB plots at 60/66 of the width, where the compressed curve runs below the diagonal.
    EXPECT_FALSE (display.getCurve().getPath().contains ({ plot.getX() + 60.0f / 66.0f * plot.getWidth(), plot.getY() + 6.0f / 66.0f * plot.getHeight() }));
}

// The knee cross is two dashed lines and nothing else: no stroke joins the foot of the
// vertical line to the start of the horizontal one, whatever the display's height.
TEST (FxDynamicsPanels, kneeCrossJoinsNoLines)
{
    FxRackRig rig;
    for (const auto id : { FxDynEq::comp, FxDynEq::gate })
    {
        auto* panel = loadDynamics (rig, id);
        ASSERT_NE (panel, nullptr);
        auto& display = panel->getDisplay();
        juce::StringArray joinedAt;
        for (int height = 20; height <= 200; ++height)
        {
            display.setSize (300, height);
            display.setThreshAndRatio (0.6f, 0.5f);
            const auto plot = display.getPlot();
            const auto kneeX = plot.getX() + 0.6f * plot.getWidth() - 0.5f * display.getLineWidth(), kneeY = plot.getY() + 0.4f * plot.getHeight();
            const juce::Line<float> join { kneeX, plot.getBottom(), plot.getX(), kneeY };
            if (display.getKneeCross().getPath().contains (join.getPointAlongLineProportionally (0.5f)))
                joinedAt.add (juce::String (height));
        }
        EXPECT_TRUE (joinedAt.isEmpty()) << id << " joined at heights " << joinedAt.joinIntoString (" ");
    }
}

// The display swaps its buffer with the handler's at every poll; both keep their room,
// so a unit that appends up to the reserved size between polls never allocates.
TEST (FxDynamicsPanels, meterHandOffKeepsRoomOnBothSides)
{
    FxRackRig rig;
    auto& data = rig.rig.processor.getFxData();
    for (const auto id : { FxDynEq::comp, FxDynEq::gate })
    {
        auto* panel = loadDynamics (rig, id);
        ASSERT_NE (panel, nullptr);
        ASSERT_TRUE (pumpUntil ([&] { return panel->getDisplay().isPolling(); })) << id;
        const auto meter = meterOf (data, id);
        for (int poll = 0; poll < 4; ++poll)
        {
            {
                const juce::ScopedLock sl (meter.lock);
                ScopedAllocationCounter counter;
                while (meter.levels.size() < meterLevelCapacity)
                    meter.levels.push_back (0.5f);
                const auto allocations = counter.count();
                EXPECT_EQ (allocations, 0u) << id << " poll " << poll;
            }
            EXPECT_TRUE (pumpUntil (
                [&]
                {
                    const juce::ScopedLock sl (meter.lock);
                    return meter.levels.empty();
                }))
                << id << " poll " << poll;
        }
    }
}

// The curve follows an edit at once and an undo (which reaches the knob through its
// property, without the knob's callback) too.
TEST (FxDynamicsPanels, curveFollowsEditsAndUndo)
{
    FxRackRig rig;
    for (const auto id : { FxDynEq::comp, FxDynEq::gate })
    {
        auto* panel = loadDynamics (rig, id);
        ASSERT_NE (panel, nullptr);
        pumpUntil ([&] { return ! boundsOf (panel->getDisplay().getCurve()).isEmpty(); });
        const auto before = boundsOf (panel->getDisplay().getCurve());
        ASSERT_FALSE (before.isEmpty()) << id;

        rig.rig.processor.undoManager.beginNewTransaction();
        panel->getValueSlider ("c0")->setValue (0.2, juce::sendNotificationSync);
        const auto edited = boundsOf (panel->getDisplay().getCurve());
        EXPECT_NE (edited, before) << id;

        rig.undo();
        EXPECT_TRUE (pumpUntil ([&] { return boundsOf (panel->getDisplay().getCurve()) == before; })) << id;
    }
}

// Injected levels place the dot (and the gate's bar); levels that are no number draw at
// the floor, where no dot is drawn; an empty poll keeps the held level.
TEST (FxDynamicsPanels, meterDrawsInjectedLevels)
{
    FxRackRig rig;
    auto& data = rig.rig.processor.getFxData();
    for (const auto id : { FxDynEq::comp, FxDynEq::gate })
    {
        auto* panel = loadDynamics (rig, id);
        ASSERT_NE (panel, nullptr);
        auto& display = panel->getDisplay();
        ASSERT_TRUE (pumpUntil ([&] { return display.isPolling(); })) << id;

        injectLevels (data, id, { 0.1f, 0.5f, 0.2f });
        const auto dB = 20.0f * std::log10 (id == FxDynEq::comp ? 0.5f : 0.505f);
        const auto a = id == FxDynEq::comp ? (dB + 60.0f) / 66.0f : (dB + 60.0f) / 60.0f;
        EXPECT_TRUE (pumpUntil ([&] { return ! boundsOf (display.getDot()).isEmpty(); })) << id;
        const auto plot = display.getPlot();
        if (id == FxDynEq::gate)
        {
            EXPECT_NEAR (boundsOf (display.getDot()).getCentreY(), plot.getY() + (1.0f - a) * plot.getHeight(), 0.5f);
            const auto bar = display.getBarArea();
            EXPECT_NEAR (boundsOf (display.getBar()).getY(), bar.getY() + (1.0f - a) * bar.getHeight(), 0.5f);
        }
        else
            EXPECT_NEAR (boundsOf (display.getDot()).getCentreX(), plot.getX() + a * plot.getWidth(), 0.5f);

        pump (300);
        EXPECT_GT (display.getHeldLevel(), 0.1f) << "an empty poll keeps the level, " << id;

        injectLevels (data, id, { std::nanf (""), std::numeric_limits<float>::infinity() });
        if (id == FxDynEq::comp)
            data.compData.meterValue = std::numeric_limits<float>::quiet_NaN();
        // The compressor decays towards silence: several polls of silence reach it.
        EXPECT_TRUE (pumpUntil (
            [&]
            {
                injectLevels (data, id, { std::nanf ("") });
                return ! (display.getHeldLevel() > 0.0f) && display.getHeldMeterValue() == 0.0f;
            }))
            << id;
        EXPECT_EQ (display.getHeldLevel(), 0.0f) << id;
        EXPECT_EQ (display.getHeldMeterValue(), 0.0f) << id;
        EXPECT_TRUE (pumpUntil ([&] { return boundsOf (display.getDot()).isEmpty(); })) << id;
        const auto bounds = boundsOf (display.getBar());
        EXPECT_TRUE (std::isfinite (bounds.getY()) && std::isfinite (bounds.getHeight())) << id;
    }
}

// Polling runs only while the display shows: with the power off the display hides, the
// poll stops within a second and the level stays frozen; power on resumes it.
TEST (FxDynamicsPanels, pollOnlyWhileShowing)
{
    FxRackRig rig;
    auto& data = rig.rig.processor.getFxData();
    auto* panel = loadDynamics (rig, FxDynEq::gate);
    ASSERT_NE (panel, nullptr);
    auto& display = panel->getDisplay();
    ASSERT_TRUE (pumpUntil ([&] { return display.isPolling(); }));

    rig.unitTree ("F_G1_").setProperty ("F_G1_a0", 0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return ! display.isPolling(); }));
    injectLevels (data, FxDynEq::gate, { 0.5f });
    pump (300);
    EXPECT_EQ (display.getHeldLevel(), 0.0f);

    rig.unitTree ("F_G1_").setProperty ("F_G1_a0", 1, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return display.getHeldLevel() > 0.0f; }));

    panel->setMinimised (true);
    EXPECT_TRUE (pumpUntil ([&] { return ! display.isPolling(); }));
}

// Laid out from the Parts' fractions; the same size lays every child out the same way.
TEST (FxDynamicsPanels, layOutTheirControls)
{
    FxRackRig rig;
    for (const auto id : { FxDynEq::comp, FxDynEq::gate })
    {
        auto* panel = loadDynamics (rig, id);
        ASSERT_NE (panel, nullptr);
        std::vector<juce::Rectangle<int>> first;
        for (auto* child : panel->getChildren())
            first.push_back (child->getBounds());
        panel->resized();
        for (size_t i = 0; i < first.size(); ++i)
            EXPECT_EQ (panel->getChildComponent ((int) i)->getBounds(), first[i]) << id << " child " << i;

        // Inside the body, and nothing overlapping among the knobs and number boxes.
        const auto body = panel->getBodyArea();
        std::vector<juce::Rectangle<int>> placed;
        for (const auto& row : panel->getDescription().controls)
        {
            const auto bounds = panel->getControl (row.key)->getBounds();
            EXPECT_TRUE (body.contains (bounds)) << id << " " << row.key;
            EXPECT_FALSE (bounds.isEmpty()) << id << " " << row.key;
            for (const auto& other : placed)
                EXPECT_FALSE (bounds.intersects (other)) << id << " " << row.key;
            placed.push_back (bounds);
        }
        EXPECT_TRUE (body.contains (panel->getDisplay().getBounds())) << id;
    }
}

// A panel gone before its first curve is drawn is left alone by the delayed call.
TEST (FxDynamicsPanels, panelGoneBeforeTheFirstCurveIsLeftAlone)
{
    ignoreXErrors();
    juce::UndoManager undo;
    FxDataHandler data { undo };
    QoParamAttacher attacher;
    attacher.paramUndoManager = &undo;
    juce::ValueTree rack ("fxmain");
    {
        FX_CompPnl panel (FxDynEq::comp, data);
        panel.prepareParams (rack, attacher);
    }
    pump (FX_DynamicsPanel::firstCurveDelayMs + 100);
    EXPECT_TRUE (rack.getChildWithName ("F_G0_").isValid());
}

// The display and a knob of each kind where the layout's fractions put them.
TEST (FxDynamicsPanels, placeTheDisplayAndKnobsByTheirFractions)
{
    auto part = [] (int size, float fraction) { return (int) (fraction * (float) size); };
    FxRackRig rig;
    for (const auto id : { FxDynEq::comp, FxDynEq::gate })
    {
        auto* panel = loadDynamics (rig, id);
        ASSERT_NE (panel, nullptr);
        const auto body = panel->getBodyArea();
        const auto side = juce::jlimit (1, 12, part (body.getHeight(), 0.01f)), topBottom = juce::jlimit (1, 12, part (body.getHeight(), 0.03f));
        const auto left = body.getX() + side, top = body.getY() + topBottom, W = body.getWidth() - 2 * side, H = body.getHeight() - 2 * topBottom;
        const auto cell = part (H - 4, 0.39f), caption = part (cell, 0.29f);

        juce::Rectangle<int> box, knob;
        const char* knobKey;
        if (id == FxDynEq::comp)
        {
            const auto L = part (W, 0.75f), K = juce::jmin (L, W - L), U = H - part (H, 0.31f), t = part (U, 0.031f);
            const auto E = juce::jmax (part (K, 0.11f), 2);
            box = { left + K, top + t, L - K, U - 2 * t };
            knobKey = "f0"; // Mix ends at the bottom of the inner area
            knob = { left + L + E, top + H - cell + caption, K - 2 * E, cell - caption };
        }
        else
        {
            const auto R = part (W, 0.685f), L = W - R, Ht = H - part (H, 0.31f), v = part (Ht, 0.031f);
            const auto k = juce::jmax (2, part (L, 0.11f)), H4 = H - 4;
            box = { left + W - R, top + v, R - juce::jmin (part (L, 0.09f), R), Ht - 2 * v };
            knobKey = "c0";
            knob = { left + k, top + 2 + (int) ((H4 - 3 * part (H4, 0.33f)) * 0.5) + caption, L - 2 * k, cell - caption };
        }
        EXPECT_EQ (panel->getDisplay().getBounds(), box.reduced (juce::jlimit (1, 6, part (box.getHeight(), 0.01f)))) << id;
        EXPECT_EQ (panel->getControl (knobKey)->getBounds(), knob) << id;
    }
}
