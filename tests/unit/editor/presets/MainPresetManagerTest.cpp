/*
 * Tests for MainPresetManager, run against a real processor and a fresh temporary preset folder,
 * with a recording UI, a recording launcher and a disk whose faults a test can set. A test first
 * sets what the UI will answer (a file, an overwrite choice, a folder), then calls the manager's
 * save, load, drop, arrow, menu or folder methods. It then checks the files on disk, the
 * processor's current preset path, folder and name, and the UI's recorded requests and messages.
 * The later tests build paths as raw bytes through FileSystemNames and check that listing,
 * loading, saving and reopening a session all keep those exact bytes.
 */
#include "PresetTestSupport.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "support/FileSystemNames.h"
#include "widgets/presets/MainPresetManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <sys/stat.h>

namespace
{
// Members are constructed in declaration order, so the temp folder, processor, UI, launcher and
// disk all exist before `presets` takes references to them; `presets` has to stay declared last.
class MainPresets : public ::testing::Test
{
protected:
    // Points the preset folder at the temp root, so a first save dialog opens there, as the first
    // test checks.
    MainPresets()
    {
        processor.presetFolderValue = temp.root.getFullPathName();
    }

    // The name is read from filterMainTree's "presetname", which the tests expect to read "Preset"
    // after a forget or a failed save.
    juce::String presetName() const { return processor.filterMainTree["presetname"].toString(); }

    // Filter pan "A0_c0" (0 to 1): a host parameter that the document carries.
    void setPan (float plain) { processor.setValueToValueTree (2, plain); }
    // Reads parameter 2 back through the processor, so a load can be checked against the value a
    // file holds rather than against the tree.
    float pan()
    {
        float value = 0.0f;
        processor.getValueFromValueTree (value, 2);
        return value;
    }

    // Queues the file the save dialog will return, then calls savePreset (1), which asks for a
    // name on every call. A name given without the extension gets ".qovantfree" added, and missing
    // folders are created.
    void saveAs (const juce::File& answer)
    {
        ui.fileAnswers.push_back (answer);
        presets.savePreset (1);
    }

    static float storedPan (const juce::File& file)
    {
        // Reads the pan from the root of the saved document, as the state writes it.
        return (float) juce::parseXML (file)->getDoubleAttribute ("A0_c0");
    }

    // The same, for a file found by its path's bytes alone; -1 when there is none.
    static float storedPan (const std::string& path)
    {
        // The file is read by its path's bytes, so JUCE never interprets the path. A missing or
        // unparsable file gives -1, which no real pan matches, so the comparison fails loudly.
        const auto document = juce::parseXML (FileSystemNames::textOf (FileSystemNames::readFile (path)));
        return document != nullptr ? (float) document->getDoubleAttribute ("A0_c0", -1.0) : -1.0f;
    }

    // Writes a preset with this filter pan at the path, without JUCE reading the path.
    void writePresetWithPan (const std::string& path, float plain)
    {
        // Leaves the processor at this pan, so callers set a different pan afterwards to tell a
        // real load from a load that did nothing.
        setPan (plain);
        ASSERT_TRUE (FileSystemNames::writeFile (path, processor.getXmlStateForSaveingPreset ({}).toString().toStdString()));
    }

    // The filter pan of a new instance given the session the processor saves now.
    float panOfReopenedSession()
    {
        juce::MemoryBlock chunk;
        // Serialises the session and loads it into a fresh processor. If that chunk is refused,
        // the pan stays -1, and any expected value fails.
        processor.getStateInformation (chunk);
        QOVantorAudioProcessor reopened;
        reopened.setStateInformation (chunk.getData(), (int) chunk.getSize());
        float reopenedPan = -1.0f;
        if (reopened.lastChunkLoaded())
            reopened.getValueFromValueTree (reopenedPan, 2);
        return reopenedPan;
    }

