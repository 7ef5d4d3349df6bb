/*
 * Builds the chorus's panel from a static control table and a placement and hands both to
 * FX_ChorusFamilyPnl, which makes and lays out the controls. Most rows come from ChorusFamilyRows
 * helpers. The waveform is the exception: it is bound but kept out of initialize().
 */
#include "panels/fx/FX_ChorusPnl.h"

namespace
{
using namespace ChorusFamilyRows;

const UnitControl controls[] {
    rate ("c0", 0.738f, UnitValueText::rateHz (4.1588830833596715, 7.7936507936507935, 10.0)),
    delay ("d0", 0.25f, UnitValueText::timeMs (2.995732273553991, 9.5, 20.0)),
    depth ("e0", 0.4f),
    feedback ("f0", 0.0f),
    stereo ("g0", 1.0f),
    mix ("h0", 1.0f),
    // initialize() leaves the waveform as it is.
    UnitControl::waveform ("i0", 0.0f).keptByInitialize(),
    highPass ("j0", 0.1033f),
    lowPass ("l0", 0.96731f, 3.218863325571287, 6.6846742257148835),
    invert ("k0"),
};

const auto chorus = FxPanelDescription { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
const ChorusFamilyLayout placement { ChorusFamilyLayout::Band::twoFilters, "j0", "l0", 0.15f, 0.46f, 0.3f, {}, "k0", "f0" };
} // namespace

FX_ChorusPnl::FX_ChorusPnl (FxId id, FxDataHandler& data) : FX_ChorusFamilyPnl (id, data, chorus, placement) {}

// Returns the same object the constructor passes on, so the builder and the panel read one table.
const FxPanelDescription& FX_ChorusPnl::description() { return chorus; }
