#include "PresetTestSupport.h"
#include "plugin/QOVantorAudioProcessor.h"
#include "support/FileSystemNames.h"
#include "widgets/presets/MainPresetManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
class MainPresets : public ::testing::Test
{
protected:
    MainPresets()
    {
        processor.presetFolderValue = temp.root.getFullPathName();
    }

    juce::String presetName() const { return processor.filterMainTree["presetname"].toString(); }

    // Filter pan "A0_c0" (0 to 1): a host parameter that the document carries.
    void setPan (float plain) { processor.setValueToValueTree (2, plain); }
    float pan()
    {
        float value = 0.0f;
        processor.getValueFromValueTree (value, 2);
        return value;
    }

    void saveAs (const juce::File& answer)
    {
        ui.fileAnswers.push_back (answer);
        presets.savePreset (1);
    }

    static float storedPan (const juce::File& file)
    {
        return (float) juce::parseXML (file)->getDoubleAttribute ("A0_c0");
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
    presets.savePreset (0);
    ASSERT_EQ (ui.saveRequests.size(), 1u) << "no current preset: Save asks for a name";
    EXPECT_EQ (ui.saveRequests[0].title, "Save preset as...");
    EXPECT_EQ (ui.saveRequests[0].start, temp.root);

    setPan (0.3f);
    const auto bass = temp.root.getChildFile ("New/Deeper/Bass.qovantfree");
    saveAs (temp.root.getChildFile ("New/Deeper/Bass"));
    ASSERT_TRUE (bass.existsAsFile());
    EXPECT_TRUE (juce::parseXML (bass)->hasTagName ("QOVANTORFREE"));
    EXPECT_EQ (juce::parseXML (bass)->getChildByName ("filtermain")->getStringAttribute ("presetname"), "Bass");
    EXPECT_EQ (presetName(), "Bass");
    EXPECT_EQ (processor.curPresetPath, bass.getFullPathName());
    EXPECT_EQ (processor.curPresetFolder, bass.getParentDirectory().getFullPathName());

    setPan (0.7f);
    presets.savePreset (0);
    EXPECT_EQ (ui.saveRequests.size(), 2u) << "Save over the current preset opens no dialog";
    EXPECT_FLOAT_EQ (storedPan (bass), pan());

    presets.calloutBoxButtonIsClicked (1);
    ASSERT_EQ (ui.saveRequests.size(), 3u);
    EXPECT_EQ (ui.saveRequests[2].start, bass.getParentDirectory()) << "the dialog opens where the current preset lies";
    EXPECT_TRUE (ui.messages.empty());
}

TEST_F (MainPresets, aDifferentExistingFileIsOnlyReplacedAfterAsking)
{
    const auto bass = temp.file ("A/Bass.qovantfree", "old");

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::dismissed;
    saveAs (temp.root.getChildFile ("A/Bass"));
    ASSERT_EQ (ui.questions.size(), 1);
    EXPECT_EQ (ui.questions[0], "\"Bass\"  already exists.");
    EXPECT_EQ (bass.loadFileAsString(), "old");
    EXPECT_TRUE (processor.curPresetPath.isEmpty());

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::saveAsNew;
    saveAs (temp.root.getChildFile ("A/Bass"));
    EXPECT_EQ (ui.saveRequests.size(), 3u) << "Save as new opens the dialog again";
    EXPECT_EQ (bass.loadFileAsString(), "old");

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::overwrite;
    saveAs (temp.root.getChildFile ("A/Bass"));
    EXPECT_TRUE (juce::parseXML (bass)->hasTagName ("QOVANTORFREE"));

    // The dialog itself warned about the very file the user picked.
    saveAs (bass);
    EXPECT_EQ (ui.questions.size(), 3);
}

TEST_F (MainPresets, saveOverwritesTheCurrentFileAndNoOtherOfTheSameName)
{
    const auto other = temp.file ("Bass.qovantfree", "someone else's");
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
    saveAs (temp.root.getChildFile ("A/.qovantfree"));
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::emptyName });
    EXPECT_FALSE (temp.root.getChildFile ("A").exists());

    // Writing fails when a folder stands where the preset would go.
    ui.messages.clear();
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
    presets.calloutBoxButtonIsClicked (0);
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::folderNotFound });
    EXPECT_FALSE (lead.exists());
}

TEST_F (MainPresets, aReadOnlyFolderGivesThePermissionMessage)
{
    saveAs (temp.root.getChildFile ("Locked/Lead"));
    const auto lead = temp.root.getChildFile ("Locked/Lead.qovantfree");
    const auto before = lead.loadFileAsString();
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
    processor.undoManager.beginNewTransaction();
    processor.modMainTree.setProperty ("viewposfactorx", 0.7, &processor.undoManager);
    processor.setPresetName ("Other");

    for (const auto& notAPreset : { temp.file ("A/other.qovantfree", "<SOMETHINGELSE A0_c0=\"0.1\"/>"),
                                    temp.file ("A/text.qovantfree", "plain text") })
    {
        EXPECT_FALSE (presets.loadPresetWithFile (notAPreset));
        EXPECT_TRUE (processor.curPresetPath.isEmpty());
        EXPECT_FLOAT_EQ (pan(), 0.8f);
        EXPECT_TRUE (processor.undoManager.canUndo());
    }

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
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    setPan (0.8f);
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

    presets.filesDropped ({ preset.getFullPathName(), upper.getFullPathName() });
    EXPECT_FLOAT_EQ (pan(), 0.25f);
    EXPECT_EQ (processor.curPresetPath, preset.getFullPathName());
}

