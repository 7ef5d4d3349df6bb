/*
 * Tests how one unit's preset is written and read back, and how the preset manager saves, lists,
 * loads and picks a folder. UnitPresetDocument::write turns a unit tree into a Preset element
 * whose attributes are two-character suffixes, and apply reads such an element back into a tree
 * under a given head, with an optional range lookup and an optional UndoManager. The UnitPresets
 * fixture wires a UnitPresetManager to a FakeUnit, a RecordingUi and a RecordingLauncher. Menu ids
 * passed to handleMenuId stand in for the user's clicks, and the recorders keep every dialog,
 * question, message and launch for the checks. Each fixture test gets its own temporary root, and
 * the settings point the preset folder at QO-Module under it.
 */
#include "PresetTestSupport.h"
#include "plugin/HeaviestSave.h"
#include "plugin/PluginSettingState.h"
#include "support/FileSystemNames.h"
#include "widgets/presets/UnitPresetDocument.h"
#include "widgets/presets/UnitPresetManager.h"

#include <gtest/gtest.h>

namespace
{
// Builds a unit tree whose type is the head, holding four properties named by the head plus a
// suffix: a0 = 1, z0 = 0, the lane (head + "0") = 3 and k0 = 0.5. The lane has a one-character
// suffix, so it is the name that write and apply must pass over.
juce::ValueTree lfoTree (const juce::String& head)
{
    juce::ValueTree tree (head);
    tree.setProperty (head + "a0", 1, nullptr);
    tree.setProperty (head + "z0", 0, nullptr);
    tree.setProperty (head + "0", 3, nullptr);
    tree.setProperty (head + "k0", 0.5, nullptr);
    return tree;
}
} // namespace

// What a load reads back, and only that: the unit's own numbers (its head and two
// characters) as numbers, however the state spelled them. A long text, the lane or a name
// under another head never reaches the file, which stays within its limit whatever the
// unit holds.
TEST (UnitPresetDocument, storesTheUnitsOwnNumbersUnderTwoCharactersAndPresetNameLast)
{
    auto unit = lfoTree ("M_A3_");
    // m0 is spelled with forty digits, g0 holds a 10000-character text, junk has a longer suffix
    // and e0 sits under another head. Of all of these only m0 may reach the file, and then as a
    // plain number.
    unit.setProperty ("M_A3_m0", "0.2500000000000000000000000000000000000000", nullptr);
    unit.setProperty ("M_A3_g0", juce::String::repeatedString ("\"", 10000), nullptr);
    unit.setProperty ("M_A3_junk", 1, nullptr);
    unit.setProperty ("M_H4_e0", 0.5, nullptr);
    const auto xml = UnitPresetDocument::write (unit, "Init");
    EXPECT_EQ (xml.getTagName(), "Preset");
    juce::StringArray names;
    for (int i = 0; i < xml.getNumAttributes(); ++i)
        names.add (xml.getAttributeName (i));
    // The order is the tree's own order with presetname appended last: a0, z0 and k0 come from
    // lfoTree and m0 was added after them. The lane, g0, junk and M_H4_e0 all drop out.
    EXPECT_EQ (names, (juce::StringArray { "a0", "z0", "k0", "m0", "presetname" }));
    EXPECT_EQ (xml.getStringAttribute ("presetname"), "Init");
    EXPECT_EQ (xml.getStringAttribute ("k0"), "0.5");
    // The forty-digit spelling comes out as the number it reads as, 0.25, so the file holds no
    // more text than that number needs.
    EXPECT_EQ (xml.getStringAttribute ("m0"), "0.25");
}

