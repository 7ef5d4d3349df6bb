/*
 * Describes the utility unit's panel as a table of three knobs, gain in dB, pan and width, the
 * last two with their own value texts, and lays them out as one knob column sized from the body's
 * height.
 */
#include "panels/fx/FC_UtilityPanl.h"

#include "foundation/QoLayoutMath.h"

#include <cmath>

namespace
{
// "C" only at the exact centre; elsewhere the side and the whole distance from it.
juce::String panText (double v)
{
    if (v == 0.5)
        return "C";
    // Example: 0.75 gives R: with 50, and 0.2 gives L: with 60; the distance is cut, not rounded.
    return juce::String (v > 0.5 ? "R: " : "L: ") + juce::String (std::trunc (std::abs (200.0 * v - 100.0)));
}

// 0 % to 200 %, 100 % at the centre.
juce::String widthText (double v) { return juce::String (juce::roundToInt (200.0 * v)) + " %"; }

constexpr UnitControl controls[] {
    UnitControl::knob ("c0", "Gain", "Sets the gain level", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("d0", "Pan", "Controls the pan position", 0.5f, UnitValueText::custom (panText)).drawnBipolar(),
    UnitControl::knob ("e0", "Width", "Controls the stereo width", 0.5f, UnitValueText::custom (widthText)),
};

const FxPanelDescription utility { 0.85f, controls, FxPanelDescription::Layout::own, 0.95f, 0.7f };
} // namespace

const FxPanelDescription& FC_UtilityPanl::description() { return utility; }

FC_UtilityPanl::FC_UtilityPanl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, utility) {}

void FC_UtilityPanl::layOutBody (juce::Rectangle<int> inner)
{
    const auto H = inner.getHeight();
    // Passes 0.32 and 0.02 of the inner height to the shared column layout.
    layOutKnobColumn (inner, truncMul (H, 0.32f), truncMul (H, 0.02f));
}
