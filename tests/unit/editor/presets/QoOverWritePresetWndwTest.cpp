/*
 * Tests the unit-panel overwrite question that QoOverWritePresetWndw::launch shows in a call-out
 * box over a plain component standing in as the editor. Each run checks the fixed layout in a 955
 * x 576 parent, then checks that a click passes the button's index to the callback and closes the
 * box.
 */
#include "support/MessageLoop.h"
#include "widgets/presets/QoOverWritePresetWndw.h"

#include <gtest/gtest.h>

namespace
{
// The question in its call-out box, as a unit panel launches it over its editor.
struct LaunchedQuestion
{
    LaunchedQuestion()
    {
        editor.setSize (955, 576);
        editor.addAndMakeVisible (anchor);
        anchor.setBounds (100, 300, 20, 20);
        QoOverWritePresetWndw::launch (editor, anchor, [this] (int id) { clicked.push_back (id); });
        // launch returns no handle, so the window is found among the CallOutBox children of the
        // editor, and it stays null if none is there.
        for (auto* child : editor.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                for (auto* content : box->getChildren())
                    if (auto* question = dynamic_cast<QoOverWritePresetWndw*> (content))
                        window = question;
    }

    juce::Component editor, anchor;
    juce::Component::SafePointer<QoOverWritePresetWndw> window;
    std::vector<int> clicked;
};
} // namespace

TEST (QoOverWritePresetWndw, laysOutTwoButtonsAndReportsTheClickedOne)
{
    // Each command gets a fresh launch, because a click deletes the window.
    for (const int command : { 1, 0 })
    {
        LaunchedQuestion question;
        ASSERT_NE (question.window, nullptr);
        auto& window = *question.window;
        // The size a 955 x 576 editor gives it: 0.19 of its width, 0.16 of its height.
        EXPECT_EQ (window.getLocalBounds(), juce::Rectangle<int> (0, 0, 181, 92));
        EXPECT_EQ (window.getButton (0).getBounds(), juce::Rectangle<int> (18, 50, 63, 27));
        EXPECT_EQ (window.getButton (1).getBounds(), juce::Rectangle<int> (100, 50, 63, 27));
        EXPECT_EQ (window.getButton (0).getButtonText(), "Overwrite");
        EXPECT_EQ (window.getButton (1).getButtonText(), "Save as new");

        window.getButton (command).triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return question.window == nullptr; })) << "a click closes the box";
        // The callback fires exactly once, with the clicked index.
        EXPECT_EQ (question.clicked, std::vector<int> { command });
        EXPECT_EQ (question.window, nullptr) << "a click closes the box";
    }
}
