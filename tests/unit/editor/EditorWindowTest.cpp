/*
 * Checks the editor window's sizing and teardown. The window opens at the stored scale within its
 * limits, keeps its content at the 955×576 base and scales it by transform, and holds a fixed
 * aspect ratio. It sets sizes from the resize menu, stores the size on close and restores it on
 * reopening. Unknown command and menu ids must leave state, size and undo history unchanged.
 * Closing an editor must close every window it has open, even where a second editor's menu lies
 * above them on the shared modal stack.
 */
#include "support/HostNotice.h"
#include "support/ScopedHome.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/controls/MouseEvents.h"
#include "unit/editor/presets/PresetDialogOwners.h"
#include "widgets/presets/QoOverWritePresetWndw.h"

#include <gtest/gtest.h>

namespace
{
using Editor = QOVantorAudioProcessorEditor;

// Opens the properties file that the close test reads window_width, window_height and
// window_scalefactor back from, in the processor's default preset folder.
juce::PropertiesFile readSettings (QOVantorAudioProcessor& processor)
{
    juce::PropertiesFile::Options options;
    options.applicationName = "QO-Vantor free";
    options.filenameSuffix = "ini";
    options.folderName = processor.getDefaultPresetFolder().getFullPathName();
    return juce::PropertiesFile (options);
}
} // namespace

TEST (EditorWindow, opensAtTheStoredScaleWithinItsLimits)
{
    struct Case
    {
        float scale;
        int width, height;
    };
    // Sizes are about the base 955×576 times the scale: 1.3 gives 1241×748 and 2.0 gives
    // 1910×1152. At 0.3 the width would be about 287, below the minimum, so the editor opens at
    // 525×316.
    const Case cases[] = { { 1.0f, 955, 576 }, { 1.3f, 1241, 748 }, { 0.3f, 525, 316 },
                           { 2.0f, 1910, 1152 }, { 960.0f / 955.0f, 960, 579 } };
    for (const auto& c : cases)
    {
        EditorRig rig (c.scale);
        EXPECT_EQ (rig.editor->getWidth(), c.width) << "scale " << c.scale;
        EXPECT_EQ (rig.editor->getHeight(), c.height) << "scale " << c.scale;
    }
}

TEST (EditorWindow, contentKeepsItsBaseBoundsAndScalesByTransform)
{
    EditorRig rig;
    // At twice the base size the panel stays 955×576, a 2× transform draws it larger, and the
    // processor stores scale 2.
    rig.editor->setSize (1910, 1152);
    auto& panel = rig.mainPanel();
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 955, 576));
    EXPECT_FLOAT_EQ (panel.getTransform().mat00, 2.0f);
    EXPECT_FLOAT_EQ (panel.getTransform().mat11, 2.0f);
    EXPECT_FLOAT_EQ (rig.processor.scaleFactor, 2.0f);
    EXPECT_EQ (panel.menuPanel.getBounds(), juce::Rectangle<int> (50, 2, 855, 30));

    // Widths below 50 scale as 50 would.
    rig.editor->setSize (40, 24);
    // The scale is then 50/955, about 0.052.
    EXPECT_FLOAT_EQ (rig.processor.scaleFactor, 50.0f / 955.0f);
}

TEST (EditorWindow, resizeLimitsKeepTheAspectRatio)
{
    EditorRig rig;
    auto* constrainer = rig.editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    // The maximum is four times the base, 3820×2304, and width over height stays 955/576 at every
    // size.
    EXPECT_EQ (constrainer->getMinimumWidth(), 525);
    EXPECT_EQ (constrainer->getMinimumHeight(), 316);
    EXPECT_EQ (constrainer->getMaximumWidth(), 3820);
    EXPECT_EQ (constrainer->getMaximumHeight(), 2304);
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 955.0 / 576.0, 1e-6);
    EXPECT_TRUE (rig.editor->isResizable());

    struct Case
    {
        juce::Rectangle<int> asked;
        int width;
    };
    // A request that is too small clamps to the minimum width and one that is too large clamps to
    // the maximum. The wide 1500×600 request has no fixed width (-1), so only its ratio is
    // checked.
    const Case cases[] = { { { 0, 0, 100, 100 }, 525 }, { { 0, 0, 5000, 3000 }, 3820 }, { { 0, 0, 1500, 600 }, -1 } };
    for (const auto& c : cases)
    {
        rig.editor->setBoundsConstrained (c.asked);
        const auto width = rig.editor->getWidth(), height = rig.editor->getHeight();
        if (c.width > 0)
        {
            EXPECT_NEAR (width, c.width, 1) << c.asked.toString();
        }
        EXPECT_NEAR ((double) width / height, 955.0 / 576.0, 0.01) << c.asked.toString();
    }
}

