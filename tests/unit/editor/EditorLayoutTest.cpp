/*
 * Checks where the editor places its panels, menu bar buttons, master strip controls, tooltip
 * strip parts and message windows. Integer bounds are compared exactly through expectBounds, and
 * float zones within 0.01. Beyond geometry, the cases also check the menu bar's labels, tooltips
 * and colours, the preset text, undo and redo enablement, the binding of the master knobs to host
 * parameters and the lock flag. The message window cases cover its areas and font, that only one
 * window shows at a time, and that a click closes it.
 */
#include "unit/editor/EditorRig.h"
#include <gtest/gtest.h>

namespace
{
using R = juce::Rectangle<int>;

void expectBounds (const juce::Component& component, R expected, const char* what)
{
    // On a mismatch the message names the part and prints its actual bounds.
    EXPECT_EQ (component.getBounds(), expected) << what << " is " << component.getBounds().toString();
}
} // namespace

TEST (MainPanel, areasAndZonesSitWhereTheLayoutPutsThem)
{
    EditorRig rig;
    auto& panel = rig.mainPanel();
    // The filter and master panels share y 39 and height 317, with an 11-pixel gap between them: 7
    // + 845 = 852, and 863 − 852 = 11. The rack's width, 941, equals 845 + 11 + 85.
    expectBounds (panel.menuPanel, { 50, 2, 855, 30 }, "menu bar");
    expectBounds (panel.filterPanel, { 7, 39, 845, 317 }, "filter panel");
    expectBounds (panel.masterPanel, { 863, 39, 85, 317 }, "master strip");
    expectBounds (panel.modRackPanel, { 7, 367, 941, 181 }, "modulation rack");
    expectBounds (panel.tooltipPanel, { 1, 553, 953, 22 }, "tooltip strip");

    struct Zone
    {
        juce::Rectangle<float> actual, expected;
        const char* name;
    };
    // The filter zone starts 1.22 left of and 1 above its panel, and is 2.44 wider and 2 taller.
    // The rack zone grows by 2.22 horizontally and by 2 vertically on each side: 7 − 4.78 and 941
    // + 4.44.
    const Zone zones[] = { { panel.getFilterZone(), { 5.78f, 38.0f, 847.44f, 319.0f }, "filter zone" },
                           { panel.getMasterZone(), { 861.78f, 38.0f, 87.44f, 319.0f }, "master zone" },
                           { panel.getRackZone(), { 4.78f, 365.0f, 945.44f, 185.0f }, "rack zone" } };
    for (const auto& zone : zones)
    {
        EXPECT_NEAR (zone.actual.getX(), zone.expected.getX(), 0.01f) << zone.name;
        EXPECT_NEAR (zone.actual.getY(), zone.expected.getY(), 0.01f) << zone.name;
        EXPECT_NEAR (zone.actual.getWidth(), zone.expected.getWidth(), 0.01f) << zone.name;
        EXPECT_NEAR (zone.actual.getHeight(), zone.expected.getHeight(), 0.01f) << zone.name;
    }
}

TEST (MenuBar, itemsFillTheMiddleInTheirSlots)
{
    EditorRig rig;
    auto& bar = rig.mainPanel().menuPanel;
    // The slots sit edge to edge, each x being the previous x plus its width, from 15 up to 761 +
    // 79 = 840. The undo, redo and browser buttons have empty bounds, so the bar does not lay them
    // out.
    const std::pair<juce::TextButton*, R> expected[] = {
        { &bar.productLabel, { 15, 6, 111, 20 } }, { &bar.versionLabel, { 126, 6, 73, 20 } },
        { &bar.spacerLabel, { 199, 6, 82, 20 } },  { &bar.menuButton, { 281, 6, 51, 20 } },
        { &bar.presetButton, { 332, 6, 255, 20 } }, { &bar.prevButton, { 587, 6, 27, 20 } },
        { &bar.nextButton, { 614, 6, 27, 20 } },   { &bar.saveButton, { 641, 6, 55, 20 } },
        { &bar.saveAsButton, { 696, 6, 65, 20 } }, { &bar.makerLabel, { 761, 6, 79, 20 } },
        { &bar.undoButton, {} },                   { &bar.redoButton, {} },
        { &bar.browserButton, {} },
    };
    for (const auto& [button, bounds] : expected)
        expectBounds (*button, bounds, button->getButtonText().toRawUTF8());

    EXPECT_EQ (bar.versionLabel.getButtonText(), "ver 1.1.0");
    EXPECT_EQ (bar.menuButton.getComponentID(), "menu");
    EXPECT_EQ (bar.prevButton.getTooltip(), "Previous preset");
    EXPECT_EQ (bar.saveButton.getTooltip(), "Overwrites the existing preset");
    bool clicks = true, childClicks = true;
    // The product label lets clicks pass through to what lies beneath.
    bar.productLabel.getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks);
    EXPECT_EQ (bar.saveButton.getProperties()["outlinecolor"].toString(), "ff161616");
    EXPECT_EQ (bar.saveButton.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff424242));
}

