/*
 * Drives a full editor through EditorRig and checks behaviour that spans the processor and the UI.
 * The cases cover rendered zone colours at 100 % and 130 %, the plugin menu's structure and what
 * its items do, undo of a bulk reset, host writes made only inside gestures, knob and tooltip
 * input, and step sequencer reset and randomise. Many checks wait with pumpUntil or
 * awaitPostedMessages, because the editor learns of some tree and parameter changes through the
 * message loop, so a value read straight after a call may still be stale.
 */
#include "panels/mod/Mod_CenterContent.h"
#include "unit/editor/HostParams.h"
#include "unit/editor/controls/MouseEvents.h"
#include "unit/editor/Snapshots.h"
#include <gtest/gtest.h>

namespace
{
using Editor = QOVantorAudioProcessorEditor;

// Builds a step sequencer unit named "M_E0_" with 16 step values, M_E0_l0 to l9 and M_E0_m0 to m5,
// all 0.5. It is appended without an undo manager, so it exists before the test's first
// transaction.
juce::ValueTree addStepSequencer (QOVantorAudioProcessor& processor)
{
    juce::ValueTree unit ("M_E0_");
    for (int k = 0; k < 16; ++k)
        unit.setProperty (juce::String ("M_E0_") + (k < 10 ? "l" : "m") + juce::String (k % 10), 0.5, nullptr);
    processor.modMainTree.appendChild (unit, nullptr);
    return unit;
}
} // namespace

TEST (EditorSnapshot, zonesShowTheirColours)
{
    EditorRig rig;
    // The snapshot waits for the modulation rack to be filled.
    ASSERT_TRUE (rig.awaitModRack());
    const auto image = rig.editor->createComponentSnapshot (rig.editor->getLocalBounds(), true, 1.0f);
    savePng (image, snapshotFile ("editor-100.png"));

    struct Probe
    {
        int x, y;
        juce::uint32 argb;
        const char* zone;
    };
    // Each probe names a zone and the exact ARGB expected at that pixel of the 955-wide editor at
    // 100 %.
    const Probe probes[] = {
        { 400, 200, 0xff292929, "SVF display" },     { 830, 340, 0xff4e4e4e, "filter body, right part" },
        { 6, 200, 0xff202020, "filter frame" },       { 900, 41, 0xff6b6b6b, "master header" },
        { 866, 340, 0xff4e4e4e, "master body" },      { 400, 450, 0xff202020, "modulation rack" },
        { 857, 200, 0xff303030, "gap between zones" }, { 900, 565, 0xff303030, "tooltip strip" },
        { 3, 15, 0xff303030, "menu row margin" },
    };
    for (const auto& p : probes)
        EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), p.argb) << p.zone << " at " << p.x << ", " << p.y;

    // The divider lines of the filter zone.
    EXPECT_NE (image.getPixelAt (400, 82).getARGB(), 0xff4e4e4eu) << "horizontal divider";

    // Scaled to 130 %, the same zones hold the same colours at scaled positions.
    rig.editor->menuItemSelected (Editor::firstResizeItem + 8);
    // With 16 resize items from 50 % to 200 % in 10 % steps, item 8 is 130 %. The width 955 × 1.3
    // = 1241.5 renders as 1241, and probes at (400, 200) and (400, 450) move to (520, 260) and
    // (520, 585).
    const auto scaled = rig.editor->createComponentSnapshot (rig.editor->getLocalBounds(), true, 1.0f);
    savePng (scaled, snapshotFile ("editor-130.png"));
    EXPECT_EQ (scaled.getWidth(), 1241);
    EXPECT_EQ (scaled.getPixelAt (520, 260).getARGB(), 0xff292929u);
    EXPECT_EQ (scaled.getPixelAt (520, 585).getARGB(), 0xff202020u);
}