TEST (UnitPresetDocument, loadsOnlyKnownNumbersIntoRangeAndNeverPowerMinimiseOrLane)
{
    auto target = lfoTree ("M_A1_");
    target.setProperty ("M_A1_b0", 1, nullptr);
    target.setProperty ("M_A1_z1", 0, nullptr);
    target.setProperty ("M_A1_c0", 0.5, nullptr);
    target.setProperty ("M_A1_d0", 0.5, nullptr);
    target.setProperty ("M_A1_e0", 0.5, nullptr);
    target.setProperty ("M_A1_f0", 0.5, nullptr);
    target.setProperty ("M_A1_j1", 7, nullptr);
    // A deep copy, so every property that apply must leave alone can be compared with its value
    // from before the load.
    const auto before = target.createCopy();

    // Only k0, c0 and d0 should land. a0, b0, z0, z1 and _0 are refused whatever they hold, e0 and
    // f0 hold no usable number, j1 is excluded, q9 names nothing in the unit, and presetname is
    // never copied.
    juce::ValueTree preset ("Preset");
    preset.setProperty ("a0", "0", nullptr);
    preset.setProperty ("b0", "0", nullptr);
    preset.setProperty ("z0", "1", nullptr);
    preset.setProperty ("z1", "1", nullptr);
    preset.setProperty ("_0", "9", nullptr);
    preset.setProperty ("k0", "0.25", nullptr);
    preset.setProperty ("c0", "5", nullptr);        // above its range
    preset.setProperty ("d0", "-3", nullptr);       // below its range
    preset.setProperty ("e0", "loud", nullptr);     // not a number
    preset.setProperty ("f0", "nan", nullptr);
    preset.setProperty ("j1", "2", nullptr);        // excluded by the unit
    preset.setProperty ("q9", "1", nullptr);        // the unit has no such control
    preset.setProperty ("presetname", "Init", nullptr);

    // A range is known only for c0 and d0, so c0's 5 is clamped to 1.0 and d0's -3 to 0.0. Every
    // other suffix gets no range and is written as read.
    const UnitPresetDocument::RangeLookup ranges = [] (const juce::String& suffix) -> std::optional<juce::NormalisableRange<double>>
    {
        if (suffix == "c0" || suffix == "d0")
            return juce::NormalisableRange<double> (0.0, 1.0);
        return std::nullopt;
    };
    // The head maps each preset suffix onto a target name, as k0 onto M_A1_k0. j1 is the excluded
    // suffix, so its 2 never replaces the 7. The null history means no undo is recorded.
    UnitPresetDocument::apply (preset, target, "M_A1_", { "j1" }, ranges, nullptr);

    EXPECT_EQ (target["M_A1_k0"].toString(), "0.25");
    EXPECT_DOUBLE_EQ ((double) target["M_A1_c0"], 1.0);
    EXPECT_DOUBLE_EQ ((double) target["M_A1_d0"], 0.0);
    for (const auto* kept : { "M_A1_a0", "M_A1_b0", "M_A1_z0", "M_A1_z1", "M_A1_0", "M_A1_e0", "M_A1_f0", "M_A1_j1" })
        EXPECT_EQ (target[kept], before[kept]) << kept;
    EXPECT_FALSE (target.hasProperty ("M_A1_q9"));
    EXPECT_FALSE (target.hasProperty ("M_A1_presetname"));
    // Equal property counts prove that no name was added, neither for q9 nor for _0 under the
    // head.
    EXPECT_EQ (target.getNumProperties(), before.getNumProperties());
}

// A number spelled as long as the file allows enters the unit as the number it is, so no
// preset can make a state heavier than the plug-in writes it.
TEST (UnitPresetDocument, loadsALongSpeltNumberAsTheNumber)
{
    auto target = lfoTree ("M_A1_");
    juce::ValueTree preset ("Preset");
    // The text is 200002 digits after the point, and its 1 lies far beyond double precision, so it
    // parses to 0.2. The range lookup and the history are both null here.
    preset.setProperty ("k0", "0.2" + juce::String::repeatedString ("0", 200000) + "1", nullptr);
    UnitPresetDocument::apply (preset, target, "M_A1_", {}, nullptr, nullptr);
    EXPECT_EQ ((double) target["M_A1_k0"], 0.2);
    // The stored value's text must fit HeaviestSave::longestNumber, however long the preset's
    // spelling was.
    EXPECT_LE (target["M_A1_k0"].toString().length(), (int) HeaviestSave::longestNumber);
}

