/*
 * Builds the main-preset overwrite question on the base window. The callback it passes forwards
 * the clicked command id to the editor only while the editor still exists. MainPresetManager
 * supplies the question text for the given name. The constructor then switches the buttons to the
 * direction-button look and writes the background colour into both of them.
 */
#include "editor/QoOverWritePresetWndw2.h"

#include "editor/QOVantorAudioProcessorEditor.h"
#include "foundation/lookandfeel/QoLookProps.h"
#include "widgets/presets/MainPresetManager.h"

QoOverWritePresetWndw2::QoOverWritePresetWndw2 (QOVantorAudioProcessorEditor& editor, juce::String presetName, juce::Colour background, juce::Colour text,
                                                juce::Colour button, juce::Colour buttonOn, juce::Colour textOff, juce::Colour textOn)
    : QoOverWritePresetWndw (
        // The box closes asynchronously; the editor may be gone by the time a click lands.
        [safeEditor = juce::Component::SafePointer<QOVantorAudioProcessorEditor> (&editor)] (int commandId)
        {
            // If the SafePointer is null, the click is dropped without any effect.
            if (safeEditor != nullptr)
                safeEditor->calloutBoxButtonIsClicked (commandId);
        },
        MainPresetManager::alreadyExistsQuestion (presetName), background, text, button, buttonOn, textOff, textOn)
{
    useDirButtonLook();
    // Ids 0 and 1 are the "Overwrite" and "Save as new" buttons.
    for (int commandId : { 0, 1 })
        QoLookProps::writeColour (getButton (commandId), QoPropKey::bgColor, background);
}