TEST (EditorMenus, pluginMenuListsItsItemsInGroups)
{
    EditorRig rig;
    auto menu = rig.editor->getMyPluginPopupMenu();
    juce::StringArray texts;
    juce::Array<int> ids;
    juce::PopupMenu::MenuItemIterator it (menu);
    juce::StringArray resizeTexts;
    // Separators become "-" so the joined string shows the grouping. Submenu entries are collected
    // as "text=id", and every top-level item must be enabled and unticked.
    while (it.next())
    {
        auto& item = it.getItem();
        if (item.isSeparator)
        {
            texts.add ("-");
            continue;
        }
        texts.add (item.text);
        ids.add (item.itemID);
        EXPECT_TRUE (item.isEnabled) << item.text;
        EXPECT_FALSE (item.isTicked) << item.text;
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                resizeTexts.add (sub.getItem().text + "=" + juce::String (sub.getItem().itemID));
    }

    EXPECT_EQ (texts.joinIntoString ("|"),
               "Initialize All Param Values|-|Set Preset Folder Location|Open Preset Folder|-|Resize|-|Reset Window Size|-|"
               "Visit QO-Plugins|Go to Manual Page|Bug Report|-|About");
    // The 16 resize entries run from id 100000019 for 50 % to 100000034 for 200 %.
    EXPECT_TRUE (ids.contains (100000003) && ids.contains (100000013) && ids.contains (100000014));
    ASSERT_EQ (resizeTexts.size(), 16);
    EXPECT_EQ (resizeTexts[0], "50%=100000019");
    EXPECT_EQ (resizeTexts[15], "200%=100000034");
}

TEST (EditorMenus, linkItemsOpenNothing)
{
    EditorRig rig;
    // The link items must open no message window and must leave the editor 955 wide. pump gives
    // any posted handling time to run before the checks.
    for (int id : { Editor::visitSiteItem, Editor::manualItem, Editor::bugReportItem })
        rig.editor->menuItemSelected (id);
    pump (50);
    EXPECT_EQ (rig.editor->getMessageWindow(), nullptr);
    EXPECT_EQ (rig.editor->getWidth(), 955);
}

TEST (EditorMenus, initializeAllResetsInOneUndoStepAndKeepsTheLock)
{
    EditorRig rig;
    auto& processor = rig.processor;
    auto& master = rig.mainPanel().masterPanel;
    master.inKnob.setValue (0.9, juce::sendNotificationSync);
    master.outKnob.setValue (0.1, juce::sendNotificationSync);
    // The lock and a custom preset name are set first, so the reset can be shown to keep the lock
    // and to replace the name.
    processor.mainTree.setProperty ("lock", 1, nullptr);
    processor.setPresetName ("Warm Pad");
    // treeHolds polls until both stored parameter values match within 1e-6, or until pumpUntil
    // gives up.
    auto treeHolds = [&] (double in, double out)
    {
        return pumpUntil ([&]
                          {
                              const auto& state = processor.valueTreeState;
                              return std::abs ((double) state.getParameterAsValue ("A0_h0").getValue() - in) < 1e-6
                                     && std::abs ((double) state.getParameterAsValue ("A0_i0").getValue() - out) < 1e-6;
                          });
    };
    ASSERT_TRUE (treeHolds (0.9, 0.1));
    // A new transaction here separates the knob moves from the reset, so one undo takes back
    // exactly the reset. In the calls below, triggerUndoRedo (0) undoes and (1) redoes.
    processor.undoManager.beginNewTransaction();

    rig.editor->menuItemSelected (Editor::initAllItem);
    ASSERT_TRUE (treeHolds (0.5, 0.5));
    EXPECT_NEAR (rig.hostValue ("A0_h0"), 0.5f, 1e-6f);
    EXPECT_NEAR (rig.hostValue ("A0_i0"), 0.5f, 1e-6f);
    EXPECT_EQ ((int) processor.mainTree.getProperty ("lock"), 1);
    EXPECT_EQ (processor.filterMainTree.getProperty ("presetname").toString(), "Preset");
    EXPECT_TRUE (awaitPostedMessages()) << "the bar hears the name";
    EXPECT_EQ (rig.mainPanel().menuPanel.presetButton.getButtonText(), "Preset");

    // One undo brings both gains back; redo resets them again.
    rig.editor->triggerUndoRedo (0);
    EXPECT_TRUE (treeHolds (0.9, 0.1));
    EXPECT_NEAR (rig.hostValue ("A0_h0"), 0.9f, 1e-6f);
    EXPECT_NEAR (rig.hostValue ("A0_i0"), 0.1f, 1e-6f);
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (master.inKnob.getValue() - 0.9) < 1e-6; })) << "the knob follows the undo";
    EXPECT_NEAR (master.inKnob.getValue(), 0.9, 1e-6);

    rig.editor->triggerUndoRedo (1);
    EXPECT_TRUE (treeHolds (0.5, 0.5));
    EXPECT_NEAR (rig.hostValue ("A0_h0"), 0.5f, 1e-6f);
    EXPECT_NEAR (rig.hostValue ("A0_i0"), 0.5f, 1e-6f);
}

