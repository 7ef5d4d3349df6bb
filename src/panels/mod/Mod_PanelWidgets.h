#pragma once

#include "editor/QoVantor_ColorTheme.h"
#include "editor/controls/QoModulatableKnob.h"

// The widget set-ups the XY and two-dimensional LFO strips share.
namespace Mod_PanelWidgets
{
// A caption on the unit body: not editable, in the label look's "Regular" face.
void setUpLabel (juce::Label&, const juce::String& text, juce::LookAndFeel& look, const QoVantor_ColorTheme&, float fontSize, juce::Justification);

// A number box with its modulation slots below (or, with one slot, at its right): unit
// body colours, a faint thumb of the unit's colour, the four-way cursor, and drags
// that switch to velocity mode with Ctrl or Alt.
void setUpNumbox (QoModulatableKnob&, const QoVantor_ColorTheme&, juce::Colour unitColour, const juce::String& tooltip, float fontSize);
} // namespace Mod_PanelWidgets
