#pragma once

#include "editor/QoVantor_ColorTheme.h"

class QoModulatableKnob;
class QoParamAttacher;

// The widget set-ups the modulation unit panels share, so each family of controls
// looks the same on every panel.
namespace ModPanelWidgets
{
// A small option toggle ("Bi", "Phi", "Lin", "Ext" ...), drawn by the option-toggle look.
void setUpOptionToggle (juce::TextButton&, const juce::String& text, const juce::String& tooltip,
                        const QoVantor_ColorTheme&, juce::LookAndFeel&);

// The caption over a number box.
void setUpCaption (juce::Label&, const juce::String& text, float fontSize, const juce::String& fontFace,
                   const QoVantor_ColorTheme&, juce::LookAndFeel&);

/** A knob shown as a number box with its slots beside or below it. */
struct NumboxStyle
{
    juce::Colour unitColour;
    float slotSizeFactor;
    int slotsBeside;
    float fontSize;
};
void setUpNumbox (QoModulatableKnob&, const NumboxStyle&, const juce::String& tooltip, const QoVantor_ColorTheme&);

/** One number box of a unit: its caption, the letter of its properties (value letter + "0",
    slots letter + "1" ...), default, value text and tooltip. */
struct NumboxSpec
{
    const char* caption;
    const char* letter;
    float defaultValue;
    juce::String (*text) (double);
    const char* tooltip;
};

// Binds the knob to head + letter over 0 .. 1 and gives it its value text.
void bindNumbox (QoModulatableKnob&, const NumboxSpec&, juce::ValueTree unitTree, QoParamAttacher&,
                 const juce::String& head);
} // namespace ModPanelWidgets
