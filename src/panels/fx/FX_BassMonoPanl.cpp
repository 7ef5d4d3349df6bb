/*
 * Describes the bass-mono panel as two knobs, a frequency with its own value text and a gain in
 * dB, laid out as one knob column.
 */
#include "panels/fx/FX_BassMonoPanl.h"

#include "foundation/QoLayoutMath.h"

#include <cmath>

namespace
{
// 50 Hz to 500 Hz: a cut tenth below 100 Hz, whole hertz from there.
juce::String frequencyText (double v)
{
    const auto f = std::exp (2.300986691055333 * v + 3.9138213873695253);
    // Example: 0.5 gives about 158.3 Hz and shows 158; below 100 Hz one decimal is kept.
    const auto shown = f < 100.0 ? std::trunc (10.0 * f) * (double) 0.1f : std::trunc (f);
    return juce::String (shown) + " Hz";
}

constexpr UnitControl controls[] {
    UnitControl::knob ("c0", "Freq", "Signal below this frequency will become mono", 0.5f, UnitValueText::custom (frequencyText)),
    UnitControl::knob ("d0", "Bass Gain", "Sets the gain level of the mono signal", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
};

const FxPanelDescription bassMono { 0.8f, controls, FxPanelDescription::Layout::own, 0.97f, 0.7f };
} // namespace

const FxPanelDescription& FX_BassMonoPanl::description() { return bassMono; }

FX_BassMonoPanl::FX_BassMonoPanl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, bassMono) {}

void FX_BassMonoPanl::layOutBody (juce::Rectangle<int> inner)
{
    const auto H = inner.getHeight();
    // Passes 0.33 and 0.1 of the inner height to the shared column layout.
    layOutKnobColumn (inner, truncMul (H, 0.33f), truncMul (H, 0.1f));
}
