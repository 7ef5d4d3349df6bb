#include "PresetTestSupport.h"
#include "support/FileSystemNames.h"
#include "widgets/presets/PresetFileIo.h"
#include "widgets/presets/PresetFileName.h"
#include "widgets/presets/PresetFolderScanner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A preset file's document as a main preset reads it.
std::unique_ptr<juce::XmlElement> readPreset (const juce::File& file) { return PresetFileIo::readDocument (file, DocumentLimit::state).document; }
} // namespace

using Rule = PresetFileName::ExtensionRule;

TEST (PresetFileName, onlyTheFileNameIsAdjusted)
{
    TempFolder temp;
    // A folder that looks like a preset and holds characters a file name may not.
    const auto folder = temp.root.getChildFile ("Mine.qovantfree: \"odd\"");
    struct Case
    {
        juce::String chosen;
        Rule rule;
        juce::String extension, expected;
    };
    const Case cases[] {
        { "Bass", Rule::collapseRepeats, ".qovantfree", "Bass.qovantfree" },
        { "Bass.qovantfree", Rule::collapseRepeats, ".qovantfree", "Bass.qovantfree" },
        { "Bass.qovantfree.qovantfree", Rule::collapseRepeats, ".qovantfree", "Bass.qovantfree" },
        { "Bass.txt", Rule::collapseRepeats, ".qovantfree", "Bass.txt.qovantfree" },
        { "Bass.QOVANTFREE", Rule::collapseRepeats, ".qovantfree", "Bass.QOVANTFREE" },
        { "Ba:ss?", Rule::collapseRepeats, ".qovantfree", "Bass.qovantfree" },
        { "bass", Rule::appendWhenMissing, ".mlfo", "bass.mlfo" },
        { "bass.MLFO", Rule::appendWhenMissing, ".mlfo", "bass.MLFO" },
        { "bass.txt", Rule::appendWhenMissing, ".mlfo", "bass.txt.mlfo" },
        // A leading dot would hide the preset from every menu.
        { ".Bass", Rule::collapseRepeats, ".qovantfree", "Bass.qovantfree" },
        { "..bass.mlfo", Rule::appendWhenMissing, ".mlfo", "bass.mlfo" },
        // JUCE took a child named so for a home folder.
        { "~Bass", Rule::collapseRepeats, ".qovantfree", "~Bass.qovantfree" },
        // A Latin-1 name keeps its bytes: the file picked is the file written.
        { FileSystemNames::textOf ("Caf\xE9"), Rule::collapseRepeats, ".qovantfree", FileSystemNames::textOf ("Caf\xE9.qovantfree") },
        { FileSystemNames::textOf ("Caf\xE9.qovantfree"), Rule::collapseRepeats, ".qovantfree", FileSystemNames::textOf ("Caf\xE9.qovantfree") },
    };
    const auto folderPath = folder.getFullPathName() + "/";
    for (const auto& c : cases)
    {
        const auto result = PresetFileName::forChosenFile (juce::File (folderPath + c.chosen), c.extension, c.rule);
        EXPECT_EQ (FileSystemNames::bytesOf (result.getFullPathName()), FileSystemNames::bytesOf (folderPath + c.expected)) << c.chosen;
    }

    for (const auto& emptyName : { ".qovantfree", ":.qovantfree", "..qovantfree", "..." })
        EXPECT_EQ (PresetFileName::forChosenFile (folder.getChildFile (emptyName), ".qovantfree", Rule::collapseRepeats), juce::File())
            << emptyName;
    EXPECT_EQ (PresetFileName::forChosenFile (folder.getChildFile (".mlfo"), ".mlfo", Rule::appendWhenMissing), juce::File());
}

TEST (PresetFileIo, writesWholeDocumentsOrLeavesTheOldFile)
{
    TempFolder temp;
    juce::XmlElement first ("QOVANTORFREE");
    first.setAttribute ("v", 1);
    juce::XmlElement second ("QOVANTORFREE");
    second.setAttribute ("v", 2);

    // Missing folders are created; the file carries the XML header.
    const auto target = temp.root.getChildFile ("new/deeper/Bass.qovantfree");
    ASSERT_TRUE (PresetFileIo::writeAtomically (first, target));
    EXPECT_TRUE (target.loadFileAsString().startsWith ("<?xml"));
    ASSERT_TRUE (PresetFileIo::writeAtomically (second, target));
    EXPECT_EQ (readPreset (target)->getIntAttribute ("v"), 2);
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*"), 1)
        << "no temporary file is left beside the preset";

    // A folder in the target's place cannot be replaced.
    const auto folderInTheWay = temp.folder ("Pad.qovantfree");
    EXPECT_FALSE (PresetFileIo::writeAtomically (first, folderInTheWay));
    EXPECT_TRUE (folderInTheWay.isDirectory());

    // A failed step leaves the old file whole and nothing beside it.
    const auto folder = target.getParentDirectory();
    FaultyDisk readOnly, full, noRename;
    readOnly.readOnly.add (folder);
    full.diskFull = true;
    noRename.renameFails = true;
    const std::pair<const char*, const FaultyDisk*> faults[] { { "read-only folder", &readOnly }, { "full disk", &full }, { "failed rename", &noRename } };
    for (const auto& [fault, disk] : faults)
    {
        EXPECT_FALSE (PresetFileIo::writeAtomically (first, target, *disk)) << fault;
        const auto kept = readPreset (target);
        EXPECT_TRUE (kept != nullptr && kept->getIntAttribute ("v") == 2) << fault;
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << fault;
    }

    // A folder that does not exist yet takes files when the nearest one above it does.
    EXPECT_TRUE (PresetFileIo::canWriteInto (folder.getChildFile ("not/yet")));
    EXPECT_FALSE (PresetFileIo::canWriteInto (folder, readOnly));
    EXPECT_FALSE (PresetFileIo::canWriteInto (folder.getChildFile ("not/yet"), readOnly));
}

