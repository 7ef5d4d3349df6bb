#include "panels/fx/FX_HaasPanl.h"

#include "foundation/QoLayoutMath.h"

#include <cmath>

namespace
{
// Up to 40 ms on one side: "---" only at the exact centre.
juce::String delayText (double v)
{
    if (v == 0.5)
        return "---";
    return juce::String (v < 0.5 ? "L: " : "R: ") + juce::String (std::trunc (std::abs (80.0 * v - 40.0))) + " ms";
}

constexpr UnitControl controls[] {
    UnitControl::knob ("c0", "Delay", "Sets the delay time", 0.5f, UnitValueText::custom (delayText)).drawnBipolar(),
};

const FxPanelDescription haas { 0.85f, controls, FxPanelDescription::Layout::own, 0.91f, 0.6f };
} // namespace

const FxPanelDescription& FX_HaasPanl::description() { return haas; }

FX_HaasPanl::FX_HaasPanl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, haas) {}

void FX_HaasPanl::layOutBody (juce::Rectangle<int> inner)
{
    // A third of the height stays empty above and below the knob.
    layOutKnobColumn (inner, inner.getHeight() - 2 * truncMul (inner.getHeight(), 0.33f), 0);
}
