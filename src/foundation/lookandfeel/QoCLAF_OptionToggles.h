#pragma once

#include "QoButtonLook.h"

/** The small square option toggles: the button text is a code word that picks the
    icon ("Sync", "Phi", "SC" ...), or "+" and "-" for "Bi". "----" marks an empty slot. */
class QoCLAF_LfoButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;

    // numIcons for a text that selects no icon.
    static QoIcon iconFor (const juce::String& text, bool toggle);
};

/** Preset-bar buttons of the expanded editors: text, or an icon when "svg" is 1. */
class QoCLAF_CtrlPanelButton : public QoCLAF_BackgroundOnlyButton
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
};

/** Menu-bar buttons: arrows, undo, redo and menu icons, plain text for the others. */
class QoCLAF_PresetButton : public QoCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override;
};