// Given the history, a load is one set of writes that an Undo takes back. A value the unit
// already holds, however its text is written, is left alone: a load that changes nothing
// records nothing.
TEST (UnitPresetDocument, loadsThroughTheHistoryAndRecordsNothingForValuesTheUnitHolds)
{
    auto target = lfoTree ("M_A1_");
    // c0 is held as the text "1", so "no change" has to be decided by number. The preset's "1.0"
    // and k0's "0.50" match what the unit holds and must write nothing.
    target.setProperty ("M_A1_c0", "1", nullptr); // text, as a loaded state holds it
    juce::UndoManager history;

    juce::ValueTree same ("Preset");
    same.setProperty ("k0", "0.50", nullptr);
    same.setProperty ("c0", "1.0", nullptr);
    UnitPresetDocument::apply (same, target, "M_A1_", {}, nullptr, &history);
    EXPECT_FALSE (history.canUndo());
    // The text "1" is still there, which shows the value was left alone and not rewritten in
    // another form.
    EXPECT_EQ (target["M_A1_c0"].toString(), "1");

    // The snapshot is taken after the load that changed nothing, so the undo below must return
    // exactly to this tree, including the text "1".
    const auto before = target.createCopy();
    auto moved = same.createCopy();
    moved.setProperty ("c0", "0", nullptr);
    moved.setProperty ("k0", "0.25", nullptr);
    UnitPresetDocument::apply (moved, target, "M_A1_", {}, nullptr, &history);
    EXPECT_EQ ((double) target["M_A1_c0"], 0.0);
    EXPECT_EQ ((double) target["M_A1_k0"], 0.25);
    // A single undo reverts both the c0 and the k0 write and leaves nothing more to undo, so the
    // two writes form one step.
    ASSERT_TRUE (history.undo());
    EXPECT_TRUE (target.isEquivalentTo (before)) << target.toXmlString();
    EXPECT_FALSE (history.canUndo());
}

namespace
{
// A unit panel as the manager sees it: it writes its tree and records what it loads.
struct FakeUnit : UnitPresetManager::Client
{
    // Returns whatever the fixture set, so setting it to null models a panel with no settings to
    // find a folder in.
    PluginSettingState* getSettings() override { return settings; }
    juce::XmlElement getXmlStateForSaveingPreset (const juce::String& name) override
    {
        // A save writes this fake's tree through the same document code as a real unit, which is
        // why saved presets read back k0 as 0.5.
        return UnitPresetDocument::write (tree, name);
    }
    // Records each preset tree handed over instead of applying it, so tests can read what the
    // manager parsed from the file.
    void loadUnitStateFromVt (const juce::ValueTree& preset) override { loaded.push_back (preset); }
    // Counts the change notices the manager sends after each load.
    void localPresetIsChanged() override { ++changes; }

    PluginSettingState* settings = nullptr;
    juce::ValueTree tree = lfoTree ("M_A0_");
    std::vector<juce::ValueTree> loaded;
    int changes = 0;
};

// Builds a manager over the fake unit for the .mlfo extension. Members are constructed in
// declaration order, so presets comes last, after the unit, ui and launcher it takes by reference.
class UnitPresets : public ::testing::Test
{
protected:
    UnitPresets()
    {
        unit.settings = &settings;
        // The QO-Module folder under the fresh root does not exist until a first save creates it.
        settings.modPresetFolderPath = temp.root.getChildFile ("QO-Module").getFullPathName();
    }

    juce::File folder() const { return juce::File (settings.modPresetFolderPath); }

    // Queues the file the recording UI gives back from the next save dialog, then sends the Save
    // as id as if picked from the menu.
    void saveAs (const juce::String& relative)
    {
        ui.fileAnswers.push_back (folder().getChildFile (relative));
        presets.handleMenuId (UnitPresetManager::saveAsId);
    }

