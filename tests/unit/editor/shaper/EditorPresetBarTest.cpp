/*
 * Tests the shaper curve editor's preset bar from end to end. Each test builds a PresetBarRig,
 * which puts an advanced shaper panel inside the editor rig, points the processor's preset folder
 * at a temporary folder and sends the bar's dialogs to a RecordingUi. The tests write curve files
 * into that folder and then drive the bar through its menu, arrow, save and dice entry points.
 * They then compare the edit panel's points, the current preset path and the files on disk.
 * Members are built in declaration order, so the folder and editor exist before the panel that
 * takes the processor's mod data.
 */
#include "panels/mod/curveeditor/Shaper_AdvancedPanel.h"
#include "unit/editor/EditorRig.h"
#include "unit/editor/presets/PresetTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The curve editor of shaper 1 inside the real editor, its preset bar listing a fresh
// unit-preset folder and answering through recorded dialogs.
struct PresetBarRig
{
    // Sets the folder and attaches the unit tree to the processor's main tree before the panel is
    // bound to that tree. Only after that does it send the bar's dialogs and messages to the
    // recorder.
    PresetBarRig()
    {
        rig.processor.modPresetFolderPath = folder.root.getFullPathName();
        rig.processor.modMainTree.appendChild (unitTree, nullptr);
        rig.editor->addAndMakeVisible (window);
        window.prepareParams (unitTree, rig.processor.getParamAttacher());
        window.setBounds (0, 0, 955, 576);
        bar().setPresetUi (ui);
    }

    ShaperEditCtrlPanel& bar() { return window.ctrlPanel; }
    // Flattens the bar's menu for the root folder into strings. Going by the expectations, folders
    // read "name/", presets read "name#id" with ids counted from 1, and a trailing "*" marks the
    // ticked preset.
    juce::StringArray menu() { return describeMenu (bar().getFiles().getMenu (folder.root.getFullPathName())); }

    // Builds preset file text: the short form of the points as XML with a "presetname" attribute.
    // This is the same shape that save as writes. It uses no rig state, so any rig's helper can
    // fill any folder.
    juce::String curveFile (const ShaperPointList& points, const juce::String& name)
    {
        auto xml = ShaperCurveTree::toShortForm (points).createXml();
        xml->setAttribute ("presetname", name);
        return xml->toString();
    }

    TempFolder folder;
    EditorRig rig;
    RecordingUi ui;
    juce::ValueTree unitTree { "M_F0_" };
    Shaper_AdvancedPanel window { 28, rig.processor.getModData() };
};

// The two curves differ in point count, so a load can be told apart by comparing points. Steps has
// two points at x 0.3, which makes a vertical jump.
const ShaperPointList ramp { { 0.0f, 0.0f, 0.3f }, { 0.9f, 1.0f, 0.0f } };
const ShaperPointList steps { { 0.0f, 0.2f, 0.0f }, { 0.3f, 0.2f, 0.0f }, { 0.3f, 0.8f, 0.0f } };
} // namespace

TEST (EditorPresetBar, menuListsSubFoldersFirstAndTicksTheCurrentPresetOnce)
{
    PresetBarRig r;
    r.folder.file ("b.mshpr", r.curveFile (ramp, "b"));
    r.folder.file ("a.mshpr", r.curveFile (ramp, "a"));
    r.folder.file ("B/y.mshpr", r.curveFile (ramp, "y"));
    r.folder.file ("A/x.mshpr", r.curveFile (steps, "x"));
    r.folder.file ("A/notes.txt");
    // A link back to the top must not make the list endless.
    ASSERT_TRUE (r.folder.root.createSymbolicLink (r.folder.root.getChildFile ("A/loop"), true));

    // Sub-folders come before loose files, and each group is sorted by name. Ids run through all
    // presets in that order, so A/x gets 1 although it was written last. notes.txt is not listed,
    // and the loop link adds no entries.
    const juce::StringArray expected { "A/", "A/x#1", "B/", "B/y#2", "a#3", "b#4" };
    EXPECT_EQ (r.menu(), expected);

    // Index 0 loads the first listed preset, A/x, whose id is 1, so the panel now holds the steps
    // curve.
    r.bar().getFiles().presetLoadHandler (0);
    EXPECT_EQ (r.window.editPanel.currentPoints(), steps);
    const juce::StringArray ticked { "A/", "A/x#1*", "B/", "B/y#2", "a#3", "b#4" };
    EXPECT_EQ (r.menu(), ticked);
    // Building the menu a second time must not add another tick or change the list.
    EXPECT_EQ (r.menu(), ticked);
}

TEST (EditorPresetBar, arrowsWrapAroundTheList)
{
    PresetBarRig r;
    // With no files the arrow leaves the current path empty.
    r.bar().presetArrow (1);
    EXPECT_TRUE (r.bar().getFiles().getCurrentPresetPath().isEmpty()) << "an empty folder selects nothing";

    for (auto name : { "a", "b", "c" })
        r.folder.file (juce::String (name) + ".mshpr", r.curveFile (ramp, name));
    const auto current = [&r] { return juce::File (r.bar().getFiles().getCurrentPresetPath()).getFileName(); };

    const struct
    {
        int next;
        const char* expected;
    } presses[] { { 1, "a.mshpr" }, { 0, "c.mshpr" }, { 0, "b.mshpr" }, { 1, "c.mshpr" }, { 1, "a.mshpr" } };
    for (const auto& s : presses)
    {
        r.bar().presetArrow (s.next);
        EXPECT_EQ (current(), s.expected);
    }

    // No current preset: previous starts from the last file.
    PresetBarRig fresh;
    fresh.folder.file ("x.mshpr", r.curveFile (ramp, "x"));
    fresh.folder.file ("y.mshpr", r.curveFile (ramp, "y"));
    fresh.bar().presetArrow (0);
    EXPECT_EQ (juce::File (fresh.bar().getFiles().getCurrentPresetPath()).getFileName(), "y.mshpr");
}

