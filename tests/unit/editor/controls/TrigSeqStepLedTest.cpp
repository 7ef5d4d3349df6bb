/*
 * Tests the 32-LED step strip of a trigger sequencer. It checks the cell geometry, that tiny sizes
 * give no cells, and that the lit LED follows curStep only while ctrlSeqOn is set and the strip is
 * visible. The fixture calls ignoreXErrors and puts the strip into a real desktop window, so its
 * periodic redraws run.
 */
#include "EditorHostFixture.h"
#include "support/IgnoreXErrors.h"
#include "widgets/controls/TrigSeqStepLed.h"

#include <gtest/gtest.h>

namespace
{
struct StepLeds : ::testing::Test
{
    StepLeds()
    {
        ignoreXErrors();
        window.setBounds (0, 0, 330, 20);
        window.addAndMakeVisible (leds);
        leds.setBounds (0, 0, 322, 11);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    juce::UndoManager undo;
    GateCtrlSeqData seqData { undo };
    juce::Component window;
    TrigSeqStepLed leds { seqData };
};
} // namespace

TEST_F (StepLeds, thirtyTwoCellsAndTinyStripsHoldNone)
{
    const auto& rects = leds.getLedRects();
    ASSERT_EQ (rects.getNumRectangles(), 32);
    // In a 322 x 11 strip each cell is 10 wide on a 10-pixel pitch, from x 1 to x 311.
    EXPECT_EQ (rects.getRectangle (0), juce::Rectangle<float> (1.0f, 0.5f, 10.0f, 8.0f));
    EXPECT_EQ (rects.getRectangle (31), juce::Rectangle<float> (311.0f, 0.5f, 10.0f, 8.0f));

    // A strip 2 pixels wide or 1 pixel tall holds no cells.
    for (auto size : { juce::Point<int> (2, 20), juce::Point<int> (100, 1) })
    {
        leds.setSize (size.x, size.y);
        EXPECT_EQ (leds.getLedRects().getNumRectangles(), 0) << size.toString();
    }
}

TEST_F (StepLeds, theActiveLedFollowsTheStepOnlyWhileTheSwitchIsOn)
{
    // The step is set while the switch is off, so 650 ms of message pumping must still show
    // nothing lit.
    seqData.curStep = 3;
    pumpMessages (650);
    EXPECT_TRUE (leds.getActivePath().isEmpty()) << "switch off: only the dim LEDs";

    // Timers run late on a loaded machine: wait for what the next tick shows.
    seqData.ctrlSeqOn = true;
    EXPECT_TRUE (pumpUntil ([&] { return leds.getShownStep() == 3; }));
    EXPECT_EQ (leds.getShownStep(), 3);
    EXPECT_EQ (leds.getActivePath().getBounds(), leds.getLedRects().getRectangle (3));

    seqData.curStep = 40; // beyond the strip: the last LED
    EXPECT_TRUE (pumpUntil ([&] { return leds.getActivePath().getBounds() == leds.getLedRects().getRectangle (31); }));
    EXPECT_EQ (leds.getActivePath().getBounds(), leds.getLedRects().getRectangle (31));

    seqData.ctrlSeqOn = false;
    EXPECT_TRUE (pumpUntil ([&] { return leds.getShownStep() == -1; }));
    EXPECT_TRUE (leds.getActivePath().isEmpty());
    EXPECT_EQ (leds.getShownStep(), -1);

    // On again with the step unchanged: drawn at the next tick all the same.
    seqData.ctrlSeqOn = true;
    EXPECT_TRUE (pumpUntil ([&] { return leds.getShownStep() == 40; }));
    EXPECT_EQ (leds.getShownStep(), 40);
    EXPECT_FALSE (leds.getActivePath().isEmpty());

    // Hidden, the strip stops following the step.
    leds.setVisible (false);
    EXPECT_TRUE (leds.getActivePath().isEmpty());
    // While hidden, a new step leaves the shown step at -1.
    seqData.curStep = 5;
    pumpMessages (150);
    EXPECT_EQ (leds.getShownStep(), -1);
}