    // The menu id of the listed preset whose path has these bytes; 0 when none has.
    int listedId (const std::string& path)
    {
        // Rebuilds the menu first, so the list reflects what is on disk now. Ids are 1-based
        // positions in the file list, as loadMyPreset takes them: the third file is id 3, and 0
        // means none.
        presets.getPresetMenu();
        const auto& files = presets.getMenuModel().getPresetFiles();
        for (size_t i = 0; i < files.size(); ++i)
            if (FileSystemNames::bytesOf (files[i]) == path)
                return (int) i + 1;
        return 0;
    }

    TempFolder temp;
    QOVantorAudioProcessor processor;
    RecordingUi ui;
    RecordingLauncher launcher;
    FaultyDisk disk;
    MainPresetManager presets { processor, ui, launcher, disk };
};
} // namespace

TEST_F (MainPresets, saveAsIntoANewSubFolderThenSaveWritesThere)
{
    // There is no current preset yet, so Save falls back to asking for a name, with the dialog
    // starting in the preset folder.
    presets.savePreset (0);
    ASSERT_EQ (ui.saveRequests.size(), 1u) << "no current preset: Save asks for a name";
    EXPECT_EQ (ui.saveRequests[0].title, "Save preset as...");
    EXPECT_EQ (ui.saveRequests[0].start, temp.root);

    setPan (0.3f);
    const auto bass = temp.root.getChildFile ("New/Deeper/Bass.qovantfree");
    // The nested folders do not exist yet; saving creates them and makes the new file the current
    // preset and folder.
    saveAs (temp.root.getChildFile ("New/Deeper/Bass"));
    ASSERT_TRUE (bass.existsAsFile());
    EXPECT_TRUE (juce::parseXML (bass)->hasTagName ("QOVANTORFREE"));
    EXPECT_EQ (juce::parseXML (bass)->getChildByName ("filtermain")->getStringAttribute ("presetname"), "Bass");
    EXPECT_EQ (presetName(), "Bass");
    EXPECT_EQ (processor.curPresetPath, bass.getFullPathName());
    EXPECT_EQ (processor.curPresetFolder, bass.getParentDirectory().getFullPathName());

    setPan (0.7f);
    // With a current preset, Save writes straight to it. The request count stays at 2, and the
    // file holds the new pan of 0.7.
    presets.savePreset (0);
    EXPECT_EQ (ui.saveRequests.size(), 2u) << "Save over the current preset opens no dialog";
    EXPECT_FLOAT_EQ (storedPan (bass), pan());

    // Callout button 1 asks for a name again, and the dialog now opens in the current preset's
    // folder rather than the preset root.
    presets.calloutBoxButtonIsClicked (1);
    ASSERT_EQ (ui.saveRequests.size(), 3u);
    EXPECT_EQ (ui.saveRequests[2].start, bass.getParentDirectory()) << "the dialog opens where the current preset lies";
    EXPECT_TRUE (ui.messages.empty());
}

TEST_F (MainPresets, aDifferentExistingFileIsOnlyReplacedAfterAsking)
{
    const auto bass = temp.file ("A/Bass.qovantfree", "old");

    // Dismissing the overwrite question leaves the old file and sets no current preset.
    ui.overwriteAnswer = PresetUi::OverwriteAnswer::dismissed;
    saveAs (temp.root.getChildFile ("A/Bass"));
    ASSERT_EQ (ui.questions.size(), 1);
    // The double space is part of the message as the manager builds it.
    EXPECT_EQ (ui.questions[0], "\"Bass\"  already exists.");
    EXPECT_EQ (bass.loadFileAsString(), "old");
    EXPECT_TRUE (processor.curPresetPath.isEmpty());

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::saveAsNew;
    saveAs (temp.root.getChildFile ("A/Bass"));
    // Two dialogs came from the two saveAs calls and one from "save as new" reopening the dialog;
    // the existing file is still untouched.
    EXPECT_EQ (ui.saveRequests.size(), 3u) << "Save as new opens the dialog again";
    EXPECT_EQ (bass.loadFileAsString(), "old");

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::overwrite;
    saveAs (temp.root.getChildFile ("A/Bass"));
    EXPECT_TRUE (juce::parseXML (bass)->hasTagName ("QOVANTORFREE"));

    // The dialog itself warned about the very file the user picked.
    saveAs (bass);
    // The count stays at 3: a file picked by its full name, extension included, asks no further
    // question.
    EXPECT_EQ (ui.questions.size(), 3);
}

