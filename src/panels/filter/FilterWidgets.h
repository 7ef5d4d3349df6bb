#pragma once

#include "foundation/QoVantor_ColorTheme.h"

class QoModulatableKnob;

// The widget set-ups the main filter's panels share, so their knobs and captions look
// and drag alike on every page.
namespace FilterWidgets
{
// A rotary knob in the filter's colours with its slots (below, or beside when
// slotsBeside is 1), drawn by knobLook, with velocity-mode drags on Ctrl, Alt or Cmd.
void setUpRotaryKnob (QoModulatableKnob&, const juce::String& name, double fontSize, const juce::String& tooltip,
                      int slotsBeside, const QoVantor_ColorTheme&, juce::LookAndFeel& knobLook);

// A centred caption in the filter's accent colour on its label background.
void setUpCaption (juce::Label&, const juce::String& text, double fontSize, const QoVantor_ColorTheme&, juce::LookAndFeel&);
} // namespace FilterWidgets
