#include "panels/fx/FX_ScopePanl.h"
#include "support/IgnoreXErrors.h"
#include "unit/editor/fx/AudioFifoFeed.h"
#include "unit/editor/fx/FxPanelChecks.h"
#include "unit/editor/fx/FxRackRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A display of 200 by 100 drawing pixels (the component is one pixel larger on each
// side) on its own FIFO, refreshed by the test rather than by its timer.
struct Scope
{
    explicit Scope (int fifoSize = 4096) : fifo (fifoSize)
    {
        ignoreXErrors();
        display.setSize (202, 102);
    }

    // Feeds n samples through the FIFO, draining as the timer would.
    void feed (int n, const std::function<float (int)>& sampleAt)
    {
        for (int done = 0; done < n;)
        {
            done += feedFifo (fifo, juce::jmin (n - done, fifo.fifo.getFreeSpace()), [&] (int i) { return sampleAt (done + i); });
            display.refresh();
        }
    }

    // Feeds whole pixels of one value: the first pixel of a channel gathers 32 samples,
    // every later one 4.
    void feedPixels (int pixels, float value)
    {
        const auto first = display.getWriteIndex (0) == 0 && pixelsFed == 0;
        feed ((first ? 32 + 4 * (pixels - 1) : 4 * pixels), [value] (int) { return value; });
        pixelsFed += pixels;
    }

    [[nodiscard]] juce::Rectangle<float> traceBounds() const { return display.getTracePath().getBounds(); }

    AudioFifo fifo;
    TriggeredScope display { fifo };
    int pixelsFed = 0;
};

constexpr float drawnHeight = 100.0f;
} // namespace

// Before any sample the trace is a flat line at mid-height from x = 0 to x = w - 1; a
// display two pixels wide or less shows none.
TEST (FxScope, startsAsAFlatLineAtMidHeight)
{
    Scope s;
    const auto trace = s.traceBounds();
    EXPECT_NEAR (trace.getCentreY(), drawnHeight / 2.0f, 0.01f);
    EXPECT_NEAR (trace.getX(), 0.0f, 0.01f);
    EXPECT_NEAR (trace.getRight(), 199.0f, 0.01f);

    s.display.setSize (2, 102);
    EXPECT_TRUE (s.display.getTracePath().isEmpty());
}

// Pixels: the first of a channel gathers 32 samples, later ones 4; a channel FIFO that
// cannot take a whole block drops it.
TEST (FxScope, reducesSamplesToPixels)
{
    Scope s;
    s.feed (36, [] (int) { return 0.1f; });
    EXPECT_EQ (s.display.getWriteIndex (0), 2);
    s.feed (3, [] (int) { return 0.1f; });
    EXPECT_EQ (s.display.getWriteIndex (0), 2);

    Scope full;
    juce::AudioBuffer<float> block (1, 4096);
    block.clear();
    for (int i = 0; i < 8; ++i)
        full.display.addSamples (block); // 32768 samples: the eighth block finds 4095 free
    full.display.refresh();
    EXPECT_EQ (full.display.getWriteIndex (0), (1 + (7 * 4096 - 32) / 4) % TriggeredScope::historySize);
}

// The trace starts one pixel after an edge of the channels' mean, searched back from
// the write index minus the width; with no edge in the ring, or free running, it starts
// there.
TEST (FxScope, triggersOnRisingAndFallingEdges)
{
    Scope s;
    s.feedPixels (150, -0.5f); // pixels 0 .. 149
    s.feedPixels (250, 0.5f);  // 150 .. 399
    s.feedPixels (300, -0.5f); // 400 .. 699: the search starts at 700 - 202
    EXPECT_EQ (s.display.getTriggerPos(), 150);
    // From pixel 151 on, the trace draws 0.5 at a quarter of the height.
    EXPECT_NEAR (s.traceBounds().getY(), 0.25f * drawnHeight - 0.75f, 0.01f);

    s.display.setTriggerMode (TriggeredScope::fallingEdge);
    EXPECT_EQ (s.display.getTriggerPos(), 400);
    s.display.setTriggerMode (TriggeredScope::freeRunning);
    EXPECT_EQ (s.display.getTriggerPos(), 498);

    // A whole ring of one level has no edge; the start wraps below 0.
    Scope flat;
    flat.feedPixels (4200, 0.25f);
    EXPECT_EQ (flat.display.getTriggerPos(), 4200 - TriggeredScope::historySize - 202 + TriggeredScope::historySize);
}