TEST_F (MainPresets, saveOverwritesTheCurrentFileAndNoOtherOfTheSameName)
{
    const auto other = temp.file ("Bass.qovantfree", "someone else's");
    // The current file differs from the other only in the case of its extension. Save must write
    // this exact file and leave the other one untouched.
    const auto current = temp.root.getChildFile ("Bass.QOVANTFREE");
    saveAs (current);
    ASSERT_EQ (processor.curPresetPath, current.getFullPathName());

    setPan (0.6f);
    presets.savePreset (0);
    EXPECT_FLOAT_EQ (storedPan (current), pan());
    EXPECT_EQ (other.loadFileAsString(), "someone else's");
    EXPECT_TRUE (ui.messages.empty());
}

TEST_F (MainPresets, refusedAndFailedSavesSayWhyAndChangeNothing)
{
    // A name that is only the extension is refused before anything is created, so not even folder
    // A appears.
    saveAs (temp.root.getChildFile ("A/.qovantfree"));
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::emptyName });
    EXPECT_FALSE (temp.root.getChildFile ("A").exists());

    // Writing fails when a folder stands where the preset would go.
    ui.messages.clear();
    // A folder with the preset's file name makes the write fail. The name stays "Preset" and no
    // current path is set.
    temp.folder ("A/Pad.qovantfree");
    ui.overwriteAnswer = PresetUi::OverwriteAnswer::overwrite;
    saveAs (temp.root.getChildFile ("A/Pad"));
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::writeFailed });
    EXPECT_EQ (presetName(), "Preset");
    EXPECT_TRUE (processor.curPresetPath.isEmpty());

    // A current preset that was deleted is not written again.
    ui.messages.clear();
    saveAs (temp.root.getChildFile ("B/Lead"));
    const auto lead = temp.root.getChildFile ("B/Lead.qovantfree");
    ASSERT_TRUE (lead.deleteFile());
    // Callout button 0 saves over the current preset. With its file gone, it reports
    // folderNotFound and does not create the file again.
    presets.calloutBoxButtonIsClicked (0);
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::folderNotFound });
    EXPECT_FALSE (lead.exists());
}

TEST_F (MainPresets, aReadOnlyFolderGivesThePermissionMessage)
{
    saveAs (temp.root.getChildFile ("Locked/Lead"));
    const auto lead = temp.root.getChildFile ("Locked/Lead.qovantfree");
    const auto before = lead.loadFileAsString();
    // From here on the disk treats this folder as read-only. Saving over the file, saving a new
    // file beside it and saving into a new sub-folder each give one permissionDenied message,
    // three in all.
    disk.readOnly.add (lead.getParentDirectory());

    setPan (0.9f);
    presets.savePreset (0);
    saveAs (temp.root.getChildFile ("Locked/Other"));
    saveAs (temp.root.getChildFile ("Locked/Sub/Other"));
    const std::vector<PresetMessage> expected (3, PresetMessage::permissionDenied);
    EXPECT_EQ (ui.messages, expected);
    EXPECT_EQ (lead.loadFileAsString(), before);
    EXPECT_FALSE (temp.root.getChildFile ("Locked/Other.qovantfree").exists());
}

