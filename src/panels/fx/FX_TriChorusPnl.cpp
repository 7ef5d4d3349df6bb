/*
 * Defines the three-voice chorus's control table and band placement, and passes both to the
 * chorus-family panel, which builds the controls and lays them out. Both are namespace constants,
 * so description() returns the same object the constructor uses.
 */
#include "panels/fx/FX_TriChorusPnl.h"

namespace
{
using namespace ChorusFamilyRows;

// c0, d0 and e0 set the depth of each voice and default to half. The other rows come from the
// shared ChorusFamilyRows makers.
const UnitControl controls[] {
    UnitControl::knob ("c0", "Left", "Sets the modulation depth of the left signal", 0.5f, UnitValueText::percent()),
    UnitControl::knob ("d0", "Center", "Sets the modulation depth of the center signal", 0.5f, UnitValueText::percent()),
    UnitControl::knob ("e0", "Right", "Sets the modulation depth of the right signal", 0.5f, UnitValueText::percent()),
    rate ("f0", 0.7f, UnitValueText::rateHz (4.1588830833596715, 10.968253968253968, 10.0)),
    stereo ("g0", 1.0f),
    mix ("h0", 1.0f),
    highPass ("j0", 0.234f),
    lowPass ("l0", 0.674f, 3.218863325571287, 6.6846742257148835),
};

const auto triChorus = FxPanelDescription { 0.71f, controls, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
// j0 and l0 are the two filter boxes placed on the band.
const ChorusFamilyLayout placement { ChorusFamilyLayout::Band::twoFilters, "j0", "l0", 0.15f, 0.46f, 0.3f, {} };
} // namespace

FX_TriChorusPnl::FX_TriChorusPnl (FxId id, FxDataHandler& data) : FX_ChorusFamilyPnl (id, data, triChorus, placement) {}

const FxPanelDescription& FX_TriChorusPnl::description() { return triChorus; }