// The faults of the drain and the drawing: a FIFO offering fewer samples than its
// buffer holds ends the drain, a FIFO with more channels than the display is copied
// as far as the display goes, NaN draws at 0, a display wider than the ring draws at
// most the ring, and a non-finite zoom draws at the floor.
TEST (FxScope, staysInsideItsBuffersAndDrawsOnlyFiniteGeometry)
{
    {
        Scope s (128);
        s.fifo.buffer.setSize (1, 64);
        int start1, size1, start2, size2;
        s.fifo.fifo.prepareToWrite (100, start1, size1, start2, size2);
        s.fifo.fifo.finishedWrite (size1 + size2);
        s.display.refresh(); // returns: the buffer cannot hold what the ring offers
        EXPECT_EQ (s.display.getWriteIndex (0), 0);
    }
    {
        Scope s;
        s.fifo.buffer.setSize (3, s.fifo.buffer.getNumSamples());
        s.feed (36, [] (int) { return 0.2f; });
        EXPECT_EQ (s.display.getWriteIndex (0), 2);
    }
    {
        Scope s;
        s.feedPixels (300, std::numeric_limits<float>::quiet_NaN());
        const auto trace = s.traceBounds();
        EXPECT_TRUE (std::isfinite (trace.getY()) && std::isfinite (trace.getHeight()));
        EXPECT_NEAR (trace.getCentreY(), drawnHeight / 2.0f, 0.01f);
    }
    {
        Scope s;
        s.feedPixels (300, 0.5f);
        s.display.setSize (5000, 102);
        const auto start = s.display.getTriggerPos();
        EXPECT_GE (start, 0);
        EXPECT_LT (start, TriggeredScope::historySize);
        EXPECT_LE (s.traceBounds().getRight(), (float) TriggeredScope::historySize);
    }
    {
        Scope s;
        s.feedPixels (300, 0.5f);
        s.display.setVerticalZoomFactor (std::numeric_limits<float>::infinity());
        const auto trace = s.traceBounds();
        EXPECT_TRUE (std::isfinite (trace.getY()) && std::isfinite (trace.getHeight()));
        EXPECT_NEAR (trace.getCentreY(), drawnHeight, 0.01f);
    }
}

// Zoom 0 lays any signal flat at mid-height; zoom 4 draws it four times taller.
TEST (FxScope, zoomsVertically)
{
    Scope s;
    s.display.setTriggerMode (TriggeredScope::freeRunning);
    s.feed (32 + 4 * 400, [] (int i) { return 0.1f * std::sin ((float) i * 0.05f); });
    const auto atOne = s.traceBounds().getHeight() - 1.5f;
    s.display.setVerticalZoomFactor (4.0f);
    EXPECT_NEAR (s.traceBounds().getHeight() - 1.5f, 4.0f * atOne, 0.2f);
    s.display.setVerticalZoomFactor (0.0f);
    EXPECT_NEAR (s.traceBounds().getHeight(), 1.5f, 0.01f);
    EXPECT_NEAR (s.traceBounds().getCentreY(), drawnHeight / 2.0f, 0.01f);

    s.display.setEnabled (false);
    EXPECT_FALSE (s.display.isTraceShown());
}

// In the rack: the zoom at x1, the display refreshing while it shows; the zoom
// box sets the display's zoom; the source buttons write "c0" and follow a stored value;
// power off hides the display; the lane box is never shown.
TEST (FxScope, panelDrivesItsDisplay)
{
    FxRackRig rig;
    rig.tree().appendChild (juce::ValueTree ("F_I3_"), nullptr);
    rig.unitTree ("F_I3_").setProperty ("F_I3_c0", 5, nullptr);
    rig.load ("FX:10 380");
    ASSERT_TRUE (rig.awaitRack());
    auto* panel = rig.panel<FX_ScopePanl> (37);
    ASSERT_NE (panel, nullptr);
    auto unit = rig.unitTree ("F_I3_");

    // A stored source beyond the buttons lights the nearer one.
    EXPECT_TRUE (panel->getSource().getButton (1).getToggleState());
    unit.setProperty ("F_I3_c0", 0.0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return panel->getSource().getButton (0).getToggleState(); }));
    EXPECT_FALSE (panel->getSource().getButton (1).getToggleState());
    for (int click = 0; click < 2; ++click)
    {
        // Clicking the lit button again changes nothing.
        FxPanelChecks::click (panel->getSource().getButton (1));
        EXPECT_EQ ((int) unit.getProperty ("F_I3_c0"), 1);
        EXPECT_TRUE (panel->getSource().getButton (1).getToggleState());
    }

    EXPECT_EQ (panel->getValueSlider ("d0")->getTextFromValue (1.0), "x1");
    EXPECT_FLOAT_EQ (panel->getDisplay().getVerticalZoomFactor(), 1.0f);
    unit.setProperty ("F_I3_d0", 4.0, nullptr);
    EXPECT_TRUE (pumpUntil ([&] { return panel->getDisplay().getVerticalZoomFactor() == 4.0f; }));
    EXPECT_FLOAT_EQ (panel->getDisplay().getVerticalZoomFactor(), 4.0f);

    EXPECT_TRUE (panel->getDisplay().isRefreshing());
    EXPECT_FALSE (panel->ctrlSeqTarget.isVisible());
    panel->powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (panel->getDisplay().isVisible());
    EXPECT_FALSE (panel->getDisplay().isRefreshing());
    EXPECT_FALSE (panel->getSource().isEnabled());
    panel->powerButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (panel->getDisplay().isRefreshing());
    EXPECT_FALSE (panel->ctrlSeqTarget.isVisible());
}
