/*
 * The envelope shaper's panel: a table of three knobs, attack and sustain drawn from the centre
 * over -100..+100, and mix in percent, laid out as a single knob column.
 */
#include "panels/fx/FX_EnvShaperPnl.h"

namespace
{
// -100 .. +100, signed above the centre.
constexpr auto amount = UnitValueText::steps (200.0, -100.0, "", true);

const UnitControl controls[] {
    UnitControl::knob ("c0", "Attack", "(De)Emphasizes the attack of transients", 0.5f, amount).drawnBipolar(),
    UnitControl::knob ("d0", "Sustain", "Increases/Decreases the sustain portion of the incoming signal", 0.5f, amount).drawnBipolar(),
    UnitControl::knob ("e0", "Mix", "Adjusts the mix balance", 1.0f, UnitValueText::percent()),
};

const FxPanelDescription envShaper { 0.7f, controls, FxPanelDescription::Layout::knobColumn, 0.95f, 0.7f };
} // namespace

const FxPanelDescription& FX_EnvShaperPnl::description() { return envShaper; }

// The table and the description hold all of the panel; the constructor adds nothing.
FX_EnvShaperPnl::FX_EnvShaperPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, envShaper) {}