TEST_F (MainPresets, onlyAStateDocumentBecomesTheCurrentPreset)
{
    setPan (0.25f);
    saveAs (temp.root.getChildFile ("A/Warm Pad"));
    const auto warm = temp.root.getChildFile ("A/Warm Pad.qovantfree");
    processor.curPresetPath = {};
    processor.curPresetFolder = {};
    setPan (0.8f);
    // An undoable change gives the history something to hold, so canUndo can show whether a load
    // cleared it.
    processor.undoManager.beginNewTransaction();
    processor.modMainTree.setProperty ("viewposfactorx", 0.7, &processor.undoManager);
    processor.setPresetName ("Other");

    // A document with another root tag and a plain-text file are both rejected, leaving the pan,
    // the current path and the undo history as they were.
    for (const auto& notAPreset : { temp.file ("A/other.qovantfree", "<SOMETHINGELSE A0_c0=\"0.1\"/>"),
                                    temp.file ("A/text.qovantfree", "plain text") })
    {
        EXPECT_FALSE (presets.loadPresetWithFile (notAPreset));
        EXPECT_TRUE (processor.curPresetPath.isEmpty());
        EXPECT_FLOAT_EQ (pan(), 0.8f);
        EXPECT_TRUE (processor.undoManager.canUndo());
    }

    // A real preset sets the pan, the name from the file, the path and the folder, and clears the
    // undo history.
    ASSERT_TRUE (presets.loadPresetWithFile (warm));
    EXPECT_FLOAT_EQ (pan(), 0.25f);
    EXPECT_EQ (presetName(), "Warm Pad");
    EXPECT_EQ (processor.curPresetPath, warm.getFullPathName());
    EXPECT_EQ (processor.curPresetFolder, warm.getParentDirectory().getFullPathName());
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (MainPresets, dropsLoadOnlyTheFirstRegularPresetFile)
{
    setPan (0.25f);
    saveAs (temp.root.getChildFile ("A/Drop"));
    const auto preset = temp.root.getChildFile ("A/Drop.qovantfree");
    processor.curPresetPath = {};
    const auto upper = temp.root.getChildFile ("A/Upper.QOVANTFREE");
    ASSERT_TRUE (preset.copyFileTo (upper));
    const auto folder = temp.folder ("A/Folder.qovantfree");
    const auto pipe = temp.root.getChildFile ("A/Pipe.qovantfree");
    // A named pipe has the preset extension but is not a regular file; opening one for reading can
    // block until a writer appears, so it has to be skipped.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    setPan (0.8f);
    // Each drop here must change nothing: an upper-case extension, a folder, a pipe, a list whose
    // first file is not a preset, a bare relative name, and an empty list. Only the first file of
    // a drop is considered.
    const juce::StringArray ignored[] {
        { upper.getFullPathName() },
        { folder.getFullPathName() },
        { pipe.getFullPathName() },
        { temp.file ("A/notes.txt").getFullPathName(), preset.getFullPathName() },
        { "Drop.qovantfree" },
        {},
    };
    for (const auto& files : ignored)
    {
        presets.filesDropped (files);
        EXPECT_FLOAT_EQ (pan(), 0.8f) << files.joinIntoString (",");
        EXPECT_TRUE (processor.curPresetPath.isEmpty());
    }

    // The first file is a regular preset, so it loads; the upper-case copy after it is ignored.
    presets.filesDropped ({ preset.getFullPathName(), upper.getFullPathName() });
    EXPECT_FLOAT_EQ (pan(), 0.25f);
    EXPECT_EQ (processor.curPresetPath, preset.getFullPathName());
}

TEST_F (MainPresets, menuAndArrowsLoadPresetsInMenuOrder)
{
    for (const auto* name : { "B/b1", "A/a1", "A/a2" })
    {
        // Pans are 0.1 times the last digit, plus 0.5 for folder B: b1 gets 0.6, a1 gets 0.1 and
        // a2 gets 0.2.
        setPan (0.1f * (float) (juce::String (name).getLastCharacters (1).getIntValue() + (name[0] == 'B' ? 5 : 0)));
        saveAs (temp.root.getChildFile (name));
    }
    processor.curPresetPath = {};

    // The menu sorts by folder and then by name, so ids run a1 = 1, a2 = 2, b1 = 3, whatever the
    // order of saving.
    EXPECT_EQ (describeMenu (presets.getPresetMenu()), (juce::StringArray { "A/", "A/a1#1", "A/a2#2", "B/", "B/b1#3" }));
    const auto current = [this] { return juce::File (processor.curPresetPath).getFileNameWithoutExtension(); };

    // With no current preset, arrow 0 goes to the last entry, b1. Arrow 1 from b1 wraps to a1, and
    // arrow 0 from a1 wraps back to b1.
    presets.presetArrow (0);
    EXPECT_EQ (current(), "b1");
    presets.presetArrow (1);
    EXPECT_EQ (current(), "a1");
    EXPECT_FLOAT_EQ (pan(), 0.1f);
    presets.presetArrow (0);
    EXPECT_EQ (current(), "b1");
    EXPECT_FLOAT_EQ (pan(), 0.6f);

    presets.getPresetMenu();
    // loadMyPreset uses the list from the last menu build, so the menu is built first. A file
    // deleted after that build is skipped, and the current preset stays as it was.
    presets.loadMyPreset (2);
    EXPECT_EQ (current(), "a2");
    temp.root.getChildFile ("A/a1.qovantfree").deleteFile();
    presets.loadMyPreset (1);
    EXPECT_EQ (current(), "a2") << "a preset deleted after the menu was built is not loaded";
}

TEST_F (MainPresets, initialisingForgetsTheCurrentPreset)
{
    saveAs (temp.root.getChildFile ("A/Lead"));
    // Forgetting resets the name to "Preset" and clears the current preset, so the next Save asks
    // for a name.
    presets.forgetCurrentPreset();
    EXPECT_EQ (presetName(), "Preset");
    presets.savePreset (0);
    EXPECT_EQ (ui.saveRequests.size(), 2u) << "Save asks for a name again";
}

TEST_F (MainPresets, theFolderOpensAsOneArgumentOfXdgOpen)
{
    processor.presetFolderValue = temp.root.getChildFile ("missing").getFullPathName();
    // A missing folder reports folderNotFound and starts nothing.
    presets.openPresetFolder();
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::folderNotFound });
    EXPECT_TRUE (launcher.launches.empty());

    // A name full of shell syntax must reach xdg-open as one argument, exactly as written. A
    // successful launch adds no message, so the count stays at one.
    const auto hostile = temp.folder ("it's \"q\" $(touch pwned) `touch pwned2`; rm -rf x");
    processor.presetFolderValue = hostile.getFullPathName();
    presets.openPresetFolder();
    ASSERT_EQ (launcher.launches.size(), 1u);
    EXPECT_EQ (launcher.launches[0], (juce::StringArray { "xdg-open", hostile.getFullPathName() }));
    EXPECT_EQ (ui.messages.size(), 1u);

    // The launcher is set to fail, so the manager reports folderNotOpened.
    launcher.starts = false;
    presets.openPresetFolder();
    EXPECT_EQ (ui.messages.back(), PresetMessage::folderNotOpened) << "a launch that fails says so";
}

