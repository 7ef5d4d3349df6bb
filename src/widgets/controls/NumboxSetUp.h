#pragma once

#include "foundation/QoVantor_ColorTheme.h"

#include <optional>

class QoModulatableKnob;

/** How a knob is shown as a number box with its modulation slots: the one set-up that the
    unit panels of both racks share, so every number box looks and drags alike. */
struct NumboxStyle
{
    // The faint thumb is this colour brightened, at 10 % alpha.
    juce::Colour unitColour;
    float fontSize;
    // 0: slots below the number box; 1: beside it.
    int slotsBeside = 0;
    // The slots' size relative to the knob; when set, the knob is laid out again with it.
    std::optional<float> slotSizeFactor {};
    juce::MouseCursor::StandardCursorType cursor = juce::MouseCursor::UpDownResizeCursor;
};

// Unit body colours, the style's thumb, slots and cursor, and drags that switch to
// velocity mode with Ctrl or Alt.
void setUpNumbox (QoModulatableKnob&, const NumboxStyle&, const juce::String& tooltip, const QoVantor_ColorTheme&);
