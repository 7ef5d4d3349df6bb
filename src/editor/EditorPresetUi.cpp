#include "editor/EditorPresetUi.h"

#include "editor/QOVantorAudioProcessorEditor.h"

namespace
{
constexpr int overwriteId = 1000, saveAsNewId = 1001;
}

EditorPresetUi::EditorPresetUi (QOVantorAudioProcessorEditor& owner)
    : editor (owner)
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
    launch (std::make_unique<juce::FileChooser> (title, startFolder, filePattern, true, false, &editor),
            juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                | juce::FileBrowserComponent::warnAboutOverwriting,
            std::move (onChosen));
}

void EditorPresetUi::chooseFolder (const juce::String& title, const juce::File& startFolder, FileAnswer onChosen)
{
    launch (std::make_unique<juce::FileChooser> (title, startFolder, juce::String(), true, false, &editor),
            juce::FileBrowserComponent::canSelectDirectories, std::move (onChosen));
}

void EditorPresetUi::launch (std::unique_ptr<juce::FileChooser> newChooser, int flags, FileAnswer onChosen)
{
    // A new dialog replaces the last one; the answer is dropped when the editor is gone.
    chooser = std::move (newChooser);
    chooser->launchAsync (flags, [safeEditor = juce::Component::SafePointer<QOVantorAudioProcessorEditor> (&editor),
                                  onChosen = std::move (onChosen)] (const juce::FileChooser& finished)
                          {
                              if (safeEditor != nullptr)
                                  onChosen (finished.getResult());
                          });
}

void EditorPresetUi::askOverwrite (const juce::String& question, OverwriteCallback onAnswer)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (question);
    menu.addItem (overwriteId, "Overwrite");
    menu.addItem (saveAsNewId, "Save as new");

    const auto area = editor.getScreenBounds();
    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea ({ area.getCentreX(), area.getCentreY(), 1, 1 })
                             .withMinimumWidth ((int) (0.3f * (float) editor.getWidth()))
                             .withStandardItemHeight ((int) (0.035f * (float) editor.getHeight()))
                             .withParentComponent (&editor);
    menu.showMenuAsync (options, [safeEditor = juce::Component::SafePointer<QOVantorAudioProcessorEditor> (&editor),
                                  onAnswer = std::move (onAnswer)] (int result)
                        {
                            if (safeEditor == nullptr)
                                return;
                            onAnswer (result == overwriteId  ? OverwriteAnswer::overwrite
                                      : result == saveAsNewId ? OverwriteAnswer::saveAsNew
                                                              : OverwriteAnswer::dismissed);
                        });
}