TEST (EditorPresetBar, saveAsAddsTheExtensionAndBecomesCurrent)
{
    PresetBarRig r;
    r.window.editPanel.loadStateFromVt (ShaperCurveTree::toShortForm (steps));

    const struct
    {
        const char* typed;
        const char* written;
    } cases[] { { "Stairs", "Stairs.mshpr" }, { "LOUD.MSHPR", "LOUD.MSHPR" }, { "saw.txt", "saw.txt.mshpr" } };
    for (const auto& c : cases)
    {
        r.ui.fileAnswers = { r.folder.root.getChildFile (c.typed) };
        r.bar().savePreset (EditorPresetFiles::saveAsCommand);
        const auto file = r.folder.root.getChildFile (c.written);
        ASSERT_TRUE (file.existsAsFile()) << c.typed;
        EXPECT_EQ (r.bar().getFiles().getCurrentPresetPath(), file.getFullPathName());

        const auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getTagName(), "editorvt");
        // The stored name is the file name without its last extension, e.g. "Stairs" for
        // Stairs.mshpr and "saw.txt" for saw.txt.mshpr.
        EXPECT_EQ (xml->getStringAttribute ("presetname"), file.getFileNameWithoutExtension());
        EXPECT_EQ (ShaperCurveTree::readShortForm (juce::ValueTree::fromXml (*xml)), steps);
    }
    // Checks the last dialog request: it filters on the preset extension and opens at the preset
    // folder.
    EXPECT_EQ (r.ui.saveRequests.back().pattern, "*.mshpr");
    EXPECT_EQ (r.ui.saveRequests.back().start, r.folder.root);
}

TEST (EditorPresetBar, overwriteReplacesTheCurrentFileWholeAndAsksFirst)
{
    // The disk is declared before the rig, so it is destroyed after the rig that uses it.
    FaultyDisk disk;
    PresetBarRig r;
    r.bar().getFiles().setFileSystem (disk);
    const auto file = r.folder.file ("Mine.mshpr", r.curveFile (ramp, "Mine"));
    // The only file becomes current, which gives overwrite its target.
    r.bar().presetArrow (1);
    ASSERT_EQ (r.bar().getFiles().getCurrentPresetPath(), file.getFullPathName());

    r.window.editPanel.loadStateFromVt (ShaperCurveTree::toShortForm (steps));
    r.bar().savePreset (EditorPresetFiles::overwriteCommand);
    EXPECT_EQ (ShaperCurveTree::readShortForm (juce::ValueTree::fromXml (*juce::parseXML (file))), steps);
    // A count of exactly one file shows the overwrite left nothing else in the folder.
    EXPECT_EQ (r.folder.root.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file is left behind";

    // Once the folder is read-only, overwrite reports permission denied exactly once. The file
    // still holds the steps curve, so a failed write leaves the old contents whole.
    disk.readOnly.add (r.folder.root);
    r.window.editPanel.loadStateFromVt (ShaperCurveTree::toShortForm (ramp));
    r.bar().savePreset (EditorPresetFiles::overwriteCommand);
    EXPECT_EQ (r.ui.messages, std::vector<PresetMessage> { PresetMessage::permissionDenied });
    EXPECT_EQ (ShaperCurveTree::readShortForm (juce::ValueTree::fromXml (*juce::parseXML (file))), steps);
}

TEST (EditorPresetBar, nothingIsWrittenOrLoadedWithoutAnOwnerOrADocument)
{
    PresetBarRig r;
    // This bar is not inside an advanced panel. Save as writes nothing even though a file answer
    // is queued.
    ShaperEditCtrlPanel orphan;
    r.rig.editor->addAndMakeVisible (orphan);
    orphan.setPresetUi (r.ui);
    r.ui.fileAnswers = { r.folder.root.getChildFile ("Orphan") };
    orphan.savePreset (EditorPresetFiles::saveAsCommand);
    EXPECT_EQ (r.folder.root.getNumberOfChildFiles (juce::File::findFiles), 0);

    // Not XML: the curve stays; the file still becomes the one the arrows start from.
    r.window.editPanel.loadStateFromVt (ShaperCurveTree::toShortForm (ramp));
    r.folder.file ("broken.mshpr", "not a document <");
    // Loading text that is not XML keeps the ramp loaded earlier, yet the broken file becomes
    // current.
    r.bar().presetArrow (1);
    EXPECT_EQ (r.window.editPanel.currentPoints(), ramp);
    EXPECT_TRUE (r.bar().getFiles().getCurrentPresetPath().endsWith ("broken.mshpr"));

    // No folder setting: nothing is listed and Save as asks nothing.
    r.rig.processor.modPresetFolderPath = {};
    r.ui.saveRequests.clear();
    r.bar().savePreset (EditorPresetFiles::saveAsCommand);
    EXPECT_EQ (r.ui.saveRequests.size(), 0u);
}

TEST (EditorPresetBar, diceRandomisesOnALeftClickAndInitialisesOnARightClick)
{
    PresetBarRig r;
    r.window.editPanel.loadStateFromVt (ShaperCurveTree::toShortForm (steps));
    auto& dice = r.bar().diceButton;

    // Sets the flag directly and then calls onClick, standing in for a right click, which restores
    // the default points. A left click gives a random curve of at least four points.
    dice.rightClicked = 1;
    dice.onClick();
    EXPECT_EQ (r.window.editPanel.currentPoints(), ShaperData::defaultPoints());
    dice.rightClicked = 0;
    dice.onClick();
    EXPECT_GE (r.window.editPanel.getNumPoints(), 4);
}
