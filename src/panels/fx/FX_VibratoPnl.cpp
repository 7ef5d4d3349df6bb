/*
 * Defines the vibrato's control table and band placement for the chorus-family panel.
 * description() returns the same namespace constant the constructor builds from, so the two always
 * agree.
 */
#include "panels/fx/FX_VibratoPnl.h"

namespace
{
using namespace ChorusFamilyRows;

const UnitControl controls[] {
    rate ("c0", 0.5f, UnitValueText::rateHz (4.1588830833596715, 15.73015873015873, 10.0)),
    depth ("d0", 0.35f),
    stereo ("e0", 0.0f),
    gain ("f0"),
    highPass ("j0", 0.0f, 0.7f),
    lowPass ("k0", 1.0f, 3.688829457863646, 6.214708093422525, 0.7f),
};

const auto vibrato = FxPanelDescription { 0.78f, controls, FxPanelDescription::Layout::own, 0.85f }.withNumboxes (FxPanelDescription::Numboxes::grey);
// j0 and k0 are the filter boxes on the band.
const ChorusFamilyLayout placement { ChorusFamilyLayout::Band::twoFilters, "j0", "k0", 0.1f, 0.48f, 0.32f, { 2, 0.48f, 0.05f } };
} // namespace

FX_VibratoPnl::FX_VibratoPnl (FxId id, FxDataHandler& data) : FX_ChorusFamilyPnl (id, data, vibrato, placement) {}

const FxPanelDescription& FX_VibratoPnl::description() { return vibrato; }
