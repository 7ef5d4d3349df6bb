/*
 * Checks that FilterTypeButton, a six-button selector bound to one int host parameter, labels its
 * buttons, lights the right one and sends the right writes. The fixture binds the selector to
 * "A0_e0" of OneParamProcessor in its constructor. Tests then change the value from the host side
 * or by clicks. processor.events records the host-side calls, so the tests count its begin, set
 * and end entries to see exactly what was written.
 */
#include "EditorHostFixture.h"
#include "OneParamProcessor.h"
#include "widgets/controls/FilterTypeButton.h"

#include <gtest/gtest.h>

namespace
{
struct FilterType : ::testing::Test
{
    FilterType()
    {
        selector.setBounds (0, 0, 122, 20);
        selector.setAttachment (processor.state, "A0_e0");
        param = processor.state.getParameter ("A0_e0");
    }

    int lit()
    {
        // Keeps the last toggled index and returns -1 when no button is on.
        int found = -1;
        for (int i = 0; i < selector.getNumButtons(); ++i)
            if (selector.getButton (i).getToggleState())
                found = i;
        return found;
    }

    // Range 0 to 5 with default 0, one value per button.
    OneParamProcessor processor { std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "A0_e0", 1 },
                                                                             "Filter Type", 0, 5, 0) };
    FilterTypeButton selector { false };
    juce::RangedAudioParameter* param = nullptr;
};
} // namespace

TEST_F (FilterType, textsTooltipsAndOnlyTheBuiltTypesCanBeClicked)
{
    const std::tuple<const char*, const char*, bool> expected[] = {
        { "SVF", "State variable filter", true }, { "3BP", "3 parallel bandpass filters", true },
        { "---", "Dual filter", false },          { "---", "Crossover filter", false },
        { "----", "Formant filter", false },      { "----", "Resonators", false },
    };
    for (int i = 0; i < 6; ++i)
    {
        const auto& [text, tooltip, enabled] = expected[i];
        EXPECT_EQ (selector.getButton (i).getButtonText(), text) << i;
        EXPECT_EQ (selector.getButton (i).getTooltip(), tooltip) << i;
        EXPECT_EQ (selector.getButton (i).isEnabled(), enabled) << i;
        // Buttons are 19 pixels wide starting at x=4, so button 5 starts at 4 + 95 = 99.
        EXPECT_EQ (selector.getButton (i).getBounds(), juce::Rectangle<int> (4 + 19 * i, 1, 19, 18)) << i;
    }
    EXPECT_EQ (lit(), 0);
}

TEST_F (FilterType, automationLightsTheButtonAfterTheMirrorDelay)
{
    param->setValueNotifyingHost (param->convertTo0to1 (3.0f));
    // The selector mirrors the parameter with a delay, so the test pumps messages until the index
    // arrives.
    EXPECT_TRUE (pumpUntil ([this] { return selector.getCurrentIndex() == 3; }));
    EXPECT_EQ (lit(), 3) << "a disabled type still lights when automated";
    EXPECT_EQ (selector.getCurrentIndex(), 3);
    EXPECT_TRUE (processor.events.size() == 1u) << "the mirror writes nothing back to the host";
}

TEST_F (FilterType, aClickReachesTheHostAsAGestureAndALitButtonWritesNothing)
{
    selector.getButton (1).triggerClick();
    ASSERT_TRUE (pumpUntil ([this] { return selector.getCurrentIndex() == 1; })) << "the click arrived";
    EXPECT_EQ ((int) param->convertFrom0to1 (param->getValue()), 1);
    // A click is one gesture: begin first, end last, and the written value between them.
    ASSERT_EQ (processor.events.size(), 3u);
    EXPECT_EQ (processor.events.front(), "begin");
    EXPECT_EQ (processor.events.back(), "end");

    processor.events.clear();
    selector.setValue (1.7f); // truncates to the lit button
    selector.getButton (1).triggerClick();
    pumpMessages();
    EXPECT_TRUE (processor.events.empty());

    selector.setValue (9.0f); // beyond the buttons: the last one, written even though disabled
    pumpMessages();
    EXPECT_EQ (lit(), 5);
    // 9.0 is pulled down to 5, the top of the parameter's 0 to 5 range.
    EXPECT_EQ ((int) param->convertFrom0to1 (param->getValue()), 5);
}
