/*
 * Drives a two-valued range slider over steps 0 to 15 with synthetic mouse presses and drags. It
 * checks when a press grabs the band between the thumbs and moves the whole range, and when it
 * grabs one thumb. It also checks that the minimum and maximum stay at least one step apart. The
 * fixture installs the shared range look-and-feel and removes it in its destructor, before the
 * slider is destroyed.
 */
#include "MouseEvents.h"
#include "foundation/lookandfeel/QoCLAF_SliderLooks.h"
#include "widgets/controls/RangeSlider.h"

#include <gtest/gtest.h>

namespace
{
// 160 x 20 over steps 0-15: a step is 10.67 pixels of the band, a thumb's reach 11.
struct StepRange : ::testing::Test
{
    StepRange()
    {
        slider.setLookAndFeel (&look.get());
        slider.setRange (0.0, 15.0, 1.0);
        slider.setBounds (0, 0, 160, 20);
    }
    ~StepRange() override { slider.setLookAndFeel (nullptr); }

    // Sets both values without notification, so no listener reacts to the setup.
    void set (double lo, double hi)
    {
        slider.setMinAndMaxValues (lo, hi, juce::dontSendNotification);
    }
    // Presses at height 10, the middle of the 20-pixel strip.
    void press (float x) { slider.mouseDown (mouseAt (slider, { x, 10.0f }, leftButton, { x, 10.0f })); }
    // Each drag is measured from the original press at x, so dx is the total offset since the
    // press, not a step from the last drag.
    void dragBy (float x, float dx)
    {
        slider.mouseDrag (mouseAt (slider, { x + dx, 10.0f }, leftButton, { x, 10.0f }, true));
    }
    std::pair<double, double> values() const { return { slider.getMinValue(), slider.getMaxValue() }; }

    // One look-and-feel instance is shared by every holder of this pointer.
    juce::SharedResourcePointer<QoCLAF_RangeSlider> look;
    RangeSlider slider;
};
using Values = std::pair<double, double>;
} // namespace

TEST_F (StepRange, theBandMovesTheWholeRangeUntilTheLowerEndMeetsZero)
{
    set (3, 9);
    // Values 3 and 9 sit near x 32 and x 96. A press at 64 is farther than a thumb's reach of 11
    // from both, so it grabs the band.
    press (64.0f);
    EXPECT_TRUE (slider.isMovingRange());
    // -21 pixels is about two steps of 10.67, so 3..9 moves to 1..7.
    dragBy (64.0f, -21.0f);
    EXPECT_EQ (values(), Values (1, 7));
    dragBy (64.0f, -32.0f); // the lower end reaches 0 and the upper end follows once more
    EXPECT_EQ (values(), Values (0, 6));
    dragBy (64.0f, -50.0f);
    EXPECT_EQ (values(), Values (0, 6)) << "with the lower end at 0, a further drag moves neither";
}

TEST_F (StepRange, aRangeStartingAtZeroMovesItsLowerEndFirst)
{
    set (0, 6);
    // The lower end is at x 0 and the upper at about 64, so x 30 is on the band.
    press (30.0f);
    ASSERT_TRUE (slider.isMovingRange());
    // Two steps to the right at first move only the lower end, from 0 to 2.
    dragBy (30.0f, 21.0f);
    EXPECT_EQ (values(), Values (2, 6));
    dragBy (30.0f, 22.0f);
    EXPECT_EQ (values(), Values (2, 8)) << "from the second event on the range keeps its width";
}

TEST_F (StepRange, aPressOnAThumbMovesThatThumbOnly)
{
    set (3, 9);
    press (40.0f); // within a thumb's reach of the lower value at 32
    EXPECT_FALSE (slider.isMovingRange());
    dragBy (40.0f, -20.0f);
    EXPECT_LT (slider.getMinValue(), 3.0);
    EXPECT_EQ (slider.getMaxValue(), 9.0);
}

TEST_F (StepRange, theTwoValuesNeverMeet)
{
    // Each case pushes one thumb onto a value, then gives the range expected afterwards. Pushing
    // the upper end of 5..8 onto 5 gives 5..6. Pushing the lower end of 14..15 onto 15 leaves
    // 14..15, because the upper end cannot pass 15.
    const struct
    {
        Values start;
        bool pushUpper;
        double onto;
        Values expected;
    } cases[] = {
        { { 5, 8 }, true, 5, { 5, 6 } },
        { { 2, 5 }, false, 5, { 5, 6 } },
        { { 14, 15 }, false, 15, { 14, 15 } },
        { { 0, 3 }, true, 0, { 0, 1 } },
    };
    for (const auto& c : cases)
    {
        set (c.start.first, c.start.second);
        if (c.pushUpper)
            slider.setMaxValue (c.onto, juce::sendNotificationSync);
        else
            slider.setMinValue (c.onto, juce::sendNotificationSync);
        // Runs the message loop for 20 ms, so anything the change posts is handled before the
        // values are read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        EXPECT_EQ (values(), c.expected) << c.start.first << ".." << c.start.second << " onto " << c.onto;
    }
}
