/*
 * Checks a button that toggles on each press or, in momentary mode, stays on only while held, with
 * the mode set from a menu result. The fixture records the toggle state each time onClick fires
 * and calls the mouse handlers directly. Clicks are compared only after pumpMessages, so the
 * checks hold whether onClick runs at once or from the queue.
 */
#include "EditorHostFixture.h"
#include "widgets/controls/MomentaryButton.h"

#include <gtest/gtest.h>

namespace
{
struct Momentary : ::testing::Test
{
    Momentary()
    {
        host.addAndMakeVisible (button);
        button.setBounds (0, 0, 20, 20);
        button.onClick = [this] { clicks.push_back (button.getToggleState()); };
    }

    void press (juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        juce::Component& c = button;
        c.mouseDown (event (mods));
    }
    void release (juce::ModifierKeys mods = {})
    {
        juce::Component& c = button;
        c.mouseUp (event (mods));
    }
    // Each event sits at the origin and is undragged; the five zeros are pressure, orientation,
    // rotation and both tilts.
    juce::MouseEvent event (juce::ModifierKeys mods)
    {
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 {},
                 mods,
                 0,
                 0,
                 0,
                 0,
                 0,
                 &button,
                 &button,
                 juce::Time::getCurrentTime(),
                 {},
                 juce::Time::getCurrentTime(),
                 1,
                 false };
    }

    FakeEditorHost host;
    MomentaryButton button { 0 };
    std::vector<bool> clicks;
};
} // namespace

TEST_F (Momentary, aNewButtonTogglesOnEachPress)
{
    std::vector<bool> states;
    for (int i = 0; i < 2; ++i)
    {
        press();
        states.push_back (button.getToggleState());
        release();
        states.push_back (button.getToggleState());
    }
    pumpMessages();
    // The state flips on the press, not the release, and onClick fires once per flip.
    EXPECT_EQ (states, (std::vector<bool> { true, true, false, false }));
    EXPECT_EQ (clicks, (std::vector<bool> { true, false })) << "a click at each change";
}

TEST_F (Momentary, inMomentaryModeTheButtonIsOnOnlyWhileHeld)
{
    button.applyModeMenuResult (1);
    press();
    EXPECT_TRUE (button.getToggleState());
    release();
    EXPECT_FALSE (button.getToggleState());
    pumpMessages();
    EXPECT_EQ (clicks, (std::vector<bool> { true, false }));
}

TEST_F (Momentary, rightPressesNeverChangeTheStateAndMenuChoicesSetTheMode)
{
    button.momentary = true;
    button.setToggleState (true, juce::dontSendNotification);
    // A right press and release leave a held-on button on.
    press (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    release (juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (button.getToggleState());

    // Result 0 is a dismissed menu: the state and modeValue stay as they were.
    button.applyModeMenuResult (0);
    EXPECT_TRUE (button.getToggleState()) << "dismissed";
    EXPECT_TRUE (button.modeValue.toString().isEmpty());

    button.applyModeMenuResult (1);
    EXPECT_FALSE (button.getToggleState()) << "choosing momentary releases a held-on button";
    EXPECT_EQ ((int) button.modeValue.getValue(), 1);

    button.setToggleState (true, juce::dontSendNotification);
    // Result 2 stores mode 0 and keeps the state, so the next left click toggles it off.
    button.applyModeMenuResult (2);
    EXPECT_TRUE (button.getToggleState()) << "choosing toggle keeps the state";
    EXPECT_EQ ((int) button.modeValue.getValue(), 0);
    press();
    release();
    EXPECT_FALSE (button.getToggleState());
}
