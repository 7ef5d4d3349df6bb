#include "widgets/presets/QoOverWritePresetWndw.h"

#include <gtest/gtest.h>

TEST (QoOverWritePresetWndw, laysOutTwoButtonsAndReportsTheClickedOne)
{
    std::vector<int> clicked;
    QoOverWritePresetWndw window ([&clicked] (int id) { clicked.push_back (id); }, "Overwrite existing file?",
                                  juce::Colour (0xff303030), juce::Colour (0xffdddddd), juce::Colour (0xff303030),
                                  juce::Colour (0xffdddddd), juce::Colour (0xffdddddd), juce::Colour (0xff303030));
    // The size a 955 x 576 editor gives it.
    window.setSize ((int) (955 * 0.19f), (int) (576 * 0.16f));
    EXPECT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 181, 92));
    EXPECT_EQ (window.getButton (0).getBounds(), juce::Rectangle<int> (18, 50, 63, 27));
    EXPECT_EQ (window.getButton (1).getBounds(), juce::Rectangle<int> (100, 50, 63, 27));
    EXPECT_EQ (window.getButton (0).getButtonText(), "Overwrite");
    EXPECT_EQ (window.getButton (1).getButtonText(), "Save as new");

    window.getButton (1).triggerClick();
    window.getButton (0).triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_EQ (clicked, (std::vector<int> { 1, 0 }));
}
