#pragma once

#include "foundation/QoVantor_ColorTheme.h"
#include "widgets/rack/UnitControlTable.h"

class QoModulatableKnob;
class QoParamAttacher;

// The widget set-ups the modulation unit panels share, so each family of controls
// looks the same on every panel.
namespace ModPanelWidgets
{
// A small option toggle ("Bi", "Phi", "Lin", "Ext" ...) with its row's text and tooltip,
// drawn by the option-toggle look.
void setUpOptionToggle (juce::TextButton&, const UnitControl&, const QoVantor_ColorTheme&, juce::LookAndFeel&);

// A toggle with its row's text and tooltip whose text lights up when on ("Open", "Bi" of
// the sequencer and shaper), drawn by the option-toggle look.
void setUpTextToggle (juce::TextButton&, const UnitControl&, const QoVantor_ColorTheme&, juce::LookAndFeel&);

// A caption on the unit body, not editable.
void setUpCaption (juce::Label&, const juce::String& text, float fontSize, const juce::String& fontFace,
                   const QoVantor_ColorTheme&, juce::LookAndFeel&,
                   juce::Justification = juce::Justification::centredLeft);

// Binds a number-box knob to head + its row's letter, at the row's default over its
// range, and gives it the row's value text and, for a centred control, the two-sided look.
void bindNumbox (QoModulatableKnob&, const UnitControl&, juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);
// Binds an option toggle to head + its row's key, at the row's default, with undo.
void bindToggle (juce::TextButton&, const UnitControl&, juce::ValueTree unitTree, QoParamAttacher&, const juce::String& head);
} // namespace ModPanelWidgets
