#pragma once

#include "data/ModId.h"
#include "foundation/QoVantor_ColorTheme.h"

class QoModulatableKnob;
class QoParamAttacher;

// The widget set-ups the modulation unit panels share, so each family of controls
// looks the same on every panel.
namespace ModPanelWidgets
{
// A small option toggle ("Bi", "Phi", "Lin", "Ext" ...), drawn by the option-toggle look.
void setUpOptionToggle (juce::TextButton&, const juce::String& text, const juce::String& tooltip,
                        const QoVantor_ColorTheme&, juce::LookAndFeel&);

// A caption on the unit body, not editable.
void setUpCaption (juce::Label&, const juce::String& text, float fontSize, const juce::String& fontFace,
                   const QoVantor_ColorTheme&, juce::LookAndFeel&,
                   juce::Justification = juce::Justification::centredLeft);

/** How one number box of a unit shows: its caption, the letter of its properties (value
    letter + "0", slots letter + "1" ...), value text and tooltip. Its default and range
    are the unit kind's property table's. */
struct NumboxSpec
{
    const char* caption;
    const char* letter;
    juce::String (*text) (double);
    const char* tooltip;
};

// Binds the knob to head + letter over 0 .. 1, at the default of its kind's table, and
// gives it its value text.
void bindNumbox (QoModulatableKnob&, const NumboxSpec&, ModKind, juce::ValueTree unitTree, QoParamAttacher&,
                 const juce::String& head);
} // namespace ModPanelWidgets