TEST (EditorMenus, initializeAllAndAFilterLoadWriteTheHostOnlyInGestures)
{
    EditorRig rig;
    // scramble sets seven parameters to 0.9 through the host, so each later reset is a real change
    // that the log has to see.
    const auto scramble = [&]
    {
        for (auto* id : { "A0_h0", "A0_i0", "A2_b0", "A2_c0", "A2_d0", "A1_a0", "A2_e0" })
            setHost (rig, id, 0.9f);
    };
    // The log is read once the host holds the new values: a write that arrives late,
    // after the call, must be logged too.
    const auto hostHolds = [&] (std::initializer_list<std::pair<const char*, float>> values)
    {
        const auto holds = [&] (const std::pair<const char*, float>& v) { return std::abs (rig.hostValue (v.first) - v.second) < 1e-6f; };
        return pumpUntil ([&] { return std::all_of (values.begin(), values.end(), holds); });
    };
    scramble();
    {
        // GestureLog collects host writes made outside a gesture in ungestured. It is scoped to
        // each block, so the two actions are checked separately.
        GestureLog log (rig.processor);
        rig.editor->menuItemSelected (Editor::initAllItem);
        ASSERT_TRUE (hostHolds ({ { "A0_h0", 0.5f }, { "A0_i0", 0.5f }, { "A2_c0", 0.5f } }));
        EXPECT_EQ (log.ungestured.joinIntoString (" "), "") << "Initialize All";
    }
    scramble();
    {
        GestureLog log (rig.processor);
        // A minimal filter state: one property at the root, and A2_c0 = 0.25 in a "bp3" child.
        juce::ValueTree state ("filter");
        state.setProperty ("A0_e0", "1", nullptr);
        state.appendChild (juce::ValueTree ("bp3").setProperty ("A2_c0", "0.25", nullptr), nullptr);
        rig.mainPanel().filterPanel.loadMainFilterStateFromVt (state);
        ASSERT_TRUE (hostHolds ({ { "A2_c0", 0.25f } }));
        EXPECT_EQ (log.ungestured.joinIntoString (" "), "") << "filter state load";
    }
}

TEST (MasterStrip, aRightButtonDragMovesNoGain)
{
    EditorRig rig;
    auto& knob = rig.mainPanel().masterPanel.inKnob;
    const double start = knob.getValue();
    // The drag moves 28 pixels up with the right button held, and the knob must keep its start
    // value.
    const juce::Point<float> down { 20.0f, 30.0f }, up { 20.0f, 2.0f };
    knob.mouseDown (mouseAt (knob, down, rightButton, down));
    knob.mouseDrag (mouseAt (knob, up, rightButton, down, true));
    knob.mouseUp (mouseAt (knob, up, {}, down, true));
    EXPECT_DOUBLE_EQ (knob.getValue(), start);
}