TEST_F (MainPresets, menuAndArrowsLoadPresetsInMenuOrder)
{
    for (const auto* name : { "B/b1", "A/a1", "A/a2" })
    {
        setPan (0.1f * (float) (juce::String (name).getLastCharacters (1).getIntValue() + (name[0] == 'B' ? 5 : 0)));
        saveAs (temp.root.getChildFile (name));
    }
    processor.curPresetPath = {};

    EXPECT_EQ (describeMenu (presets.getPresetMenu()), (juce::StringArray { "A/", "A/a1#1", "A/a2#2", "B/", "B/b1#3" }));
    const auto current = [this] { return juce::File (processor.curPresetPath).getFileNameWithoutExtension(); };

    presets.presetArrow (0);
    EXPECT_EQ (current(), "b1");
    presets.presetArrow (1);
    EXPECT_EQ (current(), "a1");
    EXPECT_FLOAT_EQ (pan(), 0.1f);
    presets.presetArrow (0);
    EXPECT_EQ (current(), "b1");
    EXPECT_FLOAT_EQ (pan(), 0.6f);

    presets.getPresetMenu();
    presets.loadMyPreset (2);
    EXPECT_EQ (current(), "a2");
    temp.root.getChildFile ("A/a1.qovantfree").deleteFile();
    presets.loadMyPreset (1);
    EXPECT_EQ (current(), "a2") << "a preset deleted after the menu was built is not loaded";
}

TEST_F (MainPresets, initialisingForgetsTheCurrentPreset)
{
    saveAs (temp.root.getChildFile ("A/Lead"));
    presets.forgetCurrentPreset();
    EXPECT_EQ (presetName(), "Preset");
    presets.savePreset (0);
    EXPECT_EQ (ui.saveRequests.size(), 2u) << "Save asks for a name again";
}

TEST_F (MainPresets, theFolderOpensAsOneArgumentOfXdgOpen)
{
    processor.presetFolderValue = temp.root.getChildFile ("missing").getFullPathName();
    presets.openPresetFolder();
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::folderNotFound });
    EXPECT_TRUE (launcher.launches.empty());

    const auto hostile = temp.folder ("it's \"q\" $(touch pwned) `touch pwned2`; rm -rf x");
    processor.presetFolderValue = hostile.getFullPathName();
    presets.openPresetFolder();
    ASSERT_EQ (launcher.launches.size(), 1u);
    EXPECT_EQ (launcher.launches[0], (juce::StringArray { "xdg-open", hostile.getFullPathName() }));
    EXPECT_EQ (ui.messages.size(), 1u);

    launcher.starts = false;
    presets.openPresetFolder();
    EXPECT_EQ (ui.messages.back(), PresetMessage::folderNotOpened) << "a launch that fails says so";
}

TEST_F (MainPresets, aCancelledFolderChooserKeepsTheFolder)
{
    presets.selectPresetFolderLocation();
    ASSERT_EQ (ui.folderRequests.size(), 1u);
    EXPECT_EQ (ui.folderRequests[0].title, "Select Preset Folder of QO-Vantor free");
    EXPECT_EQ (ui.folderRequests[0].start, temp.root.getParentDirectory());
    EXPECT_EQ (processor.presetFolderValue.toString(), temp.root.getFullPathName());

    ui.folderAnswer = temp.folder ("Chosen");
    presets.selectPresetFolderLocation();
    EXPECT_EQ (processor.presetFolderValue.toString(), ui.folderAnswer.getFullPathName());
    EXPECT_EQ (processor.settingsFile.values().getValue ("presetLocation"), ui.folderAnswer.getFullPathName());
}

// A file's name is any bytes: a preset saved under a name that is no UTF-8 is listed and
// loads, and the session saved after it reopens as it was, its preset name byte for byte.
TEST_F (MainPresets, aPresetNamedInBytesThatAreNoUtf8ReopensInTheSessionSavedAfterIt)
{
    constexpr int filterType = 1;
    for (const auto& name : FileSystemNames::noUtf8())
    {
        SCOPED_TRACE (name.what);
        const auto folder = temp.folder (juce::String (name.what) + "/Bank");
        setPan (0.25f);
        saveAs (FileSystemNames::child (folder, name.bytes));
        ASSERT_TRUE (FileSystemNames::child (folder, name.bytes + ".qovantfree").existsAsFile());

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
