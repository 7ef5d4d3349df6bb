/*
 * Tests how PresetMenuModel builds its popup menu from a preset folder, steps through presets with
 * the arrows and returns the file for a menu id. Each test fills a TempFolder and compares the
 * menu as describeMenu lines. Ids count from 1 in menu order, getPresetFiles is indexed from zero,
 * and getFileForLoadingPreset takes the id.
 */
#include "PresetTestSupport.h"
#include "widgets/presets/PresetMenuModel.h"

#include <gtest/gtest.h>

namespace
{
juce::String path (const TempFolder& temp, const juce::String& relative)
{
    return temp.root.getChildFile (relative).getFullPathName();
}
} // namespace

TEST (PresetMenuModel, listsSubFoldersDepthFirstWithOneTick)
{
    TempFolder temp;
    temp.file ("B/x.qovantfree");
    temp.file ("A/y.qovantfree");
    temp.file ("A/Inner/z.qovantfree");
    temp.file ("A/notes.txt");
    temp.file ("top.qovantfree"); // directly in the preset folder: never listed
    temp.folder ("Empty");
    temp.root.getChildFile ("A").createSymbolicLink (temp.root.getChildFile ("C"), true);

    PresetMenuModel model;
    const auto current = path (temp, "A/y.qovantfree");
    const auto lines = describeMenu (model.getMyPresetPopupMenu (temp.root.getFullPathName(), current));
    // Within each folder, subfolders come before presets and names are sorted; the link C is
    // listed as a folder of its own with new ids, Empty still appears, and only the current preset
    // is ticked.
    const juce::StringArray expected { "A/", "A/Inner/", "A/Inner/z#1", "A/y#2*", "B/", "B/x#3", "C/", "C/Inner/", "C/Inner/z#4", "C/y#5", "Empty/" };
    EXPECT_EQ (lines, expected) << lines.joinIntoString (" | ").toStdString();
    // getPresetFiles is zero-based, so index 1 holds id 2, the ticked A/y.
    EXPECT_EQ (model.getPresetFiles()[1], current);
    EXPECT_EQ (model.getPresetFiles()[2], path (temp, "B/x.qovantfree"));

    // An empty folder path gives an empty menu.
    EXPECT_TRUE (describeMenu (model.getMyPresetPopupMenu ({}, current)).isEmpty());
}

TEST (PresetMenuModel, arrowsWrapAtBothEnds)
{
    TempFolder temp;
    temp.file ("A/a.qovantfree");
    temp.file ("A/b.qovantfree");
    temp.file ("B/c.qovantfree");
    const auto folder = temp.root.getFullPathName();
    struct Case
    {
        bool next;
        juce::String current;
        int expected;
    };
    // Three presets have ids 1 to 3 in menu order: next from no preset gives the first and
    // previous gives the last, both ends wrap, and a current path that is not listed acts as no
    // preset.
    const Case cases[] {
        { true, {}, 1 },
        { false, {}, 3 },
        { true, path (temp, "A/a.qovantfree"), 2 },
        { true, path (temp, "B/c.qovantfree"), 1 },
        { false, path (temp, "A/a.qovantfree"), 3 },
        { false, path (temp, "A/b.qovantfree"), 1 },
        { true, path (temp, "gone.qovantfree"), 1 },
        { false, path (temp, "gone.qovantfree"), 3 },
    };
    PresetMenuModel model;
    for (const auto& c : cases)
        EXPECT_EQ (model.presetSelectArrow (c.next, c.current, folder), c.expected) << c.next << " " << c.current;

    TempFolder onlyFiles;
    onlyFiles.file ("loose.qovantfree");
    // Files lying directly in the folder are never listed, so with no presets in subfolders both
    // arrows return 0.
    EXPECT_EQ (model.presetSelectArrow (true, {}, onlyFiles.root.getFullPathName()), 0);
    EXPECT_EQ (model.presetSelectArrow (false, {}, onlyFiles.root.getFullPathName()), 0);
}

TEST (PresetMenuModel, aDeletedPresetIsNotHandedOut)
{
    TempFolder temp;
    const auto kept = temp.file ("A/a.qovantfree");
    const auto deleted = temp.file ("A/b.qovantfree");
    PresetMenuModel model;
    // The menu is built first so the model holds its file list, and only then is b deleted.
    model.getMyPresetPopupMenu (temp.root.getFullPathName(), {});
    deleted.deleteFile();
    // Id 2 belongs to the deleted file, and ids 0 and 3 fall outside the list; all three return an
    // empty File.
    EXPECT_EQ (model.getFileForLoadingPreset (1), kept);
    EXPECT_EQ (model.getFileForLoadingPreset (2), juce::File());
    EXPECT_EQ (model.getFileForLoadingPreset (0), juce::File());
    EXPECT_EQ (model.getFileForLoadingPreset (3), juce::File());
}