    // The manager keeps the list it builds here, so tests call this before handing it a preset id.
    juce::StringArray menu()
    {
        juce::PopupMenu m;
        presets.addFilesToMenu (m);
        return describeMenu (m);
    }

    TempFolder temp;
    PluginSettingState settings;
    FakeUnit unit;
    RecordingUi ui;
    RecordingLauncher launcher;
    UnitPresetManager presets { unit, ui, launcher, ".mlfo" };
};
} // namespace

TEST_F (UnitPresets, firstSaveAsCreatesTheFolderAndAddsTheExtension)
{
    ASSERT_FALSE (folder().exists());
    saveAs ("bass");
    ASSERT_EQ (ui.saveRequests.size(), 1u);
    EXPECT_EQ (ui.saveRequests[0].title, "save preset as...");
    // The dialog starts in the preset folder, which did not exist before this first Save as.
    EXPECT_EQ (ui.saveRequests[0].start, folder());
    EXPECT_EQ (ui.saveRequests[0].pattern, "*.mlfo");

    const auto bass = folder().getChildFile ("bass.mlfo");
    const auto xml = juce::parseXML (bass);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Preset"));
    // presetname is the chosen file name without its extension.
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "bass");

    // An extension that matches in another case is kept as typed. Any other extension keeps its
    // text and gets .mlfo added after it.
    saveAs ("lead.MLFO");
    saveAs ("pad.txt");
    EXPECT_TRUE (folder().getChildFile ("lead.MLFO").existsAsFile());
    EXPECT_TRUE (folder().getChildFile ("pad.txt.mlfo").existsAsFile());
    EXPECT_TRUE (ui.messages.empty());
}

TEST_F (UnitPresets, menuListsEveryFolderThenTheLoosePresets)
{
    temp.file ("QO-Module/b.mlfo");
    temp.file ("QO-Module/a.mlfo");
    temp.file ("QO-Module/a.mrnd");
    temp.file ("QO-Module/S/x.mlfo", "<Preset k0=\"0.2\" presetname=\"x\"/>");
    temp.file ("QO-Module/S/T/w.mlfo");
    // Each folder shows as a heading followed by its presets, then the loose presets follow in
    // name order (a before b, though b was written first). Ids count up from 1009 in that order,
    // and the .mrnd file of another kind is left out.
    EXPECT_EQ (menu(), (juce::StringArray { "S/", "S/x#1009", "T/", "T/w#1010", "a#1011", "b#1012" })) << menu().joinIntoString (" | ");

    // 1009 is S/x.mlfo. The fake receives its parsed tree, hears one change, and the listing marks
    // the current file with a trailing star.
    presets.handleMenuId (1009);
    ASSERT_EQ (unit.loaded.size(), 1u);
    EXPECT_EQ (unit.loaded[0]["k0"].toString(), "0.2");
    EXPECT_EQ (unit.changes, 1);
    EXPECT_EQ (presets.getCurrentPresetFile(), folder().getChildFile ("S/x.mlfo").getFullPathName());
    EXPECT_TRUE (menu().contains ("S/x#1009*"));

    juce::PopupMenu panelMenu;
    presets.addPresetEntries (panelMenu);
    const auto lines = describeMenu (panelMenu);
    // The panel's own entries: a Preset submenu and the Save, Save as, Open and Set folder ids
    // 1000 to 1003.
    for (const auto* entry : { "Preset/", "Save#1000", "Save as#1001", "Open Preset Folder#1002", "Set Preset Folder#1003" })
        EXPECT_TRUE (lines.contains (entry)) << entry;

    // A folder that does not exist lists nothing, and the list kept from before goes with it, so
    // the old id loads nothing and is reported as not handled.
    settings.modPresetFolderPath = temp.root.getChildFile ("none").getFullPathName();
    EXPECT_TRUE (menu().isEmpty());
    EXPECT_FALSE (presets.handleMenuId (1009)) << "the list went with the folder";
}

