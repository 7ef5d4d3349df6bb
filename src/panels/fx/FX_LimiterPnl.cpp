#include "panels/fx/FX_LimiterPnl.h"

namespace
{
// floor (60 v - 60) tenths: -6 dB at 0 up to 0 dB, unsigned.
constexpr UnitValueText threshold { UnitValueText::Rule::decibels, 0.0, 60.0, -60.0 };
// 0.1 ms + (256^v - 1) 3000.9 / 255 ms: 0.1 ms to just short of 3001 ms.
constexpr auto release = UnitValueText::expTimeMs (5.545177444479562, 11.768235294117646, 0.1);

const UnitControl controls[] {
    UnitControl::knob ("c0", "Threshold", "Sets the threshold level", 0.84f, threshold),
    UnitControl::knob ("d0", "InGain", "Sets the input gain", 0.5f, UnitValueText::gainDb (12.0)).drawnBipolar(),
    UnitControl::knob ("e0", "Release", "Sest the release time", 0.7f, release),
};

const FxPanelDescription limiter { 0.85f, controls, FxPanelDescription::Layout::knobColumn, 0.95f, 0.7f };
} // namespace

const FxPanelDescription& FX_LimiterPnl::description() { return limiter; }

FX_LimiterPnl::FX_LimiterPnl (FxId id, FxDataHandler& data) : FX_TablePanel (id, data, limiter) {}
