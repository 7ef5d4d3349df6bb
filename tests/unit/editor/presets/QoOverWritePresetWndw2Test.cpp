/*
 * Tests the main preset overwrite question, which names a preset that already exists and offers
 * two buttons, Overwrite and Save as new. One test builds the window directly and resizes it
 * through normal and extreme shapes, checking that the text and both buttons stay inside its
 * bounds. Another launches it in a call-out box anchored on the menu bar's save button and checks
 * that each button acts through the editor and then closes the box. The box is launched
 * asynchronously, so these tests pump the message loop until a SafePointer to the window turns
 * null.
 */
#include "editor/QoOverWritePresetWndw2.h"
#include "foundation/lookandfeel/QoCLAF_TextButtons.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/presets/PresetTestSupport.h"
#include "widgets/presets/NativePresetChoosers.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<QoOverWritePresetWndw2> questionFor (QOVantorAudioProcessorEditor& editor, const juce::String& name)
{
    return std::make_unique<QoOverWritePresetWndw2> (editor, name, juce::Colour (0xff303030), juce::Colour (0xffdddddd), juce::Colour (0xff303030),
                                                     juce::Colour (0xffdddddd), juce::Colour (0xffdddddd), juce::Colour (0xff303030));
}

// The question in a call-out box over the editor's menu bar, as the editor would show it.
juce::Component::SafePointer<QoOverWritePresetWndw2> launchOver (EditorRig& rig, const juce::String& name)
{
    auto window = questionFor (*rig.editor, name);
    // The SafePointer is taken before ownership moves to the box, and it turns null once the box
    // deletes the window, which is how the tests see it close.
    juce::Component::SafePointer<QoOverWritePresetWndw2> shown (window.get());
    window->setSize (181, 92);
    auto& anchor = rig.mainPanel().menuPanel.saveButton;
    // The box owns the window from here on, points at the save button's area in editor
    // coordinates, and is parented to the editor.
    juce::CallOutBox::launchAsynchronously (std::move (window), rig.editor->getLocalArea (&anchor, anchor.getLocalBounds()), rig.editor.get());
    return shown;
}
} // namespace

TEST (MainPresetQuestion, namesThePresetAndFitsTheBoundsItIsGiven)
{
    EditorRig rig;
    auto window = questionFor (*rig.editor, "Bass");
    EXPECT_EQ (window->getMessage(), "\"Bass\"  already exists.");
    EXPECT_EQ (window->getButton (0).getButtonText(), "Overwrite");
    EXPECT_EQ (window->getButton (1).getButtonText(), "Save as new");
    for (int command : { 0, 1 })
        EXPECT_NE (dynamic_cast<QoCLAF_DirButton*> (&window->getButton (command).getLookAndFeel()), nullptr) << command;

    // From a 955 x 576 editor's call-out size to extreme shapes.
    for (const auto size : { juce::Point<int> (181, 92), juce::Point<int> (363, 184), juce::Point<int> (400, 40), juce::Point<int> (40, 300) })
    {
        window->setSize (size.x, size.y);
        const auto bounds = window->getLocalBounds();
        const auto text = window->getTextArea();
        const auto overwrite = window->getButton (0).getBounds();
        const auto saveAsNew = window->getButton (1).getBounds();
        const auto where = size.toString();
        // Too narrow for its height, the question gets no room rather than spilling out.
        EXPECT_TRUE (text.isEmpty() || bounds.contains (text)) << where << ": " << text.toString();
        for (const auto& button : { overwrite, saveAsNew })
        {
            EXPECT_FALSE (button.isEmpty()) << where;
            EXPECT_TRUE (bounds.contains (button)) << where << ": " << button.toString();
            // Buttons must start at or below the bottom of the text area even when that area is
            // empty.
            EXPECT_GE (button.getY(), text.getBottom()) << where << ": below the question";
        }
        EXPECT_LE (overwrite.getRight(), saveAsNew.getX()) << where << ": side by side, Overwrite first";
    }

    // The snapshot uses about twice the call-out size at scale 1.0.
    window->setSize (363, 184);
    saveSnapshot (*window, "main-preset-question.png", 1.0f);
}

TEST (MainPresetQuestion, aButtonSavesThroughTheEditorAndClosesTheBox)
{
    TempFolder folder;
    EditorRig rig;
    rig.showInFront();
    const auto bass = folder.file ("Bass.qovantfree", "old");
    // The file holds "old", which is not XML, so after Overwrite a successful parse with the
    // state's tag proves that the current preset file was rewritten.
    rig.processor.curPresetPath = bass.getFullPathName();

    auto overwrite = launchOver (rig, "Bass");
    ASSERT_NE (overwrite, nullptr);
    overwrite->getButton (0).triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return overwrite == nullptr; })) << "a click closes the box";
    EXPECT_EQ (overwrite, nullptr) << "a click closes the box";
    const auto written = juce::parseXML (bass);
    ASSERT_NE (written, nullptr);
    EXPECT_TRUE (written->hasTagName ("QOVANTORFREE")) << "Overwrite saves over the current preset";

    // The dialog found below is the one that opens where the desktop has none.
    const NativePresetChoosers::ScopedFittedDialogs fitted;
    // Restoring "old" lets the next check tell whether Save as new touched the current file.
    bass.replaceWithText ("old");
    auto saveAsNew = launchOver (rig, "Bass");
    saveAsNew->getButton (1).triggerClick();
    // Waits for both the box to close and a file chooser to appear inside the editor.
    ASSERT_TRUE (pumpUntil ([&] { return saveAsNew == nullptr && findDescendant<juce::FileChooserDialogBox> (*rig.editor) != nullptr; }))
        << "a click closes the box and asks for a name";
    EXPECT_EQ (saveAsNew, nullptr);
    EXPECT_EQ (bass.loadFileAsString(), "old") << "Save as new leaves the current preset alone";
    EXPECT_NE (findDescendant<juce::FileChooserDialogBox> (*rig.editor), nullptr) << "and asks for a name";
}