TEST_F (UnitPresets, saveAsksBeforeOverwritingTheLoadedPreset)
{
    // With no current file, Save goes straight to the Save as chooser and asks nothing.
    presets.handleMenuId (UnitPresetManager::saveId);
    EXPECT_EQ (ui.saveRequests.size(), 1u) << "nothing loaded yet: Save opens the chooser";
    EXPECT_TRUE (ui.questions.isEmpty());

    const auto a = temp.file ("QO-Module/a.mlfo", "<Preset k0=\"0.1\" presetname=\"a\"/>");
    menu();
    // The only file is listed as 1009 once the menu has been built, and loading it makes it the
    // current file.
    presets.handleMenuId (1009);

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::saveAsNew;
    // Answering saveAsNew to the overwrite question opens the chooser again instead of writing.
    presets.handleMenuId (UnitPresetManager::saveId);
    EXPECT_EQ (ui.questions, juce::StringArray { "Overwrite existing file?" });
    EXPECT_EQ (ui.saveRequests.size(), 2u);

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::overwrite;
    presets.handleMenuId (UnitPresetManager::saveId);
    // Overwrite writes the fake unit's tree over a.mlfo, so k0 goes from 0.1 to 0.5.
    EXPECT_EQ (juce::parseXML (a)->getStringAttribute ("k0"), "0.5");

    // A chosen name that only the extension turns into an existing file is confirmed too.
    ui.overwriteAnswer = PresetUi::OverwriteAnswer::dismissed;
    temp.file ("QO-Module/keep.mlfo", "old");
    saveAs ("keep");
    EXPECT_EQ (ui.questions.size(), 3);
    // The third question was dismissed, so the old contents stay as they were.
    EXPECT_EQ (folder().getChildFile ("keep.mlfo").loadFileAsString(), "old");

    a.deleteFile();
    // With the current file deleted, the callout's button 0 reports one permissionDenied message
    // and does not create the file again.
    presets.calloutBoxButtonIsClicked (0);
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::permissionDenied });
    EXPECT_FALSE (a.exists());
}

// The name typed into the save dialog is any bytes a file name holds: the preset it
// saves is listed and loads again, its name byte for byte.
TEST_F (UnitPresets, aNameInBytesThatAreNoUtf8SavesAPresetThatLoadsAgain)
{
    // Each name's bytes are not valid UTF-8. It is saved, listed under its textOf form as 1009 and
    // loaded, and its file is removed before the next name, so 1009 always names the one preset.
    for (const auto& name : FileSystemNames::noUtf8())
    {
        SCOPED_TRACE (name.what);
        unit.loaded.clear();
        saveAs (name.bytes);
        const auto saved = FileSystemNames::child (folder(), name.bytes + ".mlfo");
        ASSERT_TRUE (saved.existsAsFile());
        EXPECT_EQ (menu(), juce::StringArray (FileSystemNames::textOf (name.bytes) + "#1009"));

        presets.handleMenuId (1009);
        ASSERT_EQ (unit.loaded.size(), 1u);
        // The loaded presetname must give back the very bytes that were typed.
        EXPECT_EQ (FileSystemNames::bytesOf (unit.loaded[0]["presetname"]), name.bytes);
        EXPECT_EQ (unit.loaded[0]["k0"].toString(), "0.5");
        ASSERT_TRUE (saved.deleteFile());
    }
    EXPECT_TRUE (ui.messages.empty());
}

