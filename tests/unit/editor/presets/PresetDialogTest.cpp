/*
 * Tests that every preset file dialog opens as a direct child fitted inside the editor, keeps each
 * visible control inside it at every size and across host resizes, and closes on Cancel with
 * nothing modal left. The helpers walk the dialog's component tree: collectControls gathers the
 * reachable controls, findButton searches them by text, expectInside checks the bounds and cancel
 * presses Cancel and then waits. pickInOpenDialog and pressAction drive an open dialog as a click
 * would, and namesIn lists a folder as raw bytes so Latin-1 names compare exactly. Each test holds
 * a ScopedFittedDialogs for its whole run.
 */
#include "unit/editor/EditorRig.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/presets/PresetDialogOwners.h"
#include "support/FileSystemNames.h"

#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>

namespace
{
using Editor = QOVantorAudioProcessorEditor;

// What a user needs of a file dialog besides its title: the buttons, the folder box, the
// file list and the name box, wherever they lie below it.
void collectControls (juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* child : parent.getChildren())
    {
        // A hidden child and everything below it are skipped, since a user cannot reach them.
        if (! child->isVisible())
            continue;
        // A control is collected and its own children are not searched, so the parts inside a
        // ComboBox or ListBox are not reported separately; any other component is treated as a
        // container and searched recursively.
        if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr
            || dynamic_cast<juce::ComboBox*> (child) != nullptr || dynamic_cast<juce::ListBox*> (child) != nullptr)
            found.push_back (child);
        else
            collectControls (*child, found);
    }
}

// Returns the first visible button in tree order whose text matches exactly, or nullptr when none
// does.
juce::Button* findButton (juce::Component& dialog, const juce::String& text)
{
    std::vector<juce::Component*> controls;
    collectControls (dialog, controls);
    for (auto* c : controls)
        if (auto* button = dynamic_cast<juce::Button*> (c); button != nullptr && button->getButtonText() == text)
            return button;
    return nullptr;
}

// The dialog, and everything a user needs of it, lie inside the editor.
void expectInside (juce::Component& editor, juce::Component& dialog, const juce::String& where)
{
    // Local bounds start at the editor's origin, which is the space the dialog's bounds are in
    // only when the dialog is a direct child, as the next check requires.
    const auto editorArea = editor.getLocalBounds();
    EXPECT_EQ (dialog.getParentComponent(), &editor) << where;
    EXPECT_TRUE (editorArea.contains (dialog.getBounds())) << where << ": " << dialog.getBounds().toString();

    std::vector<juce::Component*> controls;
    collectControls (dialog, controls);
    for (auto* c : controls)
    {
        // Each control's own bounds are mapped into the editor's space, so controls nested at any
        // depth compare against the same area; an empty area also fails, since a control squeezed
        // to nothing cannot be used.
        const auto area = editor.getLocalArea (c, c->getLocalBounds());
        EXPECT_TRUE (! area.isEmpty() && editorArea.contains (area)) << where << ": " << c->getName() << " " << typeid (*c).name() << " at " << area.toString();
    }
    // The file list and Cancel must exist, because the loop above would pass if no controls were
    // found at all.
    EXPECT_NE (findDescendant<juce::ListBox> (dialog), nullptr) << where;
    EXPECT_NE (findButton (dialog, "Cancel"), nullptr) << where;
}

// Cancel closes the dialog, and nothing modal stays over the editor.
void cancel (juce::Component& editor, juce::FileChooserDialogBox& dialog, const juce::String& where)
{
    // If there is no Cancel button, nothing is clicked and the waits below fail with the place
    // reported.
    if (auto* button = findButton (dialog, "Cancel"))
        button->triggerClick();
    EXPECT_TRUE (pumpUntil ([] { return juce::Component::getNumCurrentlyModalComponents() == 0; })) << where;
    EXPECT_EQ (findDescendant<juce::FileChooserDialogBox> (editor), nullptr) << where;
}

// The real editor on screen, as in a host: a dialog that is not showing would never close.
struct ShownEditor : EditorRig
{
    ShownEditor()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
    }
};

