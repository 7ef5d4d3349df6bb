#include "unit/editor/EditorRig.h"
#include "unit/editor/Snapshots.h"
#include "unit/editor/presets/PresetDialogOwners.h"

#include <gtest/gtest.h>

namespace
{
using Editor = QOVantorAudioProcessorEditor;

// What a user needs of a file dialog besides its title: the buttons, the folder box, the
// file list and the name box, wherever they lie below it.
void collectControls (juce::Component& parent, std::vector<juce::Component*>& found)
{
    for (auto* child : parent.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr
            || dynamic_cast<juce::ComboBox*> (child) != nullptr || dynamic_cast<juce::ListBox*> (child) != nullptr)
            found.push_back (child);
        else
            collectControls (*child, found);
    }
}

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
    const auto editorArea = editor.getLocalBounds();
    EXPECT_EQ (dialog.getParentComponent(), &editor) << where;
    EXPECT_TRUE (editorArea.contains (dialog.getBounds())) << where << ": " << dialog.getBounds().toString();

    std::vector<juce::Component*> controls;
    collectControls (dialog, controls);
    for (auto* c : controls)
    {
        const auto area = editor.getLocalArea (c, c->getLocalBounds());
        EXPECT_TRUE (! area.isEmpty() && editorArea.contains (area)) << where << ": " << c->getName() << " " << typeid (*c).name() << " at " << area.toString();
    }
    EXPECT_NE (findDescendant<juce::ListBox> (dialog), nullptr) << where;
    EXPECT_NE (findButton (dialog, "Cancel"), nullptr) << where;
}

// Cancel closes the dialog, and nothing modal stays over the editor.
void cancel (juce::Component& editor, juce::FileChooserDialogBox& dialog, const juce::String& where)
{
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
} // namespace

TEST (PresetDialogs, fitInsideTheEditorAtEverySize)
{
    PresetDialogOwners owners;
    auto& rig = owners.rig();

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
            ASSERT_TRUE (pumpUntil ([&] { return findDescendant<juce::FileChooserDialogBox> (*rig.editor) != nullptr; })) << where;
            auto* dialog = findDescendant<juce::FileChooserDialogBox> (*rig.editor);
            ASSERT_NE (dialog, nullptr) << where;
            expectInside (*rig.editor, *dialog, where);
            if (&size == &sizes[0] && &d == &dialogs[0])
                saveSnapshot (*rig.editor, "preset-dialog-minimum-size.png", 1.0f);
            cancel (*rig.editor, *dialog, where);
        }
    }
}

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
    EXPECT_EQ (dialog->getBounds().getHeight(), 500) << "back to its usual size";
    cancel (*rig.editor, *dialog, "after resizing");
}