TEST (EditorWindow, resizeItemsSetTheirSizeAndStoreTheirScale)
{
    EditorRig rig;
    struct Case
    {
        int percent, width, height;
    };
    const Case cases[] = { { 50, 477, 288 },  { 60, 573, 345 },   { 90, 859, 518 },   { 100, 955, 576 },
                           { 130, 1241, 748 }, { 170, 1623, 979 }, { 200, 1910, 1152 } };
    for (const auto& c : cases)
    {
        // Items run in 10 % steps from 50 %, so 130 % is firstResizeItem + 8.
        rig.editor->menuItemSelected (Editor::firstResizeItem + (c.percent - 50) / 10);
        EXPECT_EQ (rig.editor->getWidth(), c.width) << c.percent << "%";
        EXPECT_EQ (rig.editor->getHeight(), c.height) << c.percent << "%";
        // The expected scale comes from the percent, e.g. 130 → (13 − 5) × 0.1 + 0.5 = 1.3.
        EXPECT_FLOAT_EQ (rig.processor.scaleFactor, (float) (c.percent / 10 - 5) * 0.1f + 0.5f) << c.percent << "%";
    }

    // Reset returns to the base size and scale 1.
    rig.editor->menuItemSelected (Editor::resetSizeItem);
    EXPECT_EQ (rig.editor->getWidth(), 955);
    EXPECT_EQ (rig.editor->getHeight(), 576);
    EXPECT_FLOAT_EQ (rig.processor.scaleFactor, 1.0f);
}

TEST (EditorWindow, closingStoresTheSizeAndReopeningRestoresIt)
{
    const ScopedHome home;
    EditorRig rig;
    rig.editor->setSize (960, 579);
    // Closing writes the window size to the settings file.
    rig.close();

    auto settings = readSettings (rig.processor);
    EXPECT_EQ (settings.getIntValue ("window_width"), 960);
    EXPECT_EQ (settings.getIntValue ("window_height"), 579);
    // The stored scale is the width over the base width, 960/955.
    EXPECT_NEAR (settings.getDoubleValue ("window_scalefactor"), 960.0 / 955.0, 1e-6);

    // Reopening in the same rig restores 960×579 from what was stored.
    rig.open();
    EXPECT_EQ (rig.editor->getWidth(), 960);
    EXPECT_EQ (rig.editor->getHeight(), 579);
}

TEST (EditorWindow, unknownCommandAndMenuIdsChangeNothing)
{
    EditorRig rig;
    // Reads the processor's saved state as XML, with the host notice taken out so that it cannot
    // make two states differ.
    const auto state = [&]
    {
        juce::MemoryBlock block;
        rig.processor.getStateInformation (block);
        return HostNotice::withoutNotice (*juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()));
    };
    // The rack rebuilds itself a moment after opening, and waiting for that first keeps the
    // rebuild out of the comparison.
    ASSERT_TRUE (rig.awaitModRack());
    // With the history cleared, canUndo at the end shows whether the unknown ids recorded
    // anything.
    rig.processor.undoManager.clearUndoHistory();
    const auto before = state();
    const auto bounds = rig.editor->getBounds();

    rig.editor->handleCommandMessage (12345);
    rig.editor->menuItemSelected (-5);
    pump (100);
    // Passing false means attribute order must match as well.
    EXPECT_TRUE (state()->isEquivalentTo (before.get(), false));
    EXPECT_EQ (rig.editor->getBounds(), bounds);
    EXPECT_EQ (rig.editor->getMessageWindow(), nullptr);
    EXPECT_FALSE (rig.processor.undoManager.canUndo());
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

