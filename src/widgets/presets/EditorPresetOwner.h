#pragma once

#include <JuceHeader.h>

/** An expanded editor whose content the editor preset bar randomises, initialises, saves
    and loads. The bar finds it among its parents; without one the bar does nothing. */
class EditorPresetOwner
{
public:
    virtual ~EditorPresetOwner() = default;

    // 0 randomises, 1 initialises; other commands do nothing.
    virtual void handleCtrlPanelCommand (int command) = 0;
    virtual juce::XmlElement getXmlStateForSaveingPreset (const juce::String& presetName) = 0;
    // The root of a loaded preset file.
    virtual void loadEditorPreset (const juce::ValueTree& presetRoot) = 0;
};
