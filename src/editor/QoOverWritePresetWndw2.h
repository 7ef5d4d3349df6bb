#pragma once

#include "widgets/presets/QoOverWritePresetWndw.h"

class QOVantorAudioProcessorEditor;

/** The main presets' overwrite question for a call-out box: the preset name in double
    quotes followed by " already exists.", above "Overwrite" (0) and "Save as new" (1). A
    click hands the button's command id to the editor's calloutBoxButtonIsClicked and
    closes the box. */
class QoOverWritePresetWndw2 : public QoOverWritePresetWndw
{
public:
    QoOverWritePresetWndw2 (QOVantorAudioProcessorEditor& editor, juce::String presetName, juce::Colour background, juce::Colour text, juce::Colour button,
                            juce::Colour buttonOn, juce::Colour textOff, juce::Colour textOn);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QoOverWritePresetWndw2)
};
