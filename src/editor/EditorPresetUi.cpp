/*
 * Connects the preset code's requests for messages, file and folder choices and the overwrite
 * question to the editor. Messages go to the editor's message window, choices go to the native
 * choosers parented on the editor, and the overwrite question goes to an asynchronous popup menu
 * whose answer is dropped if the editor is gone by then.
 */
#include "editor/EditorPresetUi.h"

#include "editor/QOVantorAudioProcessorEditor.h"

namespace
{
constexpr int overwriteId = 1000, saveAsNewId = 1001;
}

EditorPresetUi::EditorPresetUi (QOVantorAudioProcessorEditor& owner)
    : editor (owner), choosers ([&owner]() -> juce::Component* { return &owner; })
{
}

EditorPresetUi::~EditorPresetUi() = default;

void EditorPresetUi::showPresetMessage (PresetMessage message)
{
    const auto text = presetMessageText (message);
    editor.openMessageWindow (text.title, text.message, 0.21f);
}

void EditorPresetUi::chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                       const juce::String& filePattern, FileAnswer onChosen)
{
    // The dialog goes with the editor, so a late answer never reaches a closed editor.
    choosers.chooseFileToSave (title, startFolder, filePattern, std::move (onChosen));
}

void EditorPresetUi::chooseFolder (const juce::String& title, const juce::File& startFolder, FileAnswer onChosen)
{
    choosers.chooseFolder (title, startFolder, std::move (onChosen));
}

void EditorPresetUi::askOverwrite (const juce::String& question, OverwriteCallback onAnswer)
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook.get());
    menu.addSectionHeader (question);
    menu.addItem (overwriteId, "Overwrite");
    menu.addItem (saveAsNewId, "Save as new");

    // A 1-by-1 target at the editor's centre places the menu there; its width and item height
    // scale with the editor's size.
    const auto area = editor.getScreenBounds();
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea ({ area.getCentreX(), area.getCentreY(), 1, 1 })
                             .withMinimumWidth ((int) (0.3f * (float) editor.getWidth()))
                             .withStandardItemHeight ((int) (0.035f * (float) editor.getHeight()))
                             .withParentComponent (&editor);
    menu.showMenuAsync (options, [safeEditor = juce::Component::SafePointer<QOVantorAudioProcessorEditor> (&editor),
                                  onAnswer = std::move (onAnswer)] (int result)
                        {
                            // The menu answers later; the safe pointer turns null once the editor
                            // is deleted, and then no answer is passed on.
                            if (safeEditor == nullptr)
                                return;
                            // Any result other than the two item ids, such as a dismissed menu,
                            // counts as dismissed.
                            onAnswer (result == overwriteId  ? OverwriteAnswer::overwrite
                                      : result == saveAsNewId ? OverwriteAnswer::saveAsNew
                                                              : OverwriteAnswer::dismissed);
                        });
}