// Picks the file in the list of the dialog open over the editor, as a click on it does, once
// the list has read its folder.
bool pickInOpenDialog (juce::Component& editor, const juce::File& file)
{
    juce::FileBrowserComponent* browser = nullptr;
    // The browser pointer is kept from inside the wait, so the steps below use the one that was
    // found; false when no browser appears.
    if (! pumpUntil ([&] { return (browser = findDescendant<juce::FileBrowserComponent> (editor)) != nullptr; }))
        return false;
    // Selects through the display component, as a click on the list does, rather than typing into
    // the name box.
    browser->getDisplayComponent()->setSelectedFile (file);
    // Waits until the browser reports the file as highlighted, so the action button sees the
    // selection before it is pressed.
    return pumpUntil ([&] { return browser->getHighlightedFile() == file; });
}

// Presses "Save" or "Open" in the dialog open over the editor, where it can be pressed.
bool pressAction (juce::Component& editor)
{
    auto* browser = findDescendant<juce::FileBrowserComponent> (editor);
    auto* dialog = findDescendant<juce::FileChooserDialogBox> (editor);
    // The action button's text is the browser's own verb, so one lookup works whatever mode the
    // dialog is in.
    auto* action = browser != nullptr && dialog != nullptr ? findButton (*dialog, browser->getActionVerb()) : nullptr;
    // A disabled button returns false instead of being clicked, so the caller's assertion fails at
    // this point.
    if (action == nullptr || ! action->isEnabled())
        return false;
    action->triggerClick();
    return true;
}

// Names are kept as bytes rather than juce::String so a Latin-1 name compares byte for byte; the
// listing is not recursive and includes folders.
std::set<std::string> namesIn (const juce::File& folder)
{
    std::set<std::string> names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.insert (FileSystemNames::bytesOf (entry.getFile().getFileName()));
    return names;
}
} // namespace

// Each dialog is cancelled before the next one opens, so findDescendant can only find the dialog
// just opened.
TEST (PresetDialogs, fitInsideTheEditorAtEverySize)
{
    PresetDialogOwners owners;
    auto& rig = owners.rig();

    // Maps a percentage to resize menu items spaced ten percent apart from 50: 70 gives
    // firstResizeItem + 2 and 100 gives firstResizeItem + 5.
    const auto resizeTo = [&rig] (int percent) { return [&rig, percent] { rig.editor->menuItemSelected (Editor::firstResizeItem + (percent - 50) / 10); }; };
    const struct
    {
        const char* name;
        std::function<void()> resize;
    } sizes[] { { "minimum", [&rig] { rig.editor->setSize (Editor::minWidth, Editor::minHeight); } },
                { "50 %", resizeTo (50) },
                { "70 %", resizeTo (70) },
                { "80 %", resizeTo (80) },
                { "100 %", resizeTo (100) } };
    const auto dialogs = PresetDialogOwners::dialogOpeners();

    for (const auto& size : sizes)
    {
        size.resize();
        for (const auto& d : dialogs)
        {
            const auto where = juce::String (d.name) + " at " + size.name + " (" + rig.editor->getLocalBounds().toString() + ")";
            d.open (owners);
            // The dialog may appear only after messages are pumped; ASSERT ends the test here
            // because every step below needs the dialog.
            ASSERT_TRUE (pumpUntil ([&] { return findDescendant<juce::FileChooserDialogBox> (*rig.editor) != nullptr; })) << where;
            auto* dialog = findDescendant<juce::FileChooserDialogBox> (*rig.editor);
            ASSERT_NE (dialog, nullptr) << where;
            expectInside (*rig.editor, *dialog, where);
            // Only one snapshot is saved, for the first opener at the minimum size.
            if (&size == &sizes[0] && &d == &dialogs[0])
                saveSnapshot (*rig.editor, "preset-dialog-minimum-size.png", 1.0f);
            cancel (*rig.editor, *dialog, where);
        }
    }
}

