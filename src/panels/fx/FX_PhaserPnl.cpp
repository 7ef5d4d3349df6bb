/*
 * Describes the phaser's controls, mostly through the shared chorus-family row helpers. It hands
 * them to the chorus-family base with a placement that puts the waveform and stage count on the
 * band and pairs the invert toggle "k0" with feedback "f0".
 */
#include "panels/fx/FX_PhaserPnl.h"

namespace
{
using namespace ChorusFamilyRows;

// The stage counts by the stored index 0 .. 4.
const char* const stageCounts[] { "4", "6", "8", "10", "12" };

const UnitControl controls[] {
    rate ("c0", 0.41f, UnitValueText::rateHz (5.703782474656201, 13.364548494983277, 5.0)),
    // 100 Hz to 12 kHz.
    UnitControl::knob ("d0", "Center", "Sets the center frequency", 0.481f, UnitValueText::decadesHz (2.079181246047625, 2.0)),
    depth ("e0", 0.8f),
    feedback ("f0", 0.15f),
    stereo ("g0", 0.0f),
    mix ("h0", 1.0f),
    UnitControl::waveform ("i0", 0.0f),
    UnitControl::numbox ("j0", "Stage", "Sets the amout of phaser stages", 0.0f, UnitValueText::division (stageCounts))
        .withRange (0.0, 4.0, 1.0)
        .withCaption (bandCaptionBackground, bandCaptionText, 0.85f)
        .withFontSize (0.85f),
    invert ("k0"),
};

const auto phaser = FxPanelDescription { 0.85f, controls, FxPanelDescription::Layout::own, 0.9f }.withNumboxes (FxPanelDescription::Numboxes::grey);
const ChorusFamilyLayout placement { ChorusFamilyLayout::Band::waveAndFilter, "i0", "j0", 0.15f, 0.86f, 0.6f, {}, "k0", "f0" };
} // namespace

FX_PhaserPnl::FX_PhaserPnl (FxId id, FxDataHandler& data) : FX_ChorusFamilyPnl (id, data, phaser, placement) {}

const FxPanelDescription& FX_PhaserPnl::description() { return phaser; }
