/*
 * Describes the flanger as a table of chorus-family rows with their defaults and value texts. It
 * passes that table, with a band placement, to the chorus-family base, which builds and lays out
 * the controls.
 */
#include "panels/fx/FX_FlangerPnl.h"

namespace
{
using namespace ChorusFamilyRows;

const UnitControl controls[] {
    rate ("c0", 0.3f, UnitValueText::rateHz (5.703782474656201, 3.331103678929766, 5.0)),
    delay ("d0", 0.5f, UnitValueText::timeMs (2.995732273553991, 3.4473684210526314, 5.0)),
    depth ("e0", 0.9f),
    feedback ("f0", 0.7f),
    stereo ("g0", 0.0f),
    mix ("h0", 1.0f),
    UnitControl::waveform ("i0", 1.0f),
    highPass ("j0", 0.2f),
    invert ("k0"),
};

const auto flanger = FxPanelDescription { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
// The band holds the waveform row i0 and the high-pass row j0; the invert toggle k0 is placed with
// the feedback row f0.
const ChorusFamilyLayout placement { ChorusFamilyLayout::Band::waveAndFilter, "i0", "j0", 0.15f, 0.8f, 0.35f, {}, "k0", "f0" };
} // namespace

FX_FlangerPnl::FX_FlangerPnl (FxId id, FxDataHandler& data) : FX_ChorusFamilyPnl (id, data, flanger, placement) {}

const FxPanelDescription& FX_FlangerPnl::description() { return flanger; }