TEST (MenuBar, presetButtonFollowsThePresetNameAndUndoButtonsTheirValues)
{
    EditorRig rig;
    auto& bar = rig.mainPanel().menuPanel;
    EXPECT_EQ (bar.presetButton.getButtonText(), "Preset");

    rig.processor.setPresetName ("Warm Pad");
    ASSERT_TRUE (pumpUntil ([&] { return bar.presetButton.getButtonText() == "Warm Pad"; })) << "the bar follows the name";
    EXPECT_EQ (bar.presetButton.getButtonText(), "Warm Pad");
    // An empty name is written straight to the tree, and the button keeps the last non-empty name.
    rig.processor.filterMainTree.setProperty ("presetname", "", nullptr);
    pump (30);
    EXPECT_EQ (bar.presetButton.getButtonText(), "Warm Pad") << "an empty name keeps the text";

    struct Case
    {
        double value;
        bool enabled;
    };
    // Both flags get the same value. 1 and 0.6 enable the buttons, while 0 and 0.5 disable them,
    // so 0.5 counts as off.
    for (const auto& c : { Case { 1.0, true }, Case { 0.0, false }, Case { 0.5, false }, Case { 0.6, true } })
    {
        rig.processor.canUndoValue = c.value;
        rig.processor.canRedoValue = c.value;
        ASSERT_TRUE (awaitPostedMessages()) << "the buttons hear the values";
        EXPECT_EQ (bar.undoButton.isEnabled(), c.enabled) << c.value;
        EXPECT_EQ (bar.redoButton.isEnabled(), c.enabled) << c.value;
    }
}

TEST (MasterStrip, knobsLockAndCaptionAreBoundAndPlaced)
{
    EditorRig rig;
    auto& master = rig.mainPanel().masterPanel;
    EXPECT_EQ (master.caption.getText(), "MASTER");
    EXPECT_EQ (master.inKnob.getTooltip(), "Controls the input gain");
    EXPECT_EQ (master.outKnob.getTooltip(), "Controls the output gain");
    EXPECT_EQ (master.lockToggle.getTooltip(),
               "Locks master In/Out knobs, if locked they will not be affected by a preset changes");
    EXPECT_EQ (master.inKnob.getName(), "In");

    // An 85 x 317 strip: inset d = 0.007 * 315, body (3, 4, 79, 310), header 25.
    expectBounds (master.caption, { 10, 7, 65, 19 }, "caption");
    expectBounds (master.inKnob, { 13, 66, 59, 64 }, "In");
    expectBounds (master.outKnob, { 13, 176, 59, 64 }, "Out");
    expectBounds (master.lockToggle, { 15, 275, 55, 24 }, "lock");

    // The knobs drive the host parameters, and host changes move them.
    master.inKnob.setValue (0.75, juce::sendNotificationSync);
    EXPECT_NEAR (rig.hostValue ("A0_h0"), 0.75f, 1e-6f);
    // The host-side write reaches the knob asynchronously, hence the poll.
    rig.processor.valueTreeState.getParameter ("A0_i0")->setValueNotifyingHost (0.2f);
    ASSERT_TRUE (pumpUntil ([&] { return std::abs (master.outKnob.getValue() - 0.2) < 1e-6; })) << "the knob follows the host";
    EXPECT_NEAR (master.outKnob.getValue(), 0.2, 1e-6);

    // The lock writes "lock" of the main tree.
    master.lockToggle.triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return (int) rig.processor.mainTree.getProperty ("lock") == 1; })) << "the click arrives";
    EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("lock"), 1);
}

TEST (MasterStrip, aStateWithoutLockGetsItOffWhenTheEditorOpens)
{
    EditorRig rig;
    // The editor is closed before the property is removed, so it meets the state without lock when
    // it opens again. Opening adds lock = 0, and the toggle reads off.
    rig.close();
    rig.processor.mainTree.removeProperty ("lock", nullptr);
    rig.open();
    EXPECT_TRUE (rig.processor.mainTree.hasProperty ("lock"));
    EXPECT_EQ ((int) rig.processor.mainTree.getProperty ("lock"), 0);
    EXPECT_FALSE (rig.mainPanel().masterPanel.lockToggle.getToggleState());
}