TEST_F (MainPresets, aCancelledFolderChooserKeepsTheFolder)
{
    // No folder answer is set, so the chooser is cancelled. It opened at the parent of the current
    // folder, and the folder is kept.
    presets.selectPresetFolderLocation();
    ASSERT_EQ (ui.folderRequests.size(), 1u);
    EXPECT_EQ (ui.folderRequests[0].title, "Select Preset Folder of QO-Vantor free");
    EXPECT_EQ (ui.folderRequests[0].start, temp.root.getParentDirectory());
    EXPECT_EQ (processor.presetFolderValue.toString(), temp.root.getFullPathName());

    ui.folderAnswer = temp.folder ("Chosen");
    presets.selectPresetFolderLocation();
    EXPECT_EQ (processor.presetFolderValue.toString(), ui.folderAnswer.getFullPathName());
    // A chosen folder is stored both on the processor and in the settings file under
    // "presetLocation".
    EXPECT_EQ (processor.settingsFile.values().getValue ("presetLocation"), ui.folderAnswer.getFullPathName());
}

// A file's name is any bytes: a preset saved under a name that is no UTF-8 is listed and
// loads, and the session saved after it reopens as it was, its preset name byte for byte.
TEST_F (MainPresets, aPresetNamedInBytesThatAreNoUtf8ReopensInTheSessionSavedAfterIt)
{
    // Parameter 1 is set after the load to check that the reopened session keeps a value the
    // preset did not set, as well as the preset's own pan.
    constexpr int filterType = 1;
    for (const auto& name : FileSystemNames::noUtf8())
    {
        SCOPED_TRACE (name.what);
        const auto folder = temp.folder (juce::String (name.what) + "/Bank");
        setPan (0.25f);
        saveAs (FileSystemNames::child (folder, name.bytes));
        ASSERT_TRUE (FileSystemNames::child (folder, name.bytes + ".qovantfree").existsAsFile());

        // A second processor and manager read the folder afresh, as a new session would. They
        // share the same UI, so any message from any case fails the check at the end.
        QOVantorAudioProcessor session;
        session.presetFolderValue = folder.getParentDirectory().getFullPathName();
        MainPresetManager sessionPresets { session, ui, launcher, disk };
        EXPECT_EQ (describeMenu (sessionPresets.getPresetMenu()), (juce::StringArray { "Bank/", "Bank/" + FileSystemNames::textOf (name.bytes) + "#1" }));
        sessionPresets.loadMyPreset (1);
        EXPECT_EQ (FileSystemNames::bytesOf (session.filterMainTree["presetname"]), name.bytes);
        session.setValueToValueTree (filterType, 4.0f);

        juce::MemoryBlock chunk;
        session.getStateInformation (chunk);
        QOVantorAudioProcessor reopened;
        reopened.setStateInformation (chunk.getData(), (int) chunk.getSize());
        ASSERT_TRUE (reopened.lastChunkLoaded());
        float type = 0.0f, reopenedPan = 0.0f;
        reopened.getValueFromValueTree (type, filterType);
        reopened.getValueFromValueTree (reopenedPan, 2);
        EXPECT_EQ (type, 4.0f);
        EXPECT_FLOAT_EQ (reopenedPan, 0.25f);
        EXPECT_EQ (FileSystemNames::bytesOf (reopened.filterMainTree["presetname"]), name.bytes);
    }
    EXPECT_TRUE (ui.messages.empty());
}