// A Latin-1 name reads as the characters of the same name in UTF-8 beside it: the menu
// ticks only the preset loaded, and saving over it writes that very file.
TEST_F (UnitPresets, aLatin1NameBesideTheSameNameInUtf8IsAPresetOfItsOwn)
{
    const auto cafe = folder().getFullPathName().toStdString() + "/Caf";
    // Two file names that differ only in how their last letter is encoded, told apart by k0 0.2
    // and 0.4.
    const std::string latin1 = cafe + "\xE9.mlfo", utf8 = cafe + "\xC3\xA9.mlfo";
    ASSERT_TRUE (FileSystemNames::writeFile (latin1, "<Preset k0=\"0.2\" presetname=\"x\"/>"));
    ASSERT_TRUE (FileSystemNames::writeFile (utf8, "<Preset k0=\"0.4\" presetname=\"x\"/>"));

    ASSERT_EQ (menu().size(), 2);
    presets.handleMenuId (1010);
    ASSERT_EQ (unit.loaded.size(), 1u);
    // The test does not fix which file sorts second, so k0 shows which one 1010 loaded. Whichever
    // it was, only the second line may carry the star.
    const auto loaded = unit.loaded[0]["k0"].toString() == "0.2" ? latin1 : utf8;
    const auto other = loaded == latin1 ? utf8 : latin1;
    const auto lines = menu();
    EXPECT_TRUE (! lines[0].endsWith ("*") && lines[1].endsWith ("#1010*")) << lines.joinIntoString (" | ");

    ui.overwriteAnswer = PresetUi::OverwriteAnswer::overwrite;
    presets.handleMenuId (UnitPresetManager::saveId);
    // The other file still starts with its hand-written <Preset, while the loaded one now holds a
    // written XML declaration.
    EXPECT_EQ (FileSystemNames::readFile (other).find ("<Preset k0"), 0u) << "another file written";
    EXPECT_NE (FileSystemNames::readFile (loaded).find ("<?xml"), std::string::npos) << "not saved over";
}

TEST_F (UnitPresets, unreadableFilesLoadNothing)
{
    temp.file ("QO-Module/broken.mlfo", "not xml");
    menu();
    presets.presetLoadHandler (0);
    // 0 names the single listed file, which does not parse, and 5 lies beyond the list. Neither
    // loads anything or sets a current file.
    presets.presetLoadHandler (5);
    EXPECT_TRUE (unit.loaded.empty());
    EXPECT_TRUE (presets.getCurrentPresetFile().isEmpty());
}

TEST_F (UnitPresets, folderIsChosenKeptOnCancelAndOpenedSafely)
{
    // The folder does not exist yet, so Open launches nothing.
    presets.handleMenuId (UnitPresetManager::openFolderId);
    EXPECT_TRUE (launcher.launches.empty()) << "a missing folder opens nothing";

    const auto before = settings.modPresetFolderPath;
    // An empty File answer stands for a cancelled chooser. The chooser starts at the folder's
    // parent, and the setting stays as it was.
    ui.folderAnswer = juce::File();
    presets.handleMenuId (UnitPresetManager::setFolderId);
    ASSERT_EQ (ui.folderRequests.size(), 1u);
    EXPECT_EQ (ui.folderRequests[0].title, "Select Preset Folder");
    EXPECT_EQ (ui.folderRequests[0].start, temp.root);
    EXPECT_EQ (settings.modPresetFolderPath, before);

    // The folder name holds shell syntax and quotes, and the launch must pass the path unchanged
    // as the one argument after xdg-open.
    const auto hostile = temp.folder ("units $(touch pwned) `touch pwned2` \"q\"");
    ui.folderAnswer = hostile;
    presets.setPresetFolderPath();
    EXPECT_EQ (settings.modPresetFolderPath, hostile.getFullPathName());
    presets.openPresetFolder();
    ASSERT_EQ (launcher.launches.size(), 1u);
    EXPECT_EQ (launcher.launches[0], (juce::StringArray { "xdg-open", hostile.getFullPathName() }));
    EXPECT_TRUE (ui.messages.empty());
    // With the launcher set to fail, the manager reports folderNotOpened once.
    launcher.starts = false;
    presets.openPresetFolder();
    EXPECT_EQ (ui.messages, std::vector<PresetMessage> { PresetMessage::folderNotOpened }) << "a launch that fails says so";

    // Without settings there is no folder, so Save as opens no dialog at all.
    unit.settings = nullptr;
    presets.handleMenuId (UnitPresetManager::saveAsId);
    EXPECT_TRUE (ui.saveRequests.empty()) << "no editor above the panel: no folder to save into";
}