TEST (TooltipStrip, iconAndTextFollowTheStripHeight)
{
    Vantor_TooltipPanel strip;
    struct Case
    {
        R strip, icon, text;
    };
    // At height 22 the icon is a 17-pixel square at (2, 3) and the text starts at x 31. At height
    // 31 the icon is 24 at (3, 4) and the text starts at x 45.
    const Case cases[] = { { { 0, 0, 953, 22 }, { 2, 3, 17, 17 }, { 31, 3, 648, 17 } },
                           { { 0, 0, 200, 31 }, { 3, 4, 24, 24 }, { 45, 4, 136, 24 } } };
    for (const auto& c : cases)
    {
        strip.setBounds (c.strip);
        expectBounds (strip.getIcon(), c.icon, "icon");
        expectBounds (strip.getTextLabel(), c.text, "text");
    }
}

TEST (MessageWindow, framesTitleAndMessageFromTheEditorHeight)
{
    // The editor's look as the default, as an open editor sets it: the text font resolves
    // to the typeface it is drawn with, whatever earlier tests resolved.
    const juce::SharedResourcePointer<QoCLAF_Base> look;
    QoCLAF_Base::setAsDefault (&look.get());
    struct Case
    {
        juce::String message;
        R title, messageArea;
        float textHeight; // in points
    };
    // With no message, the title takes the whole 110-pixel area and the font is 0.21 × 110 = 23.1
    // points. With a message, title and message split the area 55 / 55 at y 227 and y 282. The
    // frame is 553 × 174 in both cases.
    const Case cases[] = { { {}, { 227, 227, 501, 110 }, {}, 110.0f * 0.21f },
                           { "Please check", { 227, 227, 501, 55 }, { 227, 282, 501, 55 }, 18.15f } };
    for (const auto& c : cases)
    {
        QoMessageWindow window ("Title", c.message, 0.21f, juce::Colours::grey, juce::Colours::white, {}, {}, {}, {});
        window.setBounds (0, 0, 955, 576);
        EXPECT_EQ (window.getFrameArea(), R (201, 201, 553, 174));
        EXPECT_EQ (window.getTitleArea(), c.title);
        EXPECT_EQ (window.getMessageArea(), c.messageArea);
        EXPECT_NEAR (window.getTextFont().getHeightInPoints(), c.textHeight, 1e-3f);
    }
    // The default look is cleared afterwards, so later tests do not draw with it.
    QoCLAF_Base::setAsDefault (nullptr);
}

TEST (MessageWindow, editorShowsOneAtATimeAndAnyClickClosesIt)
{
    EditorRig rig;
    auto& editor = *rig.editor;
    // The second call replaces the first window, so only the permission message is left. It covers
    // the editor and is its last child, so it is drawn on top.
    editor.openPresetFolderNotFoundWndw();
    editor.openPresetFolderPermDeniedWndw();
    auto* window = editor.getMessageWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getTitle(), "Folder permission denied.");
    EXPECT_EQ (window->getMessage(), "Please check the folder permissions.");
    EXPECT_EQ (window->getBounds(), editor.getLocalBounds());
    EXPECT_EQ (editor.getIndexOfChildComponent (window), editor.getNumChildComponents() - 1);

    // A click outside the frame closes it too; the window is gone after its own handler.
    const juce::Component::SafePointer<QoMessageWindow> safe (window);
    const auto at = juce::Point<float> (5.0f, 5.0f);
    // The click at (5, 5) lies outside the frame, which starts at (201, 201). The SafePointer
    // going null shows the window was deleted.
    window->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                         window, window, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1,
                                         false));
    EXPECT_EQ (safe.getComponent(), nullptr);
    EXPECT_EQ (editor.getMessageWindow(), nullptr);

    editor.menuItemSelected (QoMainMenuHandler::aboutItem);
    ASSERT_NE (editor.getMessageWindow(), nullptr);
    EXPECT_TRUE (editor.getMessageWindow()->getTitle().contains ("VST is a trademark of Steinberg Media Technologies GmbH"));
    // The about window sizes its text at 0.15 of the 110-pixel area, which is 16.5 points.
    EXPECT_NEAR (editor.getMessageWindow()->getTextFont().getHeightInPoints(), 110.0f * 0.15f, 1e-3f);
}

TEST (MessageWindow, missingPresetFolderIsReportedByOpenPresetFolder)
{
    EditorRig rig;
    // A path that does not exist makes the open-folder item report a missing folder.
    rig.processor.presetFolderValue = "/nonexistent/qo-presets";
    rig.editor->menuItemSelected (QoMainMenuHandler::openPresetFolderItem);
    ASSERT_NE (rig.editor->getMessageWindow(), nullptr);
    EXPECT_EQ (rig.editor->getMessageWindow()->getTitle(), "Preset folder not found");
}