// A host closes its window, or the project, whatever the editor has open over itself.
TEST (EditorWindow, closingOverAnOpenWindowLeavesNothingBehind)
{
    const auto modalCount = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };
    // Starts from the dialog openers of PresetDialogOwners and adds the editor's other menus,
    // questions and windows.
    auto windows = PresetDialogOwners::dialogOpeners();
    windows.insert (windows.end(),
                    { { "overwrite question",
                        [] (PresetDialogOwners& o)
                        {
                            // Asked only once a preset is loaded; without one a dialog opens.
                            o.folder.file ("Curve.mshpr");
                            o.curveEditor.ctrlPanel.presetArrow (1);
                            o.curveEditor.ctrlPanel.openOverWritePresetWndw();
                            EXPECT_NE (findDescendant<QoOverWritePresetWndw> (*o.rig().editor), nullptr);
                        } },
                      { "file dialog asking before it overwrites",
                        [modalCount] (PresetDialogOwners& o)
                        {
                            o.rig().editor->menuItemSelected (Editor::savePresetAsItem);
                            auto* browser = findDescendant<juce::FileBrowserComponent> (*o.rig().editor);
                            ASSERT_NE (browser, nullptr);
                            const auto existing = o.folder.file ("Bass.qovantfree");
                            browser->setFileName (existing.getFullPathName());
                            // Double-clicking an existing file makes the browser ask before
                            // overwriting, which puts a second modal above the dialog.
                            browser->fileDoubleClicked (existing);
                            EXPECT_TRUE (pumpUntil ([&] { return modalCount() == 2; })) << "the question over the dialog";
                        } },
                      { "direction chooser over the rack", [] (PresetDialogOwners& o) { o.unit.openDirSelPanel(); } },
                      { "plug-in menu", [] (PresetDialogOwners& o) { o.rig().editor->openPluginMenu (&o.rig().mainPanel().menuPanel.menuButton); } },
                      { "Save's overwrite menu", [] (PresetDialogOwners& o) { o.rig().mainPanel().menuPanel.openOverWritePresetWndw(); } },
                      { "a unit's lane menu",
                        [] (PresetDialogOwners& o)
                        {
                            auto& lane = o.unit.ctrlSeqTarget;
                            // A right click at (2, 2) on the lane opens its menu.
                            lane.mouseDown (mouseAt (lane, { 2.0f, 2.0f }, rightButton, { 2.0f, 2.0f }));
                        } },
                      { "message window", [] (PresetDialogOwners& o) { o.rig().editor->menuItemSelected (Editor::aboutItem); } } });

    const auto& desktop = juce::Desktop::getInstance();
    for (const auto& window : windows)
    {
        SCOPED_TRACE (window.name);
        // Counts are taken for each case, since other windows may already be open.
        const auto modalBefore = modalCount();
        const auto desktopBefore = desktop.getNumComponents();
        PresetDialogOwners owners;
        window.open (owners);
        // The About item opens a message window rather than a modal component, so either sign
        // counts as open.
        EXPECT_TRUE (pumpUntil ([&] { return modalCount() > modalBefore || owners.rig().editor->getMessageWindow() != nullptr; }));

        // Nothing stays modal once the editor has gone, even before the message loop runs
        // again (late answers then find no editor to call), and no window stays behind.
        owners.rig().close();
        EXPECT_EQ (modalCount(), modalBefore);
        pump (100);
        EXPECT_EQ (modalCount(), modalBefore);
        // Desktop windows may go a message later, so the loop waits for the count before it is
        // checked.
        EXPECT_TRUE (pumpUntil ([&] { return desktop.getNumComponents() == desktopBefore; })) << "no window stays behind";
        EXPECT_EQ (desktop.getNumComponents(), desktopBefore);
    }
}

// Two instances in one host share the process's modal stack: closing one editor closes
// its own windows only, even where another editor's lie above them.
TEST (EditorWindow, closingOneEditorLeavesAnotherEditorsMenuOpen)
{
    auto& modals = *juce::ModalComponentManager::getInstance();
    const auto modalBefore = modals.getNumModalComponents();
    PresetDialogOwners first;
    first.rig().editor->menuItemSelected (Editor::savePresetAsItem);
    // The first editor's Save As dialog is now one modal component above the baseline.
    ASSERT_TRUE (pumpUntil ([&] { return modals.getNumModalComponents() == modalBefore + 1; }));

    EditorRig second;
    second.showInFront();
    // Opened and checked without running the message loop: JUCE closes a menu whose
    // process has lost the window system's focus, which a test beside this one can take.
    second.editor->openPluginMenu (&second.mainPanel().menuPanel.menuButton);
    ASSERT_EQ (modals.getNumModalComponents(), modalBefore + 2);
    // Index 0 is the topmost modal component, here the second editor's menu.
    auto* menu = modals.getModalComponent (0);
    ASSERT_TRUE (second.editor->isParentOf (menu));

    first.rig().close();
    // Only the first editor's dialog below the menu is gone, and the menu is still topmost and
    // visible.
    EXPECT_EQ (modals.getNumModalComponents(), modalBefore + 1);
    EXPECT_EQ (modals.getModalComponent (0), menu);
    EXPECT_TRUE (menu->isVisible());

    second.close();
    EXPECT_EQ (modals.getNumModalComponents(), modalBefore);
}

TEST (EditorWindow, loadingAStateWhileOpenKeepsTheEditorInStep)
{
    EditorRig rig;
    auto& master = rig.mainPanel().masterPanel;
    juce::XmlElement document (rig.processor.getXmlStateForSaveingPreset ({}));
    // A changed value and preset name make the load visible in the editor.
    document.setAttribute ("A0_h0", 0.25);
    document.getChildByName ("filtermain")->setAttribute ("presetname", "Loaded");

    // The bar must show the name passed here, not the presetname attribute.
    rig.processor.loadStateFromXML (&document, false, "Warm Pad");
    auto& presetBar = rig.mainPanel().menuPanel.presetButton;
    // The master input knob, which follows A0_h0, and the bar both update asynchronously, so the
    // loop runs until both show the loaded state.
    EXPECT_TRUE (pumpUntil ([&] { return std::abs (master.inKnob.getValue() - 0.25) < 1e-6 && presetBar.getButtonText() == "Warm Pad"; }));
    EXPECT_NEAR (master.inKnob.getValue(), 0.25, 1e-6);
    EXPECT_EQ (presetBar.getButtonText(), "Warm Pad");
}