TEST (PresetFileIo, readsOnlyBoundedRegularFiles)
{
    TempFolder temp;
    const auto good = temp.file ("good.qovantfree", "<QOVANTORFREE a=\"1\"/>");
    EXPECT_NE (readPreset (good), nullptr);
    EXPECT_EQ (readPreset (temp.file ("text.qovantfree", "not xml")), nullptr);
    EXPECT_EQ (readPreset (temp.folder ("dir.qovantfree")), nullptr);
    EXPECT_EQ (readPreset (temp.root.getChildFile ("missing.qovantfree")), nullptr);

    // A pipe would block the editor forever.
    const auto pipe = temp.root.getChildFile ("pipe.qovantfree");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_EQ (readPreset (pipe), nullptr);

    // Past its limit a file is refused, however little it holds, and so is one that is no
    // document as the plug-in writes it; what is no regular file is not even that.
    const auto huge = temp.file ("huge.qovantfree", "<QOVANTORFREE/>");
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) DocumentLimit::state.bytes + 1), 0);
    EXPECT_TRUE (PresetFileIo::readDocument (huge, DocumentLimit::state).refused);
    EXPECT_TRUE (PresetFileIo::readDocument (temp.file ("text.qovantfree", "not xml"), DocumentLimit::state).refused);
    EXPECT_FALSE (PresetFileIo::readDocument (pipe, DocumentLimit::state).refused);

    // External entities never pull another file into the document: a declaration is
    // refused before any parser sees it.
    temp.file ("secret.txt", "SECRET");
    const auto entity = temp.file ("entity.qovantfree",
                                   "<!DOCTYPE x [<!ENTITY e SYSTEM \"secret.txt\">]><QOVANTORFREE a=\"&e;\"/>");
    EXPECT_TRUE (PresetFileIo::readDocument (entity, DocumentLimit::state).refused);
}

TEST (PresetFolderScanner, sortsAndStopsAtCyclesDepthAndEntryCount)
{
    TempFolder temp;
    temp.file ("B/x.qovantfree");
    temp.file ("A/y.qovantfree");
    temp.file ("A/y.QOVANTFREE");
    temp.file ("A/.hidden.qovantfree");
    temp.file (".Hidden/z.qovantfree");
    temp.file ("A/deep/1/2/3/w.qovantfree");
    // A link back to the root would make the walk endless.
    ASSERT_TRUE (temp.root.createSymbolicLink (temp.root.getChildFile ("A/loop"), true));
    ASSERT_TRUE (temp.root.getChildFile ("A").createSymbolicLink (temp.root.getChildFile ("A/deep/up"), true));

    PresetFolderScanner scanner (PresetFolderScanner::Limits { 3, 1000 });
    const auto root = scanner.scan (temp.root, ".qovantfree");
    ASSERT_EQ (root.subFolders.size(), 2u);
    const auto& a = root.subFolders[0];
    EXPECT_EQ (a.folder.getFileName(), "A");
    EXPECT_EQ (root.subFolders[1].folder.getFileName(), "B");
    ASSERT_EQ (a.presets.size(), 1);
    EXPECT_EQ (a.presets[0].getFileName(), "y.qovantfree");
    ASSERT_EQ (a.subFolders.size(), 1u) << "the loop link is left out";
    const auto& deep = a.subFolders[0];
    ASSERT_EQ (deep.subFolders.size(), 1u) << "the link up to A is a cycle";
    EXPECT_TRUE (deep.subFolders[0].subFolders.empty()) << "nothing below depth 3 is walked";

    for (int i = 0; i < 30; ++i)
        temp.file ("many/p" + juce::String (i) + ".qovantfree");
    PresetFolderScanner tight (PresetFolderScanner::Limits { 12, 10 });
    EXPECT_EQ (tight.scan (temp.root.getChildFile ("many"), ".qovantfree").presets.size(), 10);
}