// A name JUCE's text reads as fewer bytes than it holds overran the text JUCE made of it
// while the menu was built: such a preset is listed and loads like any other, and the
// session saved after it reopens, its preset name as JUCE's text reads it.
TEST_F (MainPresets, aPresetNamedInBytesJuceReadsAsFewerIsListedAndLoads)
{
    setPan (0.25f);
    saveAs (temp.root.getChildFile ("Plain"));
    const auto plain = temp.root.getChildFile ("Plain.qovantfree");
    for (const auto& name : FileSystemNames::readAsFewerBytes())
    {
        SCOPED_TRACE (name.what);
        const auto folder = temp.folder (juce::String (name.what) + "/Bank");
        // The plain preset is copied under the odd name, so its content, and its pan of 0.25, are
        // known. The name is compared as JUCE's text reads it, not as bytes.
        ASSERT_TRUE (plain.copyFileTo (FileSystemNames::child (folder, name.bytes + ".qovantfree")));

        QOVantorAudioProcessor session;
        session.presetFolderValue = folder.getParentDirectory().getFullPathName();
        MainPresetManager sessionPresets { session, ui, launcher, disk };
        EXPECT_EQ (describeMenu (sessionPresets.getPresetMenu()), (juce::StringArray { "Bank/", "Bank/" + FileSystemNames::textOf (name.bytes) + "#1" }));
        sessionPresets.loadMyPreset (1);

        juce::MemoryBlock chunk;
        session.getStateInformation (chunk);
        QOVantorAudioProcessor reopened;
        reopened.setStateInformation (chunk.getData(), (int) chunk.getSize());
        ASSERT_TRUE (reopened.lastChunkLoaded());
        float reopenedPan = 0.0f;
        reopened.getValueFromValueTree (reopenedPan, 2);
        EXPECT_FLOAT_EQ (reopenedPan, 0.25f);
        EXPECT_EQ (reopened.filterMainTree["presetname"].toString(), FileSystemNames::textOf (name.bytes));
    }
    EXPECT_TRUE (ui.messages.empty());
}