TEST (EditorMenus, stepSequencerResetIsUndoableAndRandomValuesStayInRange)
{
    EditorRig rig;
    auto unit = addStepSequencer (rig.processor);
    auto& panel = rig.mainPanel();
    rig.processor.undoManager.beginNewTransaction();

    // Mode 1 on unit 24 resets the unit added above. Afterwards it holds 16 values, 16 shapes and
    // 15 links, all 0, which is 47 properties.
    panel.trigRndRstStepSeq (1, 24);
    int zeros = 0;
    for (int i = 0; i < unit.getNumProperties(); ++i)
        zeros += (double) unit.getProperty (unit.getPropertyName (i)) == 0.0 ? 1 : 0;
    EXPECT_EQ (unit.getNumProperties(), 16 + 16 + 15);
    EXPECT_EQ (zeros, 47);

    // Undo restores the old values and removes the properties the reset added, such as M_E0_s3.
    rig.processor.undoManager.undo();
    EXPECT_EQ ((double) unit.getProperty ("M_E0_l3"), 0.5);
    EXPECT_FALSE (unit.hasProperty ("M_E0_s3"));

    // Mode 0 randomises each value into [0, 1] and each shape into 0 to 6. Shape keys use s for
    // steps 0 to 9 and t for steps 10 to 15.
    panel.trigRndRstStepSeq (0, 24);
    for (int k = 0; k < 16; ++k)
    {
        const auto suffix = juce::String (k % 10);
        const auto value = (double) unit.getProperty (juce::String ("M_E0_") + (k < 10 ? "l" : "m") + suffix);
        const auto shape = (int) unit.getProperty (juce::String ("M_E0_") + (k < 10 ? "s" : "t") + suffix);
        EXPECT_TRUE (value >= 0.0 && value <= 1.0) << k;
        EXPECT_TRUE (shape >= 0 && shape <= 6) << k;
    }
    EXPECT_FALSE (unit.hasProperty ("M_E0_r5")) << "the 16th step has no link";

    // A unit that is not in the rack, or an unknown mode, changes nothing.
    const auto before = rig.processor.modMainTree.createCopy();
    panel.trigRndRstStepSeq (1, 25);
    panel.trigRndRstStepSeq (2, 24);
    panel.trigRndRstStepSeq (1, 99);
    EXPECT_TRUE (rig.processor.modMainTree.isEquivalentTo (before));
}

TEST (TooltipStrip, tipComesFromTheComponentUnlessBlocked)
{
    // getTipFor returns the component's tooltip. It returns an empty string for null, for a
    // component without a tooltip, and while another component is modal.
    TooltipComponent tip;
    juce::Component plain;
    juce::TextButton withTip;
    withTip.setTooltip ("Menu");
    EXPECT_EQ (tip.getTipFor (nullptr), "");
    EXPECT_EQ (tip.getTipFor (&plain), "");
    EXPECT_EQ (tip.getTipFor (&withTip), "Menu");

    ignoreXErrors();
    juce::Component modal;
    modal.addToDesktop (0);
    modal.enterModalState (false);
    EXPECT_EQ (tip.getTipFor (&withTip), "");
    modal.exitModalState (0);
}

TEST (TooltipStrip, showsTheHoveredWidgetsTipOnlyWhileShowing)
{
    EditorRig rig;
    auto& text = rig.mainPanel().tooltipPanel.getTextLabel();
    auto& master = rig.mainPanel().masterPanel;

    // The editor is put on the desktop and shown, so it has a peer to receive mouse events and the
    // strip is showing.
    rig.editor->addToDesktop (0);
    rig.editor->setVisible (true);
    pump (50);

    // The pointer moves as the window system reports it to the editor's window.
    auto hover = [&] (juce::Component& target)
    {
        // The pointer goes to the centre of the target, converted to editor coordinates. The event
        // enters through the peer as a real move would, and then two poll intervals are pumped.
        const auto at = rig.editor->getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
        juce::Desktop::setMousePosition (rig.editor->localPointToGlobal (at).roundToInt());
        rig.editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {},
                                                 juce::MouseInputSource::defaultPressure,
                                                 juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        pump (2 * TooltipComponent::pollMs);
    };
    // Polls run late on a loaded machine: wait for the text, not a fixed time.
    auto shows = [&] (const juce::String& tip) { return pumpUntil ([&] { return text.getText() == tip; }); };
    hover (master.inKnob);
    EXPECT_TRUE (shows ("Controls the input gain")) << text.getText();
    hover (rig.mainPanel().menuPanel.spacerLabel);
    EXPECT_TRUE (shows ("")) << text.getText();

    hover (master.inKnob);
    ASSERT_TRUE (shows ("Controls the input gain"));
    // The text must be empty right after hiding, with no pump in between.
    rig.editor->setVisible (false);
    EXPECT_EQ (text.getText(), "") << "a hidden strip stops polling and empties";
}
