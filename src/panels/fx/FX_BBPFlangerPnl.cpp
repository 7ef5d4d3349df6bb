/*
 * Declares the barber-pole flanger's nine controls, mostly through the chorus family's row
 * helpers, and hands them, with grey number boxes and a placement for the band, to the
 * chorus-family panel.
 */
#include "panels/fx/FX_BBPFlangerPnl.h"

namespace
{
using namespace ChorusFamilyRows;

const UnitControl controls[] {
    // The fast exponential's 19.98 at ln 20 keeps the top at 10 Hz.
    rate ("c0", 0.2f, UnitValueText::fastRateHz (2.995732273553991, 52.473684210526315, 5.0)),
    depth ("d0", 0.5f),
    feedback ("e0", 0.7f),
    stereo ("f0", 0.0f),
    gain ("g0"),
    mix ("h0", 0.5f),
    UnitControl::waveform ("i0", 0.0f).asRamps(),
    highPass ("j0", 0.0f),
    invert ("k0"),
};

const auto barberPoleFlanger = FxPanelDescription { 0.65f, controls, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
// Names the waveform box i0 and the HP box j0 for the band, and k0 and e0 for the invert toggle
// and FB.
const ChorusFamilyLayout placement { ChorusFamilyLayout::Band::waveAndFilter, "i0", "j0", 0.15f, 0.8f, 0.35f, {}, "k0", "e0" };
} // namespace

FX_BBPFlangerPnl::FX_BBPFlangerPnl (FxId id, FxDataHandler& data) : FX_ChorusFamilyPnl (id, data, barberPoleFlanger, placement) {}

const FxPanelDescription& FX_BBPFlangerPnl::description() { return barberPoleFlanger; }