// Keeps one main "Save as" dialog open while the editor is shrunk and then restored.
TEST (PresetDialogs, followTheEditorWhenTheHostResizesIt)
{
    const NativePresetChoosers::ScopedFittedDialogs fitted;
    ShownEditor rig;
    rig.editor->menuItemSelected (Editor::savePresetAsItem);
    ASSERT_TRUE (pumpUntil ([&] { return findDescendant<juce::FileChooserDialogBox> (*rig.editor) != nullptr; }));
    auto* dialog = findDescendant<juce::FileChooserDialogBox> (*rig.editor);
    ASSERT_NE (dialog, nullptr);
    rig.editor->setSize (Editor::minWidth, Editor::minHeight);
    expectInside (*rig.editor, *dialog, "after shrinking");
    rig.editor->resetWindowSize();
    expectInside (*rig.editor, *dialog, "after growing");
    // Height 500 shows that the dialog returned to its normal size once there was room again,
    // rather than staying at its shrunken height.
    EXPECT_EQ (dialog->getBounds().getHeight(), 500) << "back to its usual size";
    cancel (*rig.editor, *dialog, "after resizing");
}

// A name in a one-byte code page, with a space, picked in the dialog's list is what the
// dialog chooses, byte for byte: the preset saved over is that very file, and the folder
// chosen that very folder.
TEST (PresetDialogs, aLatin1NameWithASpacePickedInTheListIsTheVeryFileOrFolderChosen)
{
    const NativePresetChoosers::ScopedFittedDialogs fitted;
    ShownEditor rig;
    TempFolder temp;
    const auto presets = temp.folder ("Presets");
    // The names are built as raw bytes with \xE9 and \xC9, so they are not UTF-8; writeFile and
    // mkdir create them without converting through juce::String.
    const auto preset = presets.getFullPathName().toStdString() + "/Caf\xE9 Bass.qovantfree";
    const auto bank = temp.root.getFullPathName().toStdString() + "/\xC9t\xE9 Bank";
    ASSERT_TRUE (FileSystemNames::writeFile (preset, "x"));
    ASSERT_EQ (::mkdir (bank.c_str(), 0700), 0);
    rig.processor.presetFolderValue = presets.getFullPathName();
    const auto noDialog = [&] { return findDescendant<juce::FileChooserDialogBox> (*rig.editor) == nullptr; };

    rig.editor->menuItemSelected (Editor::savePresetAsItem);
    ASSERT_TRUE (pickInOpenDialog (*rig.editor, FileSystemNames::child (presets, "Caf\xE9 Bass.qovantfree")));
    ASSERT_TRUE (pressAction (*rig.editor));
    juce::AlertWindow* question = nullptr;
    // The wait also ends if the dialog closes, so a save that overwrites without asking fails on
    // the next assertion instead of timing out.
    ASSERT_TRUE (
        pumpUntil ([&] { return (question = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent())) != nullptr || noDialog(); }));
    ASSERT_NE (question, nullptr) << "the dialog asks before it overwrites the file picked";
    findButton (*question, "Overwrite")->triggerClick();
    // The content differs from the "x" written above only once the picked file itself has been
    // saved over.
    EXPECT_TRUE (pumpUntil ([&] { return noDialog() && FileSystemNames::readFile (preset) != "x"; })) << "saved over";
    // The processor's current preset path must match the picked file byte for byte, not just when
    // both are compared as text.
    EXPECT_EQ (FileSystemNames::bytesOf (rig.processor.curPresetPath), preset);
    EXPECT_EQ (namesIn (presets), std::set<std::string> { "Caf\xE9 Bass.qovantfree" }) << "no other file written";

    rig.editor->menuItemSelected (Editor::setPresetFolderItem);
    ASSERT_TRUE (pickInOpenDialog (*rig.editor, FileSystemNames::child (temp.root, "\xC9t\xE9 Bank")));
    ASSERT_TRUE (pressAction (*rig.editor)) << "the folder picked is there to open";
    // The folder setting must hold the exact bytes of the folder that was picked.
    EXPECT_TRUE (pumpUntil ([&] { return noDialog() && FileSystemNames::bytesOf (rig.processor.presetFolderValue.toString()) == bank; }));
}