// Folders and files named in bytes that are no UTF-8, which JUCE once read as separators,
// dots or the end of the text: each preset is listed, loads from that very file whether
// picked in the menu or dropped, and "Save" writes that very file, never the one JUCE's
// reading made of the path; the session saved after it reopens.
TEST_F (MainPresets, presetsInFoldersNamedInAnyBytesLoadAndSaveTheirVeryFile)
{
    // The decoy is the file that reading the path as text would reach. It is written with pan 0.9,
    // so loading it or saving over it shows up.
    struct Case
    {
        const char* what;
        std::string preset; // below the preset folder
        std::string decoy; // the file JUCE took the path for, or none
    };
    const Case cases[] = {
        { "a folder with a byte read as '/'", "x.\xAF/P.qovantfree", {} },
        { "a folder with two", "Dots.\xAF\xAF/P.qovantfree", {} },
        { "a folder read as \"..\"", "\xAE\xAE/P.qovantfree", {} },
        { "a sub-folder read as \"..\"", "Bank/\xAE\xAE/P.qovantfree", "P.qovantfree" },
        { "a sub-folder read as an overlong \"..\"", "Bank/\xC0\xAE\xC0\xAE/P.qovantfree", "P.qovantfree" },
        { "a sub-folder with an overlong '/'", "Bank/x.\xC0\xAF/P.qovantfree", "Bank/x./P.qovantfree" },
        { "a folder ending in a lead byte alone", "Bank\xF0/P.qovantfree", {} },
        { "Latin-1 names", "Caf\xE9/Caf\xE9.qovantfree", {} },
    };
    enum class Entry
    {
        menu,
        drop
    };
    int made = 0;
    for (const auto& c : cases)
        for (const auto entry : { Entry::menu, Entry::drop })
        {
            SCOPED_TRACE (std::string (c.what) + (entry == Entry::menu ? ", from the menu" : ", dropped"));
            // Each case and entry gets its own numbered root, so files from earlier runs are never
            // listed with it.
            const auto root = temp.folder (juce::String (made++)).getFullPathName().toStdString();
            const auto preset = root + "/" + c.preset;
            writePresetWithPan (preset, 0.2f);
            if (! c.decoy.empty())
                writePresetWithPan (root + "/" + c.decoy, 0.9f);
            processor.presetFolderValue = FileSystemNames::textOf (root);
            // The pan is set to 0.5 after writing the files, so a load that did nothing reads 0.5
            // rather than the file's 0.2.
            setPan (0.5f);

            if (entry == Entry::menu)
            {
                const auto id = listedId (preset);
                ASSERT_NE (id, 0) << "not listed";
                presets.loadMyPreset (id);
            }
            else
                presets.filesDropped ({ FileSystemNames::textOf (preset) });
            EXPECT_EQ (FileSystemNames::bytesOf (processor.curPresetPath), preset);
            EXPECT_FLOAT_EQ (pan(), 0.2f) << "loaded from another file";

            setPan (0.6f);
            // Save must write the file it loaded from; the decoy must keep its 0.9, and the
            // reopened session must hold the new pan of 0.6.
            presets.savePreset (0);
            EXPECT_FLOAT_EQ (storedPan (preset), 0.6f) << "not saved over";
            if (! c.decoy.empty())
            {
                EXPECT_FLOAT_EQ (storedPan (root + "/" + c.decoy), 0.9f) << "another file written";
            }
            EXPECT_FLOAT_EQ (panOfReopenedSession(), 0.6f);
        }
    EXPECT_TRUE (ui.messages.empty());
}

// JUCE compares text by characters, and a Latin-1 byte reads as the character it stands
// for in Latin-1, so two files beside each other can hold one name as characters: each is
// its own preset in the menu, the tick and the arrows.
TEST_F (MainPresets, aLatin1NameBesideTheSameNameInUtf8IsAPresetOfItsOwn)
{
    const auto bank = temp.root.getFullPathName().toStdString() + "/Bank/";
    // The two names are one byte in one encoding and two bytes in the other, yet read as the same
    // text, so both menu entries show the same label.
    const auto latin1 = bank + "Caf\xE9.qovantfree", utf8 = bank + "Caf\xC3\xA9.qovantfree";
    writePresetWithPan (latin1, 0.2f);
    writePresetWithPan (utf8, 0.4f);
    setPan (0.5f);

    const auto latin1Id = listedId (latin1), utf8Id = listedId (utf8);
    ASSERT_TRUE (latin1Id != 0 && utf8Id != 0);
    presets.loadMyPreset (utf8Id);
    EXPECT_FLOAT_EQ (pan(), 0.4f);
    const auto menu = describeMenu (presets.getPresetMenu());
    const auto cafe = "Bank/" + FileSystemNames::textOf ("Caf\xE9") + "#";
    // describeMenu marks the ticked entry with "*". Only the entry whose bytes match the current
    // path may carry it.
    EXPECT_TRUE (menu.contains (cafe + juce::String (utf8Id) + "*") && menu.contains (cafe + juce::String (latin1Id))) << "only the current one is ticked";

    // With two presets, each forward arrow moves to the other one, by bytes and not by label.
    presets.presetArrow (1);
    EXPECT_EQ (FileSystemNames::bytesOf (processor.curPresetPath), latin1);
    EXPECT_FLOAT_EQ (pan(), 0.2f);
    presets.presetArrow (1);
    EXPECT_EQ (FileSystemNames::bytesOf (processor.curPresetPath), utf8);
}

// A preset folder named in random bytes, with folders and presets named so at every depth:
// every preset is listed and loads from its own file.
TEST_F (MainPresets, aFolderTreeNamedInRandomBytesListsEveryPresetAndLoadsEachFromItsFile)
{
    // A fixed seed makes the same trees every run, so a failure can be repeated.
    juce::Random random (1216);
    // No leading dot: it hides a file.
    const auto randomName = [&random]
    {
        const auto name = FileSystemNames::randomBytes (random, 10);
        // A leading dot hides a file, so such a name gets "x" in front of it.
        return name[0] == '.' ? "x" + name : name;
    };

    for (int tree = 0; tree < 4; ++tree)
    {
        // The tree number in front keeps the four roots apart even if two random names are the
        // same.
        const auto root = temp.root.getFullPathName().toStdString() + "/" + std::to_string (tree) + randomName();
        std::map<std::string, float> expected;
        // Every folder gets three distinct names. At depth 0 all three become folders. Deeper
        // down, a coin makes each name a preset; otherwise it becomes a folder below depth 3, or
        // nothing at depth 3.
        std::function<void (const std::string&, int)> fill = [&] (const std::string& folder, int depth)
        {
            std::set<std::string> names;
            while (names.size() < 3)
                names.insert (randomName());
            for (const auto& name : names)
            {
                if (depth > 0 && random.nextBool())
                {
                    const auto preset = folder + "/" + name + ".qovantfree";
                    // The right side is evaluated before the map inserts the key, so the first
                    // preset gets 1/128 and the k-th gets k/128: each pan is distinct and exact in
                    // a float.
                    expected[preset] = (float) (expected.size() + 1) / 128.0f;
                    writePresetWithPan (preset, expected[preset]);
                }
                else if (depth < 3)
                    fill (folder + "/" + name, depth + 1);
            }
        };
        fill (root, 0);
        processor.presetFolderValue = FileSystemNames::textOf (root);

        presets.getPresetMenu();
        const auto files = presets.getMenuModel().getPresetFiles();
        std::set<std::string> listed, written;
        for (const auto& file : files)
            listed.insert (FileSystemNames::bytesOf (file));
        for (const auto& preset : expected)
            written.insert (preset.first);
        EXPECT_EQ (listed, written);

        // The pan is set to 1 before each load. A tree holds at most 81 presets, so no expected
        // pan reaches 1, and a load that did nothing fails the check.
        for (int id = 1; id <= (int) files.size(); ++id)
        {
            const auto path = FileSystemNames::bytesOf (files[(size_t) id - 1]);
            setPan (1.0f);
            presets.loadMyPreset (id);
            EXPECT_EQ (FileSystemNames::bytesOf (processor.curPresetPath), path);
            EXPECT_FLOAT_EQ (pan(), expected[path]) << path;
        }
    }
    EXPECT_TRUE (ui.messages.empty());
}
